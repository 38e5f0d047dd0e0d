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
                    {-3800, 220},
                    {-3350, 195},
                    {-2200, 270},
                    {-1200, 280},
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
                    crates(3600, 1, 1),
                    crates(3664, 1, 2),
                    appleAt(3696, 985),
                    at(Kind::Chicken, -1000),
                    hint(-1700, "HINTICE"),
                    hint(-1000, "HINTCASTCHICKEN"),
                    hint(2000, "HINTBRRR")},
         .route = "L0-293 U0-293 R293-1419 J1118 J1402 J1408 J1418 L1479-2582 U1479-2582 R2582-2648 J2582 J2584 J2592 "
                  "J2594 J2610 L2648-2710 U2648-2710 J2671 R2710-2762 J2718 L2762-2823 U2762-2823 J2785 R2823-2873 "
                  "J2832 L2873-2937 U2873-2937 J2897 R2937-2991 J2944 L2991-3051 U2991-3051 J3013 R3051-3102 J3060 "
                  "L3102-3165 U3102-3165 J3125 R3165-3218 J3172 L3218-3277 U3218-3277 J3240 R3277-3326 J3287 L3326-3392 "
                  "U3326-3392 J3351 R3392-3449 J3399 L3449-3511 U3449-3511 J3472 R3511-3563 J3519 L3563-3625 U3563-3625 "
                  "J3586 R3625-3678 J3633 L3678-3739 U3678-3739 J3700 R3739-3792 J3747 L3792-3853 U3792-3853 J3814 "
                  "R3853-3906 J3861 L3906-3967 U3906-3967 J3928 R3967-4020 J3975 L4020-4081 U4020-4081 J4042 R4081-4134 "
                  "J4089 L4134-4195 U4134-4195 J4156 R4195-4248 J4203 L4248-4309 U4248-4309 J4270 R4309-4362 J4317 "
                  "L4362-4426 U4362-4426 J4389 R4426-4475 J4436 L4475-4541 U4475-4541 J4500 R4541-4597 J4547 L4597-4659 "
                  "U4597-4659 J4620 R4659-4711 J4667 L4711-4773 U4711-4773 J4734 R4773-4826 J4781 L4826-4887 U4826-4887 "
                  "J4848 R4887-4940 J4895 L4940-5001 U4940-5001 J4962 R5001-5054 J5009 L5054-5115 U5054-5115 J5076 "
                  "R5115-5168 J5123 L5168-5229 U5168-5229 J5190 R5229-5282 J5237 L5282-5343 U5282-5343 J5304 R5343-5396 "
                  "J5351 L5396-5457 U5396-5457 J5418 R5457-5510 J5465 L5510-5571 U5510-5571 J5532 R5571-5624 J5579 "
                  "L5624-5685 U5624-5685 J5646 R5685-5738 J5693 L5738-5799 U5738-5799 J5760 R5799-5852 J5807 L5852-5913 "
                  "U5852-5913 J5874 R5913-5966 J5921 L5966-6027 U5966-6027 J5988 R6027-6080 J6035 L6080-6141 U6080-6141 "
                  "J6102 R6141-6184 J6149 L6184-6225 U6184-6225 J6200 R6225-6253 J6247 L6253-6327 U6253-6327"},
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
        // Sugar Rush!: sweets lie all over a frozen valley, against the clock. Westwards from
        // the start they lead over a long shelf of rock, past a bed of brambles, through a pit
        // of mud, across a bridge over a ravine of acid and over an icy flat; back east over the
        // shelf once more, they leap more brambles and cross a second ravine to the house.
        {.name = "g9",
         .season = 3,
         .weather = 1.0f,
         .parTime = 70.0,
         .applesNeeded = 0,
         .bonus = true,
         .ground = {{-4000, 1500},
                    {-3900, 320},
                    {-2600, 300},
                    {-2450, 140},
                    {-2150, 140},
                    {-2000, 300},
                    {-600, 310},
                    {600, 300},
                    {1800, 320},
                    {2350, 320},
                    {2500, 150},
                    {2800, 150},
                    {2950, 320},
                    {3900, 300},
                    {4000, 1500}},
         .pigX = 1650,
         .houseX = 3650,
         .apples = {},
         .things = {area(Kind::Ice, -3800, 1150),
                    sweets(-3700, 15, 1000),
                    area(Kind::Acid, -2460, 320, 60),
                    ledge(-2620, 640, 302, 40),
                    sweets(-2550, 20, 500),
                    area(Kind::Hazard, -1500, 64, 30),
                    sweets(-1560, 130, 180),
                    sweets(-1300, 15, 200),
                    area(Kind::Mud, -1000, 220, 40),
                    sweets(-960, 0, 140),
                    sweets(-700, 15, 400),
                    crates(564, 1, 1),
                    crates(1528, 1, 1),
                    ledge(628, 900, 430, 40),
                    sweets(700, 150, 750),
                    sweets(0, 15, 400),
                    area(Kind::Hazard, 1900, 64, 30),
                    sweets(1840, 130, 180),
                    area(Kind::Ice, 2000, 300),
                    sweets(2050, 15, 200),
                    area(Kind::Acid, 2490, 320, 60),
                    ledge(2330, 640, 322, 40),
                    sweets(2400, 20, 500),
                    sweets(3050, 15, 400),
                    at(Kind::Chicken, 3200),
                    hint(1650, "HINTSWEETS")},
         .route = "L0-966 J17 J19 J512 J574 R966-2249 J1331 J1540 J1764-1766 J1767 J1963 U1964-2249"},
    };
}

} // namespace levelgen
