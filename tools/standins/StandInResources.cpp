#include "StandInResources.h"

#include <algorithm>

#include "Manifest.h"
#include "engine/ImageRect.h"
#include "engine/ResourceManager.h"
#include "render/Quad.h"
#include "render/Skin.h"

namespace standins {

std::unique_ptr<ResourceImage> standInImage(const manifest::Item& item) {
    const int width = item.sizes.empty() ? 16 : item.sizes[0].width;
    const int height = item.sizes.empty() ? 16 : item.sizes[0].height;
    auto* image = new MemoryImageFile(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->pixelRow(y)[x] = 0xff808080u;
    return std::make_unique<ResourceImage>(image);
}

bool registerStandIns(ResourceManager& resources, const std::string& manifestPath, StandIns& owned, std::string& error,
                      const std::string& soundFile) {
    manifest::Manifest list;
    if (!manifest::read(manifestPath, list, error))
        return false;
    for (const manifest::Item& item : list.items) {
        if (item.kind == "sound" && !resources.find(UString(item.name.c_str()), false)) {
            const std::string& file = soundFile.empty() ? item.name : soundFile;
            owned.sounds.push_back(std::make_unique<Sound>(UString(file.c_str()), false, 1));
            resources.addResource(UString(item.name.c_str()), owned.sounds.back().get());
        }
        if (item.kind == "image" && !resources.find(UString(item.name.c_str()), false)) {
            owned.images.push_back(standInImage(item));
            resources.addResource(UString(item.name.c_str()), owned.images.back().get());
        }
        if (item.kind != "texture")
            continue;
        // The texture keeps (and frees) its frames: the listed ones only, in place of the
        // whole-picture frame a new texture starts with, so frame i is skins[i].
        auto texture = std::make_unique<Texture>(16, 16, 0);
        for (Skin* whole : texture->skins)
            delete whole;
        texture->skins.clear();
        for (int frame = 0; frame < item.frames; ++frame) {
            Quad* quad = new Quad();
            // A frame belongs to its texture, as a loaded one does (a stretched frame reads it).
            quad->pTexture = texture.get();
            quad->width = quad->height = 32.0f;
            if (!item.sizes.empty()) {
                const manifest::Size& size = item.sizes[std::min<size_t>(frame, item.sizes.size() - 1)];
                quad->width = static_cast<float>(size.width);
                quad->height = static_cast<float>(size.height);
            }
            // The frame's place in its picture, of its size, as the loader reads it: what is cut
            // from a frame (a plant from its reference picture) is cut from these pixels.
            quad->pixelRect = ImageRect(0, 0, static_cast<int32_t>(quad->height), static_cast<int32_t>(quad->width));
            texture->skins.push_back(quad);
            const UString name((item.name + ":" + std::to_string(frame)).c_str());
            if (item.registerFrames && !resources.find(name, false))
                resources.addResource(name, quad);
        }
        const UString name(item.name.c_str());
        if (!resources.find(name, false))
            resources.addResource(name, texture.get());
        owned.textures.push_back(std::move(texture));
    }
    return true;
}

} // namespace standins
