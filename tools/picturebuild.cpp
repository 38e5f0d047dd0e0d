// Makes the game's pictures: every texture and image of the load list
// (data/manifest.txt) that is no glyph sheet, drawn at the frame sizes the list gives into the
// image file it names (32-bit TGA with alpha, or 3-component JPEG), with the skin table of
// every texture.
//
//   u3_picturebuild <manifest> <source folder> <output folder>
//
// Most pictures are drawn by the painters of Painters.cpp. Some are drawn sources (SVG) of the
// source folder, listed in its pictures.txt by resource name, one source per frame, with the
// skins' origin adjustment x, y where they need one:
//
//   # comment
//   mousePointer pointer-arrow.svg pointer-arrow-pressed.svg adjust 14 14
//
// Frames are laid out in a grid, left to right and top to bottom, at most 256 pixels wide
// where they fit, with two transparent pixels between neighbours so that filtering never mixes
// them. Every texture gets a skin table, one skin per frame; an image (a minimap) has none.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Painters.h"
#include "TgaWriter.h"

#include "engine/MemoryImageFile.h"

namespace fs = std::filesystem;

namespace {

const int GAP = 2;

struct Drawn {
    std::vector<std::string> sources; // one per frame
    bool adjusted = false;
    int adjustX = 0, adjustY = 0;
};

[[noreturn]] void fail(const std::string& message) {
    fprintf(stderr, "u3_picturebuild: %s\n", message.c_str());
    exit(1);
}

std::map<std::string, Drawn> readSources(const std::string& listPath) {
    std::ifstream in(listPath);
    if (!in)
        fail("cannot read list '" + listPath + "'");
    std::map<std::string, Drawn> drawn;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string name, word;
        if (!(words >> name) || name[0] == '#')
            continue;
        Drawn d;
        while (words >> word) {
            if (word == "adjust") {
                if (!(words >> d.adjustX >> d.adjustY))
                    fail(listPath + ":" + std::to_string(number) + ": adjust needs x and y");
                d.adjusted = true;
            } else {
                d.sources.push_back(word);
            }
        }
        drawn[name] = d;
    }
    return drawn;
}

// The pixels of a cairo surface: straight (not premultiplied) red, green, blue, alpha per
// pixel, top row first.
std::vector<uint32_t> fromSurface(cairo_surface_t* surface, int width, int height) {
    cairo_surface_flush(surface);
    std::vector<uint32_t> pixels((size_t)width * (size_t)height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = (const uint32_t*)(data + (size_t)y * (size_t)stride);
        for (int x = 0; x < width; ++x) {
            uint32_t argb = row[x];
            uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
            if (a > 0 && a < 255) { // cairo keeps colours premultiplied by alpha
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            pixels[(size_t)y * (size_t)width + (size_t)x] = r | g << 8 | b << 16 | a << 24;
        }
    }
    return pixels;
}

// A frame drawn by its painter.
std::vector<uint32_t> paintedFrame(const std::string& name, int frame, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (!paintFrame(cr, name, frame, width, height))
        fail("no painter and no drawn source for '" + name + "'");
    std::vector<uint32_t> pixels = fromSurface(surface, width, height);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

// Renders the whole source document scaled into a width x height frame.
std::vector<uint32_t> renderFrame(const std::string& path, int width, int height) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle)
        fail("cannot read '" + path + "': " + (error ? error->message : "unknown error"));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport = {0, 0, (double)width, (double)height};
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error))
        fail("cannot render '" + path + "': " + (error ? error->message : "unknown error"));
    std::vector<uint32_t> pixels = fromSurface(surface, width, height);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return pixels;
}

