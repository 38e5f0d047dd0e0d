// Makes the game's stand-in pictures: renders drawn sources (SVG) into the image files the
// game loads (32-bit TGA with alpha, or JPEG) and writes the skin table of every texture with
// more than one frame.
//
//   u3_picturebuild <source folder> <list file> <output folder>
//
// The list names each texture, then its frames in skin order:
//
//   # comment
//   texture ./gfx/gui/game/mousepointer.tga 2   output path, frames per row (default: all)
//   frame pointer-arrow.svg 32 32               source, frame width and height in pixels
//   frame pointer-hand.svg 32 32 4 -2           ... and the skin's origin adjustment x, y
//
// Frames are laid out in a grid, left to right and top to bottom, with two transparent pixels
// between neighbours so that filtering never mixes them. A texture of one frame is the frame
// alone and has no table (the whole image is its one skin), unless it gives an adjustment.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TgaWriter.h"

#include "engine/MemoryImageFile.h"

namespace fs = std::filesystem;

namespace {

const int GAP = 2;

struct Frame {
    std::string source;
    int width = 0, height = 0;
    int adjustX = 0, adjustY = 0;
    bool adjusted = false;
};

struct Picture {
    std::string path;
    int columns = 0;
    std::vector<Frame> frames;
    int line = 0;
};

[[noreturn]] void fail(const std::string& message) {
    fprintf(stderr, "u3_picturebuild: %s\n", message.c_str());
    exit(1);
}

std::vector<Picture> readList(const std::string& listPath) {
    std::ifstream in(listPath);
    if (!in)
        fail("cannot read list '" + listPath + "'");
    std::vector<Picture> pictures;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#')
            continue;
        std::string where = listPath + ":" + std::to_string(number) + ": ";
        if (keyword == "texture") {
            Picture p;
            p.line = number;
            if (!(words >> p.path))
                fail(where + "texture needs an output path");
            words >> p.columns;
            if (p.path.find("..") != std::string::npos || p.path[0] == '/')
                fail(where + "output path must stay inside the output folder");
            pictures.push_back(p);
        } else if (keyword == "frame") {
            if (pictures.empty())
                fail(where + "frame before any texture");
            Frame f;
            if (!(words >> f.source >> f.width >> f.height) || f.width <= 0 || f.height <= 0)
                fail(where + "frame needs a source and a positive width and height");
            if (words >> f.adjustX >> f.adjustY)
                f.adjusted = true;
            pictures.back().frames.push_back(f);
        } else {
            fail(where + "unknown keyword '" + keyword + "'");
        }
    }
    return pictures;
}

// Renders the whole source document scaled into a width x height frame; straight (not
// premultiplied) red, green, blue, alpha per pixel, top row first.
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
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            pixels[(size_t)y * (size_t)width + (size_t)x] = r | g << 8 | b << 16 | a << 24;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return pixels;
}

void build(const Picture& p, const std::string& sourceFolder, const std::string& outputFolder) {
    if (p.frames.empty())
        fail("texture '" + p.path + "' has no frames");
    int n = (int)p.frames.size();
    int columns = p.columns > 0 ? std::min(p.columns, n) : n;
    int rows = (n + columns - 1) / columns;
    // Each grid cell is as large as the largest frame of its column and row.
    std::vector<int> columnWidth(columns, 0), rowHeight(rows, 0);
    for (int i = 0; i < n; ++i) {
        columnWidth[i % columns] = std::max(columnWidth[i % columns], p.frames[i].width);
        rowHeight[i / columns] = std::max(rowHeight[i / columns], p.frames[i].height);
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
        const Frame& f = p.frames[i];
        int left = columnLeft[i % columns], top = rowTop[i / columns];
        std::vector<uint32_t> frame = renderFrame(sourceFolder + "/" + f.source, f.width, f.height);
        for (int y = 0; y < f.height; ++y)
            memcpy(&image[(size_t)(top + y) * (size_t)width + (size_t)left], &frame[(size_t)y * (size_t)f.width],
                   (size_t)f.width * 4);
        table += "[Skin " + std::to_string(i) + "]\nleft=" + std::to_string(left) + "\ntop=" + std::to_string(top) +
                 "\nwidth=" + std::to_string(f.width) + "\nheight=" + std::to_string(f.height) + "\n";
        if (f.adjusted)
            table += "origin_adjust_x=" + std::to_string(f.adjustX) + "\norigin_adjust_y=" + std::to_string(f.adjustY) +
                     "\n";
        table += "\n";
    }

    fs::path out = fs::path(outputFolder) / p.path;
    fs::create_directories(out.parent_path());
    std::string extension = out.extension().string();
    if (extension == ".tga") {
        if (!writeTga(out.string(), width, height, image))
            fail("cannot write '" + out.string() + "'");
    } else if (extension == ".jpg") {
        MemoryImageFile jpeg(width, height);
        memcpy(jpeg.pixels, image.data(), image.size() * 4);
        if (!jpeg.saveJPG(out.string(), 90))
            fail("cannot write '" + out.string() + "'");
    } else {
        fail("texture '" + p.path + "' must end in .tga or .jpg");
    }
    std::string tablePath = out.string() + ".ini";
    if (n > 1 || p.frames[0].adjusted) {
        std::ofstream t(tablePath, std::ios::trunc);
        t << table;
        if (!t)
            fail("cannot write '" + tablePath + "'");
    } else {
        fs::remove(tablePath);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: u3_picturebuild <source folder> <list file> <output folder>\n");
        return 2;
    }
    for (const Picture& p : readList(argv[2]))
        build(p, argv[1], argv[3]);
    return 0;
}
