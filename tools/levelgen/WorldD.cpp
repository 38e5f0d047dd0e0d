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
        // When Pigs Fly: the orchard grows on a mountain top. Its left flank is a stair of
        // cliffs too high to jump, each with a springboard before it that throws the pig up to
        // the next shelf; the meadow at its foot, home of a hedgehog, a worm and a frog, is full
        // of geysers. Its right flank is one long slope down to the house: the pig shakes the
        // apples out of the trees up top, sends them rolling down it, and gathers what stops on
        // the way.
        {.name = "d3",
         .season = 1,
         .weather = 0.0f,
         .parTime = 130.0,
         .applesNeeded = 8,
         .bonus = false,
         .ground = {{-4000, 900},
                    {-3900, 250},
                    {-2200, 262},
                    {-2016, 250},
                    {-2000, 450},
                    {-1116, 470},
                    {-1100, 670},
                    {-216, 690},
                    {-200, 890},
                    {900, 910},
                    {3300, 300},
                    {3950, 310},
                    {4050, 900}},
         .pigX = -3700,
         .houseX = 3750,
         .apples = {-50, 250, 700},
         .things = {path(Kind::Hedgehog, -3890, 0, 60),
                    geyser(-3300, 300),
                    path(Kind::Worm, -3150, 0, 160),
                    geyser(-2850, 300),
                    frog(-2500),
                    hint(-3550, "HINTGEYSER"),
                    sign(-3650, "HINTENDLEVEL10"),
                    at(Kind::Springboard, -2170),
                    hint(-2250, "HINTSPRINGBOARD"),
                    tree(-1500, 0),
                    at(Kind::Springboard, -1270),
                    tree(-600, 2),
                    at(Kind::Springboard, -370),
                    tree(100, 1),
                    apple(100, 150, Kind::Hint),
                    tree(400, 3),
                    apple(400, 150, Kind::Hint),
                    tree(850, 0),
                    apple(850, 150, Kind::Hint),
                    tree(1700, 2),
                    apple(1700, 150, Kind::Hint),
                    tree(2600, 0),
                    apple(2600, 150, Kind::Hint),
                    telescope(600, 3000, 100)},
         .route = "R0-245 R275-389 R419-533 R563-605 U563-605 J615 R646-693 U646-693 J703 R734-803 U734-803 J813 "
                  "R844-974 U844-974 J984 R1015-1148 U1015-1148 J1158 R1189-1196 U1189-1196 L1196-1248 J1205 R1248-1278 "
                  "U1248-1278 J1251 L1278-1306 J1300 R1306-1492 U1306-1492 L1492-1732 J1699 R1732-1965 U1732-1965 "
                  "L1965-2423 J2391 R2423-2866 U2423-2866 L2866-3395 J3363 R3395-3918 U3395-3918 L3918-4497 J4465 "
                  "R4497-5085 U4497-5085"},
        // Sugar Rush!: a summer fairground of springboards against the clock. Each springboard
        // throws the pig through an arc of sweets, two of them up onto shelves lined with more;
        // between them geysers play, a seesaw rocks under a row of sweets, and the last row leads
        // to the house.
        {.name = "d9",
         .season = 1,
         .weather = 0.0f,
         .parTime = 60.0,
         .applesNeeded = 0,
         .bonus = true,
         .ground = {{-4000, 900},
                    {-3900, 300},
                    {-3000, 310},
                    {-2000, 300},
                    {-1000, 330},
                    {0, 300},
                    {1000, 320},
                    {2000, 300},
                    {3000, 310},
                    {3950, 300},
                    {4050, 900}},
         .pigX = -900,
         .houseX = 3850,
         .apples = {},
         .things = {hint(-900, "HINTSWEETS"),
                    sweets(-3450, 0, 450),
                    at(Kind::Springboard, -2850),
                    sweets(-2900, 85, 110, 140),
                    sweets(-2700, 215, 100, -135),
                    at(Kind::Springboard, -2300),
                    ledge(-2180, 520, 530),
                    sweets(-2150, 230, 450),
                    hint(-1500, "HINTGEYSER"),
                    sweets(-1480, 0, 120),
                    geyser(-1300, 260),
                    sweets(-1200, 0, 150),
                    plank(Kind::Seesaw, -550, 40, 360),
                    sweets(-700, 35, 180),
                    at(Kind::Springboard, 100),
                    sweets(60, 115, 110, 110),
                    sweets(230, 220, 120, -150),
                    sweets(600, 0, 150),
                    geyser(900, 260),
                    sweets(1050, 0, 150),
                    at(Kind::Springboard, 1600),
                    ledge(1720, 560, 540),
                    sweets(1750, 230, 480),
                    sweets(2450, 0, 150),
                    geyser(2750, 260),
                    sweets(2880, 0, 180),
                    geyser(3200, 260),
                    at(Kind::Springboard, 3480),
                    sweets(3440, 115, 110, 110),
                    sweets(3610, 220, 120, -150)},
         .route = "L0-43 L44-456 R456-838 R878-1224 R1384-1678 R1718-1789 R1949-2087"},
    };
}

} // namespace levelgen
