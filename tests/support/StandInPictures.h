#pragma once
// The stand-ins of every picture and sound of the load list (see StandInResources.h), for
// headless tests of whole levels: a new level's default contents and its play-time set-up look
// up the pictures of the terrain, the strips, the pig, the piglets, the house, the apples, the
// hills and the weather by name. A name the test registered before keeps its own picture; the
// sounds play soundFile (an Ogg file the fixture wrote) or their own name.
#include <string>

#include "StandInResources.h"

namespace gametest {

using StandIns = standins::StandIns;

StandIns addStandInPictures(ResourceManager& resources, const std::string& soundFile = "");

} // namespace gametest