void build(const manifest::Item& item, const std::map<std::string, Drawn>& drawn, const std::string& sourceFolder,
           const std::string& outputFolder) {
    const int n = item.frames;
    if ((int)item.sizes.size() != n)
        fail("'" + item.name + "' lists no frame size");
    const Drawn* source = nullptr;
    if (auto it = drawn.find(item.name); it != drawn.end()) {
        source = &it->second;
        if ((int)source->sources.size() != n)
            fail("'" + item.name + "' has " + std::to_string(source->sources.size()) + " drawn sources for " +
                 std::to_string(n) + " frames");
    }
    // As many columns as fit in 256 pixels, at least one.
    int widest = 0;
    for (const manifest::Size& s : item.sizes)
        widest = std::max(widest, s.width);
    int columns = std::max(1, std::min(n, (256 + GAP) / (widest + GAP)));
    int rows = (n + columns - 1) / columns;
    // Each grid cell is as large as the largest frame of its column and row.
    std::vector<int> columnWidth(columns, 0), rowHeight(rows, 0);
    for (int i = 0; i < n; ++i) {
        columnWidth[i % columns] = std::max(columnWidth[i % columns], item.sizes[i].width);
        rowHeight[i / columns] = std::max(rowHeight[i / columns], item.sizes[i].height);
    }
    std::vector<int> columnLeft(columns, 0), rowTop(rows, 0);
    int width = 0, height = 0;
    for (int c = 0; c < columns; ++c) {
        columnLeft[c] = width;
        width += columnWidth[c] + (c + 1 < columns ? GAP : 0);
    }
    for (int r = 0; r < rows; ++r) {
        rowTop[r] = height;
        height += rowHeight[r] + (r + 1 < rows ? GAP : 0);
    }

    std::vector<uint32_t> image((size_t)width * (size_t)height, 0);
    std::string table;
    for (int i = 0; i < n; ++i) {
        const manifest::Size& size = item.sizes[i];
        int left = columnLeft[i % columns], top = rowTop[i / columns];
        std::vector<uint32_t> frame =
            source ? renderFrame(sourceFolder + "/" + source->sources[i], size.width, size.height)
                   : paintedFrame(item.name, i, size.width, size.height);
        for (int y = 0; y < size.height; ++y)
            memcpy(&image[(size_t)(top + y) * (size_t)width + (size_t)left], &frame[(size_t)y * (size_t)size.width],
                   (size_t)size.width * 4);
        table += "[Skin " + std::to_string(i) + "]\nleft=" + std::to_string(left) + "\ntop=" + std::to_string(top) +
                 "\nwidth=" + std::to_string(size.width) + "\nheight=" + std::to_string(size.height) + "\n";
        if (source && source->adjusted)
            table += "origin_adjust_x=" + std::to_string(source->adjustX) +
                     "\norigin_adjust_y=" + std::to_string(source->adjustY) + "\n";
        table += "\n";
    }

    fs::path out = fs::path(outputFolder) / item.file;
    fs::create_directories(out.parent_path());
    if (item.isJpeg()) {
        // A JPEG has no alpha: the picture lies on white.
        MemoryImageFile jpeg(width, height);
        for (size_t i = 0; i < image.size(); ++i) {
            uint32_t c = image[i], a = c >> 24, rgb = 0;
            for (int k = 0; k < 3; ++k) {
                uint32_t v = (c >> (8 * k)) & 255;
                rgb |= ((v * a + 255 * (255 - a)) / 255) << (8 * k);
            }
            image[i] = rgb | 0xFF000000u;
        }
        memcpy(jpeg.pixels, image.data(), image.size() * 4);
        if (!jpeg.saveJPG(out.string(), 88))
            fail("cannot write '" + out.string() + "'");
    } else if (out.extension() == ".tga") {
        if (!writeTga(out.string(), width, height, image))
            fail("cannot write '" + out.string() + "'");
    } else {
        fail("'" + item.file + "' must end in .tga or .jpg");
    }
    if (item.kind == "texture") {
        std::ofstream t(out.string() + ".ini", std::ios::trunc);
        t << table;
        if (!t)
            fail("cannot write '" + out.string() + ".ini'");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: u3_picturebuild <manifest> <source folder> <output folder>\n");
        return 2;
    }
    manifest::Manifest list;
    std::string error;
    if (!manifest::read(argv[1], list, error))
        fail(error);
    std::map<std::string, Drawn> drawn = readSources(std::string(argv[2]) + "/pictures.txt");
    int made = 0;
    for (const manifest::Item& item : list.items) {
        // The glyph sheets are the font maker's.
        if (!item.isPicture() || item.file.rfind("./gfx/font/", 0) == 0)
            continue;
        build(item, drawn, argv[2], argv[3]);
        ++made;
    }
    printf("u3_picturebuild: %d pictures in %s\n", made, argv[3]);
    return 0;
}
