// Draws every picture of the load list (data/manifest.txt) with the engine, frame by frame with
// each frame's resource name, into a window and saves each filled window as a PNG: the
// contact sheets on which a maintainer sees the game's whole data set at once.
//
//   u3_contactsheet <manifest> <game folder> <output prefix>
//
// writes <output prefix>-1.png, -2.png, ... Frames larger than a cell are shown scaled down;
// a checked backdrop shows transparency. The engine runs in the game folder with its per-user
// files in a temporary folder (unless U3_APP_DATA_PATH names one), in a window of 1280 x 960.
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Manifest.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace fs = std::filesystem;

namespace {

const int WIDTH = 1280, HEIGHT = 960;
const int CELL_W = 124, CELL_H = 118, LABEL_H = 16, COLUMNS = 10, ROWS = 8;

struct Entry {
    std::string label;
    Skin* skin;
};

bool savePng(MemoryImageFile* image, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = (const unsigned char*)image->pixels;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned char* p = pixels + ((size_t)y * (size_t)image->width + (size_t)x) * 4;
            ((uint32_t*)(data + (size_t)y * (size_t)stride))[x] = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
        }
    cairo_surface_mark_dirty(surface);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

void drawPage(const std::vector<Entry>& entries, size_t first, FontQuad& font) {
    qel->graphics->clear(UColor(40, 44, 52, 255));
    for (size_t i = first; i < entries.size() && i < first + COLUMNS * ROWS; ++i) {
        int slot = (int)(i - first);
        float left = -WIDTH / 2.0f + (float)(slot % COLUMNS) * CELL_W + 4;
        float top = HEIGHT / 2.0f - (float)(slot / COLUMNS) * CELL_H - 4;
        float w = CELL_W - 8, h = CELL_H - 8 - LABEL_H;
        // A checked backdrop: transparent parts show it.
        for (int cy = 0; cy < 4; ++cy)
            for (int cx = 0; cx < 4; ++cx) {
                unsigned char level = (cx + cy) % 2 ? 150 : 110;
                drawFilledRect(left + w * (float)cx / 4, top - h * (float)(cy + 1) / 4, left + w * (float)(cx + 1) / 4,
                               top - h * (float)cy / 4, UColor(level, level, level, 255));
            }
        Skin* skin = entries[i].skin;
        float scale = std::min(1.0f, std::min(w / std::max(1.0f, skin->width), h / std::max(1.0f, skin->height)));
        Renderable r;
        r.bSkipVisibility = true;
        // The skin's own origin is where it is placed; put its centre in the middle of the cell.
        V3 position(left + w / 2 + skin->origin.x * scale, top - h / 2 + skin->origin.y * scale, 0.0f);
        V3 size(scale, scale, 1.0f);
        r.set(skin, &position, nullptr, &size);
        r.color = UColor(255, 255, 255, 255);
        r.draw();
        font.drawAt(left + w / 2, top - h - 2, 0.0f, UColor(255, 255, 255, 255), FONT_CENTER, entries[i].label);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: u3_contactsheet <manifest> <game folder> <output prefix>\n");
        return 2;
    }
    manifest::Manifest list;
    std::string error;
    if (!manifest::read(argv[1], list, error)) {
        fprintf(stderr, "u3_contactsheet: %s\n", error.c_str());
        return 1;
    }
    std::string prefix = fs::absolute(argv[3]).string();
    std::string tempFolder;
    if (!getenv("U3_APP_DATA_PATH")) {
        char pattern[] = "/tmp/u3_contactsheet.XXXXXX";
        if (!mkdtemp(pattern)) {
            fprintf(stderr, "u3_contactsheet: cannot make a temporary folder\n");
            return 1;
        }
        tempFolder = pattern;
        setenv("U3_APP_DATA_PATH", tempFolder.c_str(), 1);
    }
    std::string userFolder = std::string(getenv("U3_APP_DATA_PATH")) + "/1.11";
    fs::create_directories(userFolder);
    std::ofstream(userFolder + "/BramboXmasdemo.cfg")
        << "[QelGraphics]\nbFullScreen=No\nscreenWidth=" << WIDTH << "\nscreenHeight=" << HEIGHT
        << "\nfovWidth=" << WIDTH << "\nfovHeight=" << HEIGHT << "\n";
    if (chdir(argv[2]) != 0) {
        fprintf(stderr, "u3_contactsheet: cannot enter '%s'\n", argv[2]);
        return 1;
    }

    // The sheets make no sound: the engine's audio device runs on SDL's silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    new Qel();
    qel->fileManager->useWad("./BramboXmasdemo.dat");
    qel->fileManager->useWad("./BramboXmasdemo.dat.levels");
    std::vector<QelBase*> owned;
    // The names in the tiny font, whose glyphs start at code 33.
    Texture* glyphs = new Texture("./gfx/font/font-tiny.tga", 10);
    owned.push_back(glyphs);
    FontQuad* font = new FontQuad;
    owned.push_back(font);
    font->defaultWidth = 3;
    font->addSourceTexture(glyphs, -1);
    font->bUseCache = false;

    std::vector<Entry> entries;
    for (const manifest::Item& item : list.items) {
        if (!item.isPicture() || item.file.rfind("./gfx/font/", 0) == 0)
            continue;
        Texture* texture = nullptr;
        if (item.kind == "image") {
            MemoryImageFile image(item.file, false);
            texture = new Texture(&image);
        } else {
            texture = new Texture(item.file, item.flags);
        }
        owned.push_back(texture);
        for (size_t i = 0; i < texture->skins.size(); ++i)
            entries.push_back(
                {texture->skins.size() > 1 ? item.name + ":" + std::to_string(i) : item.name, texture->skins[i]});
    }

    int pages = 0;
    for (size_t first = 0; first < entries.size(); first += COLUMNS * ROWS) {
        drawPage(entries, first, *font);
        MemoryImageFile* image = qel->graphics->grabFrame(nullptr);
        std::string path = prefix + "-" + std::to_string(++pages) + ".png";
        bool ok = savePng(image, path);
        delete image;
        qel->graphics->present();
        if (!ok) {
            fprintf(stderr, "u3_contactsheet: cannot write '%s'\n", path.c_str());
            return 1;
        }
        printf("%s\n", path.c_str());
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        delete *it;
    delete qel;
    if (!tempFolder.empty())
        fs::remove_all(tempFolder);
    return 0;
}
