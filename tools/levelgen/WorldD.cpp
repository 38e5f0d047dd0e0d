// World d: the levels d1, d2, d3 and d9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// springboards, telescopes, hedgehogs, worms, frogs.
std::vector<LevelDescription> worldD() {
    return {
        {"d1",
         1,
         0.0f,
         110.0,
         6,
         false,
         {{-2000, 260}, {-1200, 380}, {-300, 520}, {600, 300}, {2000, 420}},
         -1800,
         1800,
         {-1400, -1000, -600, -200, 200, 600, 1000},
         {at(Kind::Springboard, -800), apple(-750, 380, Kind::Springboard), hint(-850, "HINTSPRINGBOARD"),
          telescope(-1500, 2800, 200), hint(-1500, "HINTTELESCOPE"), path(Kind::Hedgehog, -500, 0, 200),
          hint(-500, "HINTHEDGEHOG"), path(Kind::Worm, 300, 0, 200), hint(300, "HINTWORM"), frog(800),
          hint(800, "HINTFROG")}},
        {"d2",
         1,
         0.0f,
         120.0,
         7,
         false,
         {{-2200, 280}, {-1300, 540}, {-500, 320}, {400, 580}, {1300, 340}, {2200, 440}},
         -2000,
         2000,
         {-1600, -1200, -800, -400, 0, 400, 800, 1200},
         {at(Kind::Springboard, -1300), apple(-1250, 380, Kind::Springboard), telescope(-1800, 3600, 250),
          path(Kind::Hedgehog, -700, 0, 250), path(Kind::Worm, 100, 0, 250), path(Kind::Worm, 500, 0, 200),
          frog(900, -1.0f), sign(-1900, "HINTGENTLEROLL2")}},
        {"d3",
         1,
         0.0f,
         130.0,
         8,
         false,
         {{-2400, 300}, {-1600, 560}, {-800, 340}, {0, 600}, {800, 360}, {1600, 560}, {2400, 380}},
         -2200,
         2200,
         {-1800, -1400, -1000, -600, -200, 200, 600, 1000, 1400},
         {at(Kind::Springboard, -1000), apple(-950, 380, Kind::Springboard), at(Kind::Springboard, 600),
          apple(650, 400, Kind::Springboard), telescope(-2000, 3800, 300), path(Kind::Hedgehog, -1500, 0, 250),
          path(Kind::Hedgehog, 200, 0, 300), path(Kind::Worm, -500, 0, 200), frog(1100, -1.0f)}},
        {"d9",
         1,
         0.0f,
         60.0,
         0,
         true,
         {{-1600, 300}, {-700, 440}, {300, 320}, {1600, 420}},
         -1400,
         1400,
         {},
         {at(Kind::Springboard, -600), sweets(-650, 260, 200, 100), telescope(-1300, 2400, 300), sweets(0, 0, 500),
          path(Kind::Hedgehog, 200, 0, 300), frog(900), sweets(700, 160, 300)}},
    };
}

} // namespace levelgen
