/*
 * Reads the load list from the source tree and fills a resource manager with blank textures, frame
 * quads and silent sounds under the listed names. The manager is handed raw pointers, while the
 * returned StandIns owns the textures and sounds, so the caller must keep it for as long as those
 * names may be looked up.
 */
#include "StandInPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Manifest.h"
#include "engine/ResourceManager.h"
#include "render/Quad.h"

namespace gametest {

StandIns addStandInPictures(ResourceManager& resources, const std::string& soundFile) {
    StandIns owned;
    manifest::Manifest list;
    std::string error;
    EXPECT_TRUE(manifest::read(std::string(U3_SOURCE_DIR) + "/data/manifest.txt", list, error)) << error;
    for (const manifest::Item& item : list.items) {
        if (item.kind == "sound" && !resources.find(UString(item.name.c_str()), false)) {
            const std::string& file = soundFile.empty() ? item.name : soundFile;
            owned.sounds.push_back(std::make_unique<Sound>(UString(file.c_str()), false, 1));
            resources.addResource(UString(item.name.c_str()), owned.sounds.back().get());
        }
        if (item.kind != "texture")
            continue;
        // The texture keeps (and frees) its frames.
        auto texture = std::make_unique<Texture>(16, 16, 0);
        for (int frame = 0; frame < item.frames; ++frame) {
            Quad* quad = new Quad();
            quad->width = quad->height = 32.0f;
            if (!item.sizes.empty()) {
                // With fewer sizes than frames the last size repeats: for two sizes and five
                // frames, frames 2 to 4 take sizes[1].
                const manifest::Size& size = item.sizes[std::min<size_t>(frame, item.sizes.size() - 1)];
                quad->width = static_cast<float>(size.width);
                quad->height = static_cast<float>(size.height);
            }
            texture->skins.push_back(quad);
            const UString name((item.name + ":" + std::to_string(frame)).c_str());
            if (item.registerFrames && !resources.find(name, false))
                resources.addResource(name, quad);
        }
        const UString name(item.name.c_str());
        if (!resources.find(name, false))
            resources.addResource(name, texture.get());
        // Kept even when the name was already taken, because its quads may be registered under
        // their frame names.
        owned.textures.push_back(std::move(texture));
    }
    return owned;
}

} // namespace gametest
