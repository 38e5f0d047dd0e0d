// World d: the levels d1, d2, d3 and d9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// the winged hat, bears, springboards.
std::vector<LevelDescription> worldD() {
    return {
        // Robin's Hat: a summer meadow under a stair of earth shelves hanging in the air, each
        // a double jump above the one before. The winged hat lies by the start; wearing it the
        // pig climbs from shelf to shelf, kicks their apples off the far ends down into the
        // meadow and rolls them on to the house.
        {.name = "d1",
         .season = 1,
         .weather = 0.0f,
         .parTime = 110.0,
         .applesNeeded = 6,
         .bonus = false,
         .ground = {{-3000, 900},
                    {-2920, 250},
                    {-2300, 230},
                    {-1400, 250},
                    {-400, 210},
                    {600, 200},
                    {1500, 240},
                    {2600, 220},
                    {3200, 260},
                    {3300, 900}},
         .pigX = -2050,
         .houseX = -2550,
         .apples = {1000, 1800, 2900},
         .things = {at(Kind::WingedHat, -1800),
                    hint(-1800, "HINTHAT"),
                    ledge(-1600, 520, 470),
                    appleAt(-1230, 472),
                    ledge(-900, 480, 700),
                    appleAt(-560, 702),
                    hint(-1300, "HINTHATMAXJUMP"),
                    ledge(-250, 620, 930),
                    appleAt(60, 932),
                    ledge(550, 420, 1160),
                    appleAt(800, 1162),
                    tree(1400, 2),
                    apple(1400, 160, Kind::Hint),
                    sign(-2150, "HINTHATDROP")},
         .route = "R0-45 C45 R46-51 L51-67 J66 R67-518 J88 U119-183 J182 J204 U235-288 J287 J309 U340-407 J406 J428 "
                  "U459-518 L570-1162 U570-1162 R1162-1225 J1162-1164 J1171 J1173 J1180-1182 J1187 L1225-1288 "
                  "U1225-1288 R1288-1350 J1288 J1290 J1299 J1301 J1309 J1311 J1317-1319 J1323 L1350-1405 U1350-1405 "
                  "R1405-1648 J1405 J1407 J1416 J1418 J1426 J1428 J1434-1436 J1440 J1614 L1648-1877 U1648-1877 "
                  "R1877-2123 J2090 L2123-2373 U2123-2373 R2373-2434 J2373-2375 J2381 J2383 J2392-2394 J2399 L2434-2497 "
                  "U2434-2497 R2497-2840 J2497 J2499 J2508 J2510 J2518 J2520 J2526-2528 J2532 J2578 J2624 J2670 J2807 "
                  "L2840-3169 U2840-3169 R3169-3903 J3871 L3903-4663 U3903-4663"},
        // Grin and Bear it: two orchards on high ground, each ending in a cliff over a trench
        // where a bear walks to and fro, and beyond each trench a long slope up. The pig gathers
        // the apples at a cliff's lip, sends them over while the bear is at the near end of its
        // walk, leaps after them and drives them up the slope before the bear turns back. A
        // springboard at the first cliff's foot throws a pig that fell short back up.
        {.name = "d2",
         .season = 1,
         .weather = 0.0f,
         .parTime = 120.0,
         .applesNeeded = 7,
         .bonus = false,
         .ground = {{-3000, 900},
                    {-2900, 560},
                    {-2000, 580},
                    {-1060, 556},
                    {-970, 574},
                    {-916, 574},
                    {-900, 350},
                    {-400, 350},
                    {500, 560},
                    {1050, 528},
                    {1400, 576},
                    {1456, 576},
                    {1472, 350},
                    {1760, 350},
                    {2600, 450},
                    {3300, 460},
                    {3420, 900}},
         .pigX = -2470,
         .houseX = 3150,
         .apples = {-2300, -1700, -1250, 1000},
         .things = {at(Kind::Springboard, -2840),
                    ledge(-2780, 220, 800, 40),
                    appleAt(-2660, 802),
                    appleAt(-2600, 802),
                    tree(-1550, 0),
                    apple(-1550, 160, Kind::Hint),
                    tree(-2150, 3),
                    apple(-2150, 150, Kind::Hint),
                    path(Kind::Bear, -820, 0, 300),
                    at(Kind::Springboard, -872),
                    hint(-2750, "HINTSPRINGBOARD"),
                    tree(800, 2),
                    apple(800, 150, Kind::Hint),
                    path(Kind::Bear, 1500, 0, 220),
                    hint(-1100, "HINTGENTLEROLL2"),
                    tree(2600, 3),
                    sign(-2400, "HINTBEAR")},
         .route = "L0-63 R87-187 U87-187 R227-260 U227-260 J270 L311-393 R393-571 U393-571 J581 L622-682 R682-767 "
                  "U682-767 R1067-1407 U1067-1407 J1141 J1417 R1458-1496 U1458-1496 R2506-2803 U2506-2803 J2575 "
                  "R2833-2849 U2833-2849 L2849-3030 J2997 R3030-3222 U3030-3222 L3222-3433 J3400 R3433-3669 U3433-3669"},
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
