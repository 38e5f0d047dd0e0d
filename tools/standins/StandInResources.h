#pragma once
// Stand-ins for every picture and sound the load list names, registered by name as the loader
// registers them (the texture under its name, each frame as "name:frame", sized as the load
// list sizes it; an image, such as a level's minimap, alone under its name), without a graphics
// or sound device: for programs and tests that build or load whole levels headless, where
// objects look their pictures and sounds up by name and level files name them. Frames are
// quads; an image is opaque grey of the listed size. A name registered before keeps its own
// resource. Each sound plays soundFile or, with none, its own name (without a sound device a
// sound loads nothing; only its name matters).
#include <memory>
#include <string>
#include <vector>

#include "app/ResourceImage.h"
#include "audio/Sound.h"
#include "render/Texture.h"

class ResourceManager;

namespace manifest {
struct Item;
}

namespace standins {

struct StandIns {
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<ResourceImage>> images;
};

// The stand-in of an image item of the load list: opaque grey, of the first size the list
// gives (16 by 16 when it gives none).
std::unique_ptr<ResourceImage> standInImage(const manifest::Item& item);

// False (with the reason in error) when the load list cannot be read.
bool registerStandIns(ResourceManager& resources, const std::string& manifestPath, StandIns& owned, std::string& error,
                      const std::string& soundFile = "");

} // namespace standins
