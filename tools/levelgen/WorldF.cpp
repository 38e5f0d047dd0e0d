// World f: the levels f1, f2, f3 and f9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// drawbridges, explosions, the umbrella, bears, butterflies.
std::vector<LevelDescription> worldF() {
    return {
        {"f1",
         2,
         0.8f,
         130.0,
         7,
         false,
         {{-2400, 300}, {-1500, 460}, {-600, 660}, {500, 360}, {2400, 500}},
         -2200,
         2200,
         {-1800, -1400, -1000, -600, -200, 200, 600, 1000},
         {drawbridge(-1200), lever(-1300, 0), hint(-1300, "HINTDRAWBRIDGEBLOCK"), explosion(-400), lever(-550, 3),
          at(Kind::Umbrella, 300), hint(300, "HINTUMBRELLA"), path(Kind::Bear, 720, 0, 160), hint(720, "HINTBEAR"),
          path(Kind::Butterfly, 100, 120, 150, 80), hint(100, "HINTBUTTERFLY")}},
        {"f2",
         2,
         1.0f,
         140.0,
         8,
         false,
         {{-2600, 320}, {-1700, 660}, {-700, 360}, {400, 700}, {1500, 380}, {2600, 520}},
         -2400,
         2400,
         {-2000, -1600, -1200, -800, -400, 0, 400, 800, 1200},
         {drawbridge(-1200), lever(-1350, 0), explosion(-600), lever(-700, 2), at(Kind::Umbrella, -200),
          path(Kind::Bear, 880, 0, 240), path(Kind::Butterfly, 300, 120, 200, 60),
          path(Kind::Butterfly, -1600, 150, 150, 50)}},
        {"f3",
         2,
         1.2f,
         150.0,
         9,
         false,
         {{-2800, 340}, {-1900, 680}, {-1000, 380}, {0, 720}, {1000, 400}, {1900, 680}, {2800, 420}},
         -2600,
         2600,
         {-2200, -1800, -1400, -1000, -600, -200, 200, 600, 1000, 1400},
         {drawbridge(-1600), lever(-1700, 0), explosion(-800), lever(-900, 2), at(Kind::Umbrella, 0),
          path(Kind::Bear, -520, 0, 240), path(Kind::Bear, 1080, 0, 240), path(Kind::Butterfly, 400, 150, 150, 60),
          drawbridge(2000, -1.0f), lever(1850, 8)}},
        {"f9",
         2,
         0.8f,
         65.0,
         0,
         true,
         {{-2000, 340}, {-900, 520}, {400, 360}, {2000, 500}},
         -1800,
         1800,
         {},
         {drawbridge(-900), lever(-1050, 0), sweets(-850, 160, 300), explosion(0), lever(-150, 3),
          at(Kind::Umbrella, -1500), sweets(300, 210, 400, 100), path(Kind::Butterfly, 900, 150, 200, 50),
          path(Kind::Bear, 1000, 0, 300), sweets(1000, 160, 300)}},
    };
}

} // namespace levelgen
