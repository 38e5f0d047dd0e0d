// World g: the levels g1, g2, g3 and g9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// ice, acid and hazard areas, deformers, the chicken.
std::vector<LevelDescription> worldG() {
    return {
        // Winter Olympics: the house stands at the end of a frozen rink at the foot of a long
        // ski slope. Up on the summit apples lie around a winners' podium of crates and hang in
        // the firs; kicked over the brow they slide down the slope together and out onto the
        // ice, where the pig, slow to start and slow to stop on it, steers them home.
        {.name = "g1",
         .season = 3,
         .weather = 0.6f,
         .parTime = 140.0,
         .applesNeeded = 8,
         .bonus = false,
         .ground = {{-3900, 900},
                    {-3800, 210},
                    {-2600, 200},
                    {-1200, 210},
                    {-400, 300},
                    {400, 470},
                    {1200, 640},
                    {1700, 790},
                    {3000, 800},
                    {3700, 810},
                    {3800, 1500}},
         .pigX = -1700,
         .houseX = -3500,
         .apples = {-2400, 800, 2100, 2700},
         .things = {area(Kind::Ice, -3300, 2100),
                    tree(1850, 1),
                    apple(1850, 100, Kind::Hint),
                    tree(2400, 3),
                    apple(2400, 60, Kind::Hint),
                    tree(3150, 1),
                    apple(3150, 70, Kind::Hint),
                    crates(3572, 1, 1),
                    crates(3636, 1, 2),
                    appleAt(3668, 980),
                    at(Kind::Chicken, -1000),
                    hint(-1700, "HINTICE"),
                    hint(-1000, "HINTCASTCHICKEN"),
                    hint(2000, "HINTBRRR")},
         .route = "L0-295 U0-295 R295-1424 J1120 J1402-1405 J1409-1411 J1412 J1423 L1484-2608 U1484-2608 J1492-1494 "
                  "J1495 J1501 J1503 R2608-2820 J2608-2610 J2617 J2619 J2626 J2628 J2634-2636 J2640 J2786 L2820-3049 "
                  "U2820-3049 R3049-3487 J3049 J3051 J3059 J3061 J3068 J3070 J3076-3078 J3082 J3129 J3176 J3222 J3268 "
                  "J3314 J3452 L3487-3909 U3487-3909 R3909-5010 J4977 L5010-5043 U5010-5043 J5018 R5043-5073 L5073-5109 "
                  "U5073-5109 J5076 R5109-5152 J5123 L5152-6237 U5152-6237 R6237-6297 J6237-6239 J6244-6246 J6251-6253 "
                  "J6258-6260 J6264 L6297-6370 U6297-6370 R6370-6419 J6370-6372 J6379 J6381 J6388 J6390 J6396-6398 "
                  "J6402-6404 J6406 L6419-6526 U6419-6475 J6469-6480 J6484 J6516 R6526-6621 U6526-6538 J6565 L6621-6674 "
                  "U6621-6674 J6654 R6674-6924 J6700 J6887 L6924-6966 U6924-6966 J6936 R6966-7059 J6983 J7029 "
                  "L7059-7412 U7059-7412 R7412-7476 J7412-7414 J7419-7421 J7433-7435 J7438 L7476-7525 U7476-7525 J7494 "
                  "R7525-7672 J7540 J7587 J7634 L7672-7724 U7672-7724 J7691 R7724-7763 J7738 L7763-7954 U7763-7954"},
        // Walking on Sunshine: the orchard lies at the far end of the valley, across three
        // ravines with pools of acid at their bottoms, spanned by bridges of earth. Apples pushed
        // gently roll over the bridges; an apple kicked too hard flies off a bridge into the acid
        // and grows back on its tree.
        {.name = "g2",
         .season = 3,
         .weather = 0.8f,
         .parTime = 150.0,
         .applesNeeded = 8,
         .bonus = false,
         .ground = {{-3800, 900},
                    {-3700, 330},
                    {-2700, 320},
                    {-2550, 150},
                    {-2250, 150},
                    {-2100, 320},
                    {-1000, 320},
                    {-850, 120},
                    {-550, 120},
                    {-400, 320},
                    {700, 320},
                    {850, 160},
                    {1150, 160},
                    {1300, 320},
                    {3500, 310},
                    {3600, 900}},
         .pigX = 2600,
         .houseX = 3300,
         .apples = {-3450, -3150, -2900, -1500, 200, 2000},
         .things = {area(Kind::Acid, -2560, 320, 60),
                    ledge(-2720, 640, 322, 40),
                    area(Kind::Acid, -860, 320, 60),
                    ledge(-1020, 640, 322, 40),
                    area(Kind::Acid, 840, 320, 60),
                    ledge(680, 640, 322, 40),
                    deformer(-2000, 0, 400),
                    deformer(1400, 0, 300),
                    tree(-3300, 2),
                    apple(-3300, 120, Kind::Hint),
                    tree(-1250, 0),
                    apple(-1250, 60, Kind::Hint),
                    at(Kind::Chicken, 2300),
                    hint(1300, "HINTACID"),
                    sign(2400, "HINTACIDDROP"),
                    hint(2900, "HINTCHICKENSHOO")},
         .route = "L0-987 R987-994 U987-994 L994-1129 J994 J1013-1130 R1129-2211 U1129-2211 L2211-3293 J3260 R3293-4383 "
                  "U3293-4383 L4383-5465 J5398 R5465-6566 U5465-6566"},
        // Stonehenge: a ring of standing stones crowns a hill of three terraces over the house.
        // The apples lie on the terraces and hang in their firs; rolled off the edges they drop
        // from terrace to terrace, glide over the ice of the middle one, and come down to the
        // house past two frogs, each waiting for the first apple that rolls by; a swallowed
        // apple grows back where it hung, and the pig climbs the hill once more for it.
        {.name = "g3",
         .season = 3,
         .weather = 1.0f,
         .parTime = 160.0,
         .applesNeeded = 10,
         .bonus = false,
         .ground = {{-4000, 900},
                    {-3900, 220},
                    {-3450, 205},
                    {-2300, 300},
                    {-2016, 305},
                    {-2000, 420},
                    {-500, 415},
                    {-484, 420},
                    {-468, 535},
                    {1300, 545},
                    {1316, 550},
                    {1332, 660},
                    {3900, 680},
                    {4000, 1400}},
         .pigX = -3000,
         .houseX = -3600,
         .apples = {-1500, -900, 0, 800, 1800, 2400, 3000},
         .things = {area(Kind::Ice, -350, 1550),
                    tree(-1700, 3),
                    apple(-1700, 90, Kind::Hint),
                    tree(500, 1),
                    apple(500, 80, Kind::Hint),
                    tree(3350, 3),
                    apple(3350, 90, Kind::Hint),
                    rock(3550, 1.6f, 0),
                    rock(3800, 1.6f, 2),
                    ledge(3470, 420, 805, 40),
                    frog(-3150),
                    frog(-2750),
                    at(Kind::Chicken, -1100),
                    sign(-2850, "HINTBRRR"),
                    hint(-300, "HINTICE")},
         .route = "R0-1105 J160-164 J169 J215 J418 J720-722 J739 J746 J1062 L1105-2194 U1105-2194 R2194-2256 J2194-2196 "
                  "J2203 J2205 J2218-2220 J2223 L2256-2315 U2256-2315 R2315-2377 J2315 J2317 J2325 J2327 J2335 J2337 "
                  "J2343-2345 J2349 L2377-2431 U2377-2431 R2431-3445 J2431 J2433 J2441 J2443 J2451 J2453 J2459-2461 "
                  "J2465 J2510 J2685 J2934 J3085 J3233 J3248 L3445-4375 U3445-4375 R4375-5448 J4602 J4851 J5150-5155 "
                  "J5165 J5416 L5448-6478 U5448-6478 R6478-7171 J6713 J6966-6970 J6975 J7126 L7171-7896 U7171-7896 "
                  "R7896-7954 J7896-7898 J7904-7906 J7912-7914 J7919-7921 J7924 L7954-8011 U7954-8011 R8011-8218 J8011 "
                  "J8013 J8021 J8023 J8031 J8033 J8039-8041 J8045 J8175 L8218-8246 U8218-8246 J8223 R8246-8274 J8270 "
                  "L8274-8482 U8274-8482"},
        // Sugar Rush!: down an icy run, over acid ponds on slabs and jumps, past brambles, to
        // a house at the end, sweets all along the way.
        {.name = "g9",
         .season = 3,
         .weather = 1.0f,
         .parTime = 70.0,
         .applesNeeded = 0,
         .bonus = true,
         .ground = {{-2400, 1500},
                    {-2300, 900},
                    {-1900, 880},
                    {-1000, 420},
                    {-500, 300},
                    {400, 300},
                    {1000, 320},
                    {2200, 300},
                    {2300, 900}},
         .pigX = -2100,
         .houseX = 2000,
         .apples = {},
         .things = {area(Kind::Ice, -1850, 900),
                    sweets(-1800, 80, 800, -380),
                    area(Kind::Acid, -350, 250, 120),
                    sweets(-400, 200, 350),
                    ledge(300, 300, 460, 40),
                    sweets(320, 20, 260),
                    area(Kind::Hazard, 800, 150, 40),
                    sweets(700, 220, 350),
                    area(Kind::Acid, 1250, 200, 120),
                    sweets(1150, 200, 400),
                    deformer(-350, 20, 300),
                    at(Kind::Chicken, 1700)},
         .route = ""},
    };
}

} // namespace levelgen
