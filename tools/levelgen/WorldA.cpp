// World a: the levels a1, a2, a3 and a9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// walking, jumping, kicking apples home.
std::vector<LevelDescription> worldA() {
    // Builds the four levels from scratch on every call, as plain data with no shared state.
    // Values are matched by position: name, season, weather, par time, apples needed, bonus flag,
    // ground points, pig x, house x, loose apples, things, plan. Swapping two neighbouring
    // numbers, such as pig x and house x, therefore still compiles. Ground points run left to
    // right, and the pig starts 200 inside the first one, as in a1 with -900 and -700. The bonus
    // level a9 needs 0 apples and lists none; a2 needs 4 and lists 5 loose ones, which leaves a
    // spare.
    return {
        {"a1",
         0,
         0.0f,
         60.0,
         3,
         false,
         {{-900, 200}, {-300, 210}, {300, 190}, {900, 220}},
         -700,
         700,
         {-350, 0, 350},
         {hint(-700, "HINTMOVELEFTRIGHT"), hint(-520, "HINTJUMP"), hint(-350, "HINTAPPLE1A"), hint(-150, "HINTAPPLE1B"),
          sign(200, "HINTSIGN"), hint(480, "HINTAPPLE2")},
         "R0-400 U0-400"},
        {"a2",
         0,
         0.3f,
         75.0,
         4,
         false,
         {{-1200, 200}, {-600, 260}, {0, 180}, {600, 300}, {1200, 240}},
         -1000,
         1000,
         {-600, -200, 200, 600, 750},
         {hint(-1000, "HINTCASTPIGLETS"), hint(-600, "HINTGENTLEROLL"), apple(-400, 170, Kind::Hint),
          hint(-400, "HINTAPPLEJUMP"), sign(0, "HINTSPOILEDAPPLES"), hint(400, "HINTDONTFORGETAPPLES")}},
        {"a3",
         0,
         0.5f,
         90.0,
         5,
         false,
         {{-1500, 220}, {-800, 340}, {-200, 200}, {400, 380}, {1000, 260}, {1500, 300}},
         -1300,
         1300,
         {-900, -500, -100, 300, 700, 1000},
         {hint(-1300, "HINTLETSGO"), sign(-700, "HINTREDEFINECONTROLS"), apple(500, 200, Kind::Hint),
          sign(1050, "HINTSTATS")}},
        {"a9",
         0,
         0.0f,
         45.0,
         0,
         true,
         {{-1000, 220}, {-400, 300}, {300, 240}, {1000, 280}},
         -800,
         800,
         {},
         {hint(-800, "HINTSWEETS"), sign(-650, "HINTPARTIME"), sweets(-550, 0, 400), sweets(-100, 20, 300, 150),
          sweet(400, 60, 12), sweet(500, 120, 13), sweets(560, 0, 150)}},
    };
}

} // namespace levelgen
