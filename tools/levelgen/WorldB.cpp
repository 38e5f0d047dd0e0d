// World b: the levels b1, b2, b3 and b9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// baskets, the compass, checkpoints, water and mud, secrets.
std::vector<LevelDescription> worldB() {
    // Returns a freshly built list of levels whose fields are filled by position, so the order of
    // values within an entry carries their meaning. The three apple levels list more loose apples
    // than they need: 5 of 6 in b1, 6 of 7 in b2 and 6 of 8 in b3; moving or removing some eats
    // into that margin. Bonus level b9 needs 0 and is all sweets, with the shortest par time, 50.
    // Secrets and their sweets are separate entries tied only by coordinates, so move them
    // together: in b1 both stand at x 800, the secret at 150 and the sweet 40 lower at 110.
    return {
        {"b1",
         0,
         0.6f,
         90.0,
         5,
         false,
         {{-1600, 240}, {-900, 320}, {-200, 260}, {500, 400}, {1600, 300}},
         -1400,
         1400,
         {-1000, -600, -200, 200, 600, 1000},
         {at(Kind::Basket, -1200), hint(-1200, "HINTBASKET1A"), hint(-800, "HINTBASKET1B"), area(Kind::Water, 300, 200),
          hint(400, "HINTWATER"), at(Kind::Checkpoint, 0), hint(0, "HINTSNAPSHOT"), at(Kind::Secret, 800, 150),
          sweet(800, 110, 9)}},
        {"b2",
         0,
         0.8f,
         100.0,
         6,
         false,
         {{-1800, 260}, {-1000, 420}, {-300, 240}, {400, 460}, {1100, 300}, {1800, 360}},
         -1600,
         1600,
         {-1200, -800, -400, 0, 400, 800, 1200},
         {compass(-1400, 0), hint(-1400, "HINTCOMPASSCARRY"), area(Kind::Mud, -300, 200), hint(-550, "HINTMUD"),
          at(Kind::Checkpoint, 200), area(Kind::Water, 500, 200), at(Kind::Basket, 1000), at(Kind::Secret, 1000, 200),
          sweet(1000, 160, 10)}},
        {"b3",
         0,
         1.0f,
         110.0,
         6,
         false,
         {{-2000, 300}, {-1200, 480}, {-400, 280}, {300, 520}, {1100, 320}, {2000, 400}},
         -1800,
         1800,
         {-1400, -1000, -600, -200, 200, 600, 1000, 1400},
         {at(Kind::Basket, -1600), compass(-1500, 1), area(Kind::Mud, -900, 200), hint(-850, "HINTMUDBASKET"),
          area(Kind::Water, 300, 250), at(Kind::Checkpoint, 0), at(Kind::Checkpoint, 800), at(Kind::Secret, -300, 250),
          sweets(-380, 210, 160), sign(1550, "HINTLEAVEBASKETHERE")}},
        {"b9",
         0,
         0.5f,
         50.0,
         0,
         true,
         {{-1200, 260}, {-500, 360}, {400, 280}, {1200, 340}},
         -1000,
         1000,
         {},
         {sweets(-800, 0, 500), area(Kind::Water, -100, 200), sweets(-100, 20, 200), at(Kind::Checkpoint, 0),
          sweets(300, 60, 300, 100), at(Kind::Secret, 800, 200), sweet(800, 160, 15)}},
    };
}

} // namespace levelgen
