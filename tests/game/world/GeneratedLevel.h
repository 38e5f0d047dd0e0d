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

// The lengths of a frame a player's machine plays the world in, in seconds: from 20 a second (a
// slow frame is cut to 0.05 s) to 125, with both lengths a frame takes at the default 100 a
// second (the frame limiter counts whole milliseconds), and 50 and 120 a second besides.
inline constexpr double FRAME_LENGTHS[] = {1.0 / 20, 1.0 / 30, 1.0 / 50, 1.0 / 60, 0.011, 0.010, 1.0 / 120, 1.0 / 125};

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
