// World f: the descriptions of the levels f1, f2, f3 and f9 (their routes are kept in Routes.cpp).
#include "LevelDescriptions.h"

namespace levelgen {

// drawbridges, explosions, the umbrella, bears, butterflies.
std::vector<LevelDescription> worldF() {
    return {
        // So Close and Yet so Far Away: the pig starts a stone's throw from the house, but a
        // raised drawbridge over a ditch walls it off, and its lever stands at the far end of the
        // valley, behind a tunnel stopped up with crates. The pig shakes the three trees on its way
        // west, blows the crates apart, walks through the tunnel driving the apples before it,
        // lowers the bridge from afar, jumps past the apples into the valley's end, and rolls
        // them all back home over the bridge. That takes under 40 s against the level's par of
        // 130, so the route stands by the house for 35 s before it goes in, to stay above
        // half its par.
        {.name = "f1",
         .season = 2,
         .weather = 0.8f,
         .parTime = 130.0,
         .applesNeeded = 7,
         .bonus = false,
         .ground = {{-3600, 900},
                    {-3520, 260},
                    {-2300, 250},
                    {-1900, 210},
                    {-1500, 140},
                    {-1150, 150},
                    {-800, 320},
                    {-200, 360},
                    {300, 340},
                    {600, 260},
                    {1150, 250},
                    {1250, 150},
                    {1450, 150},
                    {1550, 250},
                    {2500, 260},
                    {2600, 900}},
         .pigX = 800,
         .houseX = 2300,
         .apples = {-3300, -3000, -1300, -400},
         .things =
             {
                 Drawbridge{.x = 1350, .id = "bridge"},
                 Lever{.x = -3380, .works = "bridge"},
                 Ledge{.x = -2900, .width = 600, .top = 550, .thick = 160},
                 Explosion{.x = -2600, .id = "tunnel"},
                 Lever{.x = -2200, .works = "tunnel"},
                 Checkpoint{.x = -2100},
                 Checkpoint{.x = 1000},
                 Tree{.x = -1850},
                 Apple{.x = -1850, .above = 40},
                 Tree{.x = -650, .look = 2},
                 Apple{.x = -650, .above = 160},
                 Tree{.x = 250, .look = 3},
                 Apple{.x = 250, .above = 150},
                 Hint{.x = 1050, .text = "HINTDRAWBRIDGEBLOCK"},
                 Hint{.x = -1950, .text = "HINTCLEVER"},
                 Hint{.x = -2250, .text = "HINTBRUTEFORCE"},
                 Hint{.x = -3250, .text = "HINTDONTFORGETAPPLES"},
             },
         .plan = "A250 A-650 A-1850 <-2200 U <-3380 U <-3500^ W >1200u W P* .2100 H"},
        // Downhill Puzzles: from a mountain top at the left the way runs down to the house in a
        // valley and a terrace below a cliff. The valley's apples roll down to the terrace; two
        // more hang on a shelf of rock over the valley, too far to jump to. The umbrella lies on
        // the top behind the bear that guards it: once the bear has walked off to the far end of
        // its beat, the pig takes it, floats down from the top into the valley and puts it down
        // there (a floating pig sails past the apples it means to get behind). It rolls the
        // apples of the valley and the terrace home; then it rides the lift at the shelf's end up
        // from the terrace, hops over onto the shelf, shakes the two apples down and rolls them
        // home too (a float from the top straight over to the shelf falls short for a slow pig).
        // The route is quick for the par time: the pig waits a while at the door before going
        // in. The bear starts well away from the pig.
        {.name = "f2",
         .season = 2,
         .weather = 1.0f,
         .parTime = 140.0,
         .applesNeeded = 8,
         .bonus = false,
         .ground = {{-3500, 1600},
                    {-3400, 1000},
                    {-2350, 1000},
                    {-2050, 440},
                    {-1000, 420},
                    {-650, 430},
                    {-520, 250},
                    {900, 240},
                    {1150, 150},
                    {1450, 160},
                    {1700, 250},
                    {2600, 260},
                    {2700, 900}},
         .pigX = -2600,
         .houseX = 2400,
         .apples = {-1750, -1300, -850, 300, 700, 1300},
         .things =
             {
                 Bear{.x = -3380, .run = 280},
                 Umbrella{.x = -3150},
                 Hint{.x = -2900, .text = "HINTBEAR"},
                 Hint{.x = -2400, .text = "HINTUMBRELLA"},
                 Ledge{.x = -1500, .width = 900, .top = 700, .thick = 64},
                 Platform{.x = -470, .above = 20, .run = 0, .rise = 410},
                 Tree{.x = -1100, .size = 1.6f, .on = 700},
                 Apple{.x = -1150, .height = 745},
                 Apple{.x = -1020, .height = 740},
                 Tree{.x = 700, .look = 1},
                 Checkpoint{.x = -1900},
                 Checkpoint{.x = 200},
             },
         .plan = "<-2900 F <-3151 C >-2342 ^ @-1900 C >-700u P* <-420 ~ ^ @-1300 A-1020 A-1150 P* .900 H"},
        // Balloon Ride: a long aqueduct of rock runs high over the meadow, reached by a stair of
        // crates; at the valley's far end the umbrella lies where a bear prowls. A raised drawbridge
        // walls off the far meadow and the house, and its lever stands by the house. The pig
        // carries the umbrella up the stair, hop by hop, runs along the aqueduct and floats down
        // from its end into the near meadow, whose apples it drives to the foot of the raised
        // bridge (they roll under the lift's lower stop); it rides the lift at the aqueduct's end
        // back up, floats from there over the bridge, rolls the far meadow's apples home and
        // lowers the bridge, hops back over the apples waiting at its foot and rolls them home
        // too; last it takes the sweets over the secret that a butterfly shows. A pig that left
        // the umbrella by the house and walked back past the raised deck gets it back by fainting
        // at the bear.
        {.name = "f3",
         .season = 2,
         .weather = 1.2f,
         .parTime = 150.0,
         .applesNeeded = 9,
         .bonus = false,
         .ground = {{-3600, 900},
                    {-3500, 262},
                    {-2200, 250},
                    {-1600, 310},
                    {-1000, 250},
                    {1500, 250},
                    {1800, 200},
                    {2300, 250},
                    {3000, 260},
                    {3100, 900}},
         .pigX = -2780,
         .houseX = 2800,
         .apples = {700, 1100, 1500, 2150},
         .things =
             {
                 Drawbridge{.x = 200, .id = "bridge"},
                 Lever{.x = 2250, .works = "bridge"},
                 Crates{.x = -2700, .columns = 1},
                 Crates{.x = -2636, .columns = 1, .rows = 2},
                 Crates{.x = -2572, .columns = 1, .rows = 3},
                 Crates{.x = -2508, .columns = 1, .rows = 4},
                 Crates{.x = -2444, .columns = 1, .rows = 5},
                 Crates{.x = -2380, .columns = 1, .rows = 6},
                 Crates{.x = -2316, .columns = 1, .rows = 7},
                 Crates{.x = -2252, .columns = 1, .rows = 8},
                 Ledge{.x = -2188, .width = 1800, .top = 800, .thick = 40},
                 // Its top stop flush with the aqueduct's end, its lower one high enough for the pig
                 // and the apples to pass under it.
                 Platform{.x = -324, .above = 80, .run = 0, .rise = 438},
                 Umbrella{.x = -3050},
                 Bear{.x = -3450, .run = 200},
                 Tree{.x = -1800},
                 Apple{.x = -1800, .above = 40},
                 Tree{.x = -1250, .look = 2},
                 Apple{.x = -1250, .above = 40},
                 Tree{.x = -700, .look = 3},
                 Apple{.x = -700, .above = 40},
                 Tree{.x = -200},
                 Apple{.x = -200, .above = 40},
                 Tree{.x = 1750, .look = 2},
                 Apple{.x = 1750, .above = 40},
                 Checkpoint{.x = -1500},
                 Checkpoint{.x = 950},
                 Butterfly{.x = 1950, .above = 100, .run = 400, .rise = 120},
                 Secret{.x = 2420, .above = 90},
                 SweetRow{.x = 2330, .above = 120, .run = 180},
                 Hint{.x = -2600, .text = "HINTUMBRELLAHEIGHT"},
                 Hint{.x = -2780, .text = "HINTBEAR"},
                 Hint{.x = -100, .text = "HINTDRAWBRIDGEBLOCK"},
                 Hint{.x = 1950, .text = "HINTBUTTERFLY"},
             },
         .plan = "F <-3050 C >-2760 ^60 _ r1 ^60 _ r1 ^60 _ r1 ^60 _ >-2000^ @-200 <-2130 >100u <-420 ~ @700 "
                 ">2600u <2251 U <400 ^ @-150 >2600u P* S2330 S2420 S2510 H"},
        // Sugar Rush!: from a long cliff top the pig floats with the umbrella along an arc of
        // sweets into the valley, blows open a cave full of sweets, lowers a drawbridge, wades
        // through a mud pit, climbs a stair of crates and floats down a second arc to the house,
        // against the clock.
        {.name = "f9",
         .season = 2,
         .weather = 0.8f,
         .parTime = 65.0,
         .applesNeeded = 0,
         .bonus = true,
         .ground = {{-4000, 1400},
                    {-3900, 800},
                    {-2950, 800},
                    {-2800, 250},
                    {-1650, 260},
                    {-1350, 300},
                    {-550, 300},
                    {-150, 250},
                    {0, 250},
                    {70, 215},
                    {230, 215},
                    {300, 250},
                    {1950, 250},
                    {2550, 320},
                    {3250, 260},
                    {3950, 270},
                    {4050, 900}},
         .pigX = -3020,
         .houseX = 3750,
         .apples = {},
         .things =
             {
                 Umbrella{.x = -3820},
                 SweetRow{.x = -3700, .above = 10, .run = 500},
                 SweetRow{.x = -2850, .above = 542, .run = 260, .rise = -25},
                 SweetRow{.x = -2530, .above = 624, .run = 310, .rise = -275},
                 Ledge{.x = -1350, .width = 700, .top = 580, .thick = 120},
                 Explosion{.x = -1000, .id = "cave"},
                 Lever{.x = -1500, .works = "cave"},
                 SweetRow{.x = -900, .above = 10, .run = 250},
                 Drawbridge{.x = 150, .id = "bridge"},
                 Lever{.x = -80, .works = "bridge"},
                 Pool{.liquid = Liquid::Mud, .x = 450, .width = 520, .depth = 60},
                 SweetRow{.x = 520, .above = 0, .run = 400},
                 Crates{.x = 1050, .columns = 1},
                 Crates{.x = 1114, .columns = 1, .rows = 2},
                 Crates{.x = 1178, .columns = 1, .rows = 3},
                 Crates{.x = 1242, .columns = 1, .rows = 4},
                 Crates{.x = 1306, .columns = 1, .rows = 5},
                 Crates{.x = 1370, .columns = 1, .rows = 6},
                 Crates{.x = 1434, .columns = 1, .rows = 7},
                 Crates{.x = 1498, .columns = 1, .rows = 8},
                 Ledge{.x = 1562, .width = 500, .top = 800, .thick = 40},
                 SweetRow{.x = 1600, .above = 650, .run = 300, .rise = -40},
                 Butterfly{.x = -1950, .above = 100, .run = 350, .rise = 100},
                 SweetRow{.x = -1900, .above = 10, .run = 300, .rise = 20},
                 SweetRow{.x = 3250, .above = 10, .run = 350},
                 Hint{.x = -3820, .text = "HINTUMBRELLA"},
             },
         .plan = ".360 <-3820.90 =C1 >-2953.70 ^ @-2000 >-1521.40 =U1 .100 >-87.30 =U1 @907.50 >1000^ @1050 ^ "
                 "@1178 ^ @1306 ^ @1434 ^ @1562 ^ @3300 >3688.75 H"},
    };
}

} // namespace levelgen
