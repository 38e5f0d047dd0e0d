// World c: the levels c1, c2, c3 and c9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// switches, platforms, rotators, seesaws, bees, snails.
std::vector<LevelDescription> worldC() {
    // Returns the levels as positional data, in which the order of the things matters as well as
    // their values. The second argument of a lever or trigger matches the zero-based place of
    // another entry in the same list: in c1, 7 is the rotator after seven earlier entries; in c3,
    // 0 is the platform and 7 the rotator; in c2, the trigger's 6 is the rotator just before it.
    // Inserting or removing an entry ahead of such a target shifts its place, so the number must
    // change too. Apples of kind Platform or Seesaw are placed near their carrier by x alone, so
    // move both together.
    return {
        {"c1",
         1,
         0.0f,
         100.0,
         5,
         false,
         {{-1800, 240}, {-1000, 300}, {-200, 420}, {600, 280}, {1800, 320}},
         -1600,
         1600,
         {-1200, -800, -400, 0, 400, 800},
         {path(Kind::Platform, -600, 20, 0, 300), apple(-500, 400, Kind::Platform), hint(-700, "HINTPLATFORM"),
          path(Kind::Bee, 100, 200, 250), hint(100, "HINTBEE"), path(Kind::Snail, 450, 0, 250), hint(450, "HINTSNAIL"),
          plank(Kind::Rotator, 1000, 150, 256), lever(1150, 7), hint(1150, "HINTSWITCH")}},
        {"c2",
         1,
         0.0f,
         110.0,
         6,
         false,
         {{-2000, 260}, {-1200, 460}, {-400, 300}, {400, 500}, {1200, 320}, {2000, 380}},
         -1800,
         1800,
         {-1400, -1000, -600, -200, 200, 600, 1000},
         {plank(Kind::Seesaw, -800, 30, 320), apple(-800, 260, Kind::Seesaw), path(Kind::Platform, 300, 20, 300, 250),
          apple(620, 400, Kind::Platform), path(Kind::Bee, -300, 220, 300), path(Kind::Snail, 1100, 0, 300),
          plank(Kind::Rotator, -1200, 180, 256), trigger(-1300, 6)}},
        {"c3",
         1,
         0.0f,
         120.0,
         7,
         false,
         {{-2200, 280}, {-1400, 500}, {-600, 320}, {200, 540}, {1000, 340}, {1600, 480}, {2200, 360}},
         -2000,
         2000,
         {-1600, -1200, -800, -400, 0, 400, 800, 1200},
         {path(Kind::Platform, -1000, 20, 0, 320), apple(-900, 420, Kind::Platform), lever(-1100, 0),
          plank(Kind::Seesaw, 200, 30, 320), path(Kind::Bee, -600, 200, 300), path(Kind::Bee, 550, 180, 200, 60),
          path(Kind::Snail, -350, 0, 300), plank(Kind::Rotator, 1000, 160, 256), lever(900, 7),
          sign(-1800, "HINTMIDAIRSWITCH")}},
        {"c9",
         1,
         0.0f,
         55.0,
         0,
         true,
         {{-1400, 280}, {-600, 400}, {300, 300}, {1400, 380}},
         -1200,
         1200,
         {},
         {path(Kind::Platform, -600, 20, 0, 300), sweets(-500, 320, 200), plank(Kind::Seesaw, 200, 30, 320),
          sweets(100, 160, 250), sweet(-100, 60, 14), path(Kind::Bee, 500, 200, 300), sweets(600, 0, 400)}},
    };
}

} // namespace levelgen
