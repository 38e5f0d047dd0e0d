// World g: the levels g1, g2, g3 and g9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// ice, acid and hazard areas, deformers, the chicken.
std::vector<LevelDescription> worldG() {
    return {
        {"g1",
         3,
         0.6f,
         140.0,
         7,
         false,
         {{-2600, 320}, {-1600, 500}, {-600, 720}, {600, 380}, {2600, 540}},
         -2400,
         2400,
         {-2000, -1600, -1200, -800, -400, 0, 400, 800},
         {area(Kind::Ice, -1500, 300), hint(-1500, "HINTICE"), area(Kind::Acid, -700, 150), hint(-900, "HINTACID"),
          deformer(-600, 20, 200), area(Kind::Hazard, 100, 150), at(Kind::Chicken, 1300),
          hint(1300, "HINTCASTCHICKEN")}},
        {"g2",
         3,
         0.8f,
         150.0,
         8,
         false,
         {{-2800, 340}, {-1800, 720}, {-800, 380}, {400, 760}, {1600, 400}, {2800, 560}},
         -2600,
         2600,
         {-2200, -1800, -1400, -1000, -600, -200, 200, 600, 1000},
         {area(Kind::Ice, -2000, 400), area(Kind::Acid, -1700, 150), area(Kind::Hazard, -100, 150),
          area(Kind::Acid, 270, 150), deformer(-200, 30, 400), at(Kind::Chicken, 1800), hint(1800, "HINTCHICKENSHOO")}},
        {"g3",
         3,
         1.0f,
         160.0,
         9,
         false,
         {{-3000, 360}, {-2000, 740}, {-1000, 400}, {0, 780}, {1000, 420}, {2000, 740}, {3000, 440}},
         -2800,
         2800,
         {-2400, -2000, -1600, -1200, -800, -400, 0, 400, 800, 1200},
         {area(Kind::Ice, -1000, 600), area(Kind::Acid, -2300, 150), area(Kind::Hazard, -300, 150),
          area(Kind::Acid, 500, 150), deformer(-1000, 20, 400), at(Kind::Chicken, 2200), sign(-2700, "HINTBRRR")}},
        {"g9",
         3,
         1.0f,
         70.0,
         0,
         true,
         {{-2200, 360}, {-1000, 560}, {400, 380}, {2200, 540}},
         -2000,
         2000,
         {},
         {area(Kind::Ice, -1500, 600), sweets(-1500, 0, 600), area(Kind::Acid, -500, 150), sweets(-550, 160, 250),
          area(Kind::Hazard, 500, 150), sweets(450, 180, 300), deformer(-500, 20, 300), at(Kind::Chicken, 1400)}},
    };
}

} // namespace levelgen
