#pragma once
// The headless level fixture for tests of the levels the build generated: stand-ins of every
// picture and sound of the load list (the danger areas' editor pictures at the size the game
// loads, since an area is its picture scaled), and the shipped levels archive mounted, from
// which load() replaces the fixture's world by a level.
#include <memory>
#include <string>

#include "HeadlessLevel.h"
#include "StandInPictures.h"
#include "engine/FileManager.h"

class Terrain;

namespace gametest {

class GeneratedLevel : public u3test::HeadlessLevel {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the fixture's world by the level numbered 0 to 31, played or edited.
    void load(int number, bool editing);
    // The number of the level so named, or -1.
    static int numberOf(const std::string& name);
    // The level's terrain, and its top at x.
    Terrain* terrain();
    float groundAt(float x);

    StandIns standIns;
    std::unique_ptr<FileManager> files;
};

} // namespace gametest
