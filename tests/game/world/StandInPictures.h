#pragma once
// Stand-ins for every picture the data set names, registered as the loader registers them (the
// texture under its name, each frame as "name:frame", sized as the load list sizes it), for
// headless tests of whole levels: a new level's default contents and its play-time set-up look
// up the pictures of the terrain, the strips, the pig, the piglets, the house, the apples, the
// hills and the weather by name. Frames are quads (the strips are cut from quads); a name the
// test registered before keeps its own picture. The sounds of the load list get silent stand-ins
// too: each plays soundFile (an Ogg file the fixture wrote) or, with none, its own name (without
// a file manager or sound device a sound loads nothing; only its name matters).
#include <memory>
#include <vector>

#include "audio/Sound.h"
#include "render/Texture.h"

class ResourceManager;

namespace gametest {

struct StandIns {
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Sound>> sounds;
};

#include <string>

StandIns addStandInPictures(ResourceManager& resources, const std::string& soundFile = "");

} // namespace gametest
