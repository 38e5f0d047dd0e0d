// World h: the descriptions of the levels h1, h2, h3 and h9 (their routes are kept in Routes.cpp).
#include "LevelDescriptions.h"

namespace levelgen {

// everything together.
std::vector<LevelDescription> worldH() {
    return {
        // Baskets to the Rescue: the house stands at the top of a stair of three high steps; the
        // apples hang in the trees of the long valley at the stair's foot and on a terrace at its
        // far end, where snails crawl that eat every apple that falls on the grass, and a wide pit
        // of mud spoils any apple rolled into it. The pig carries a basket down, walks under each
        // tree so that its apple drops into the basket, and carries the basket up the stair home,
        // a trip for each basket: the smallest for the fir on the stair, one for two from the
        // near orchard, one for three from the middle one, and the last for two from the
        // terrace, wading the mud and climbing there and back.
        {.name = "h1",
         .season = 3,
         .weather = 1.2f,
         .parTime = 160.0,
         .applesNeeded = 8,
         .bonus = false,
         .ground = {{-4000, 1400},
                    {-3900, 545},
                    {-3116, 540},
                    {-3100, 425},
                    {-2516, 420},
                    {-2500, 305},
                    {-2000, 295},
                    {1600, 310},
                    {1616, 315},
                    {1632, 430},
                    {2200, 430},
                    {2216, 435},
                    {2232, 550},
                    {2800, 550},
                    {2816, 555},
                    {2832, 670},
                    {3900, 680},
                    {4000, 1400}},
         .pigX = 3200,
         .houseX = 3600,
         .apples = {},
         .things =
             {
                 Basket{.x = 3100, .slots = 1},
                 Basket{.x = 3000, .slots = 2},
                 Basket{.x = 2920, .slots = 3},
                 Basket{.x = 2700, .slots = 2},
                 Tree{.x = 2450, .look = 3},
                 Apple{.x = 2450, .above = 90},
                 Tree{.x = -3350, .look = 1},
                 Apple{.x = -3350, .above = 80},
                 Tree{.x = -2800, .look = 2},
                 Apple{.x = -2800, .above = 90},
                 Tree{.x = -1500},
                 Apple{.x = -1500, .above = 90},
                 Tree{.x = -1100, .look = 2},
                 Apple{.x = -1100, .above = 90},
                 Tree{.x = -700},
                 Apple{.x = -700, .above = 90},
                 Tree{.x = 150, .look = 2},
                 Apple{.x = 150, .above = 90},
                 Tree{.x = 650},
                 Apple{.x = 650, .above = 90},
                 Checkpoint{.x = 1000},
                 Checkpoint{.x = -1800},
                 Snail{.x = -3700, .run = 300},
                 Snail{.x = -1400, .run = 500},
                 Snail{.x = 250, .run = 350},
                 Pool{.liquid = Liquid::Mud, .x = -2300, .width = 450, .depth = 40},
                 Chicken{.x = 2000},
                 Hint{.x = 3200, .text = "HINTBASKET1A"},
                 Hint{.x = 1000, .text = "HINTSNAIL"},
                 Hint{.x = -1750, .text = "HINTMUD"},
             },
         .plan = "<3100 C <2440 >3550^ <3000 C <100 >3550^ <2920 C <-1550 >3550^ <2700 C <-3400^ >3550^ H"},
        // Demolition Pig: the house stands at the west end of a frozen quarry, at the foot of a
        // gentle slope that rolls the apples to its door. The quarry is walled up twice, each
        // time a tunnel under a shelf of rock stopped with crates around a charge: the pig blows
        // the walls apart one after the other and rolls home the apples each one kept back (past
        // the second it hops over the two on the ground, shakes the tree beyond them and drives
        // all three home at once). Past them a drawbridge spans a ravine of acid; beyond it two
        // apples lie on the ground and two on a shelf of rock too high to jump to from the
        // ground. The winged hat lies at the far end, past a seesaw and a rocking plank over a
        // pit, beside a compass that points home; wearing it the pig could somersault up onto
        // the shelf, but a low step of rock under the shelf's west end lets it climb there
        // without. The pig lowers the bridge, hops over the two apples past it and drives them
        // home, then climbs the low step onto the shelf, kicks its apples off the west end, hard
        // enough to fly past the step, and drives them home over the bridge and through the
        // tunnels.
        {.name = "h2",
         .season = 3,
         .weather = 1.5f,
         .parTime = 170.0,
         .applesNeeded = 9,
         .bonus = false,
         .ground = {{-4000, 1300},
                    {-3900, 220},
                    {-3400, 215},
                    {-2950, 300},
                    {-1900, 305},
                    {400, 300},
                    {470, 170},
                    {650, 170},
                    {720, 300},
                    {3350, 300},
                    {3410, 190},
                    {3670, 190},
                    {3730, 300},
                    {3980, 300},
                    {4060, 1300}},
         .pigX = -3350,
         .houseX = -3700,
         .apples = {-2150, -1850, -1000, -700, 1300, 1700},
         .things =
             {
                 Ledge{.x = -2900, .width = 400, .top = 602, .thick = 160},
                 Explosion{.x = -2700, .id = "first-wall"},
                 Lever{.x = -3050, .works = "first-wall"},
                 Ledge{.x = -1600, .width = 400, .top = 605, .thick = 160},
                 Explosion{.x = -1400, .id = "second-wall"},
                 Lever{.x = -1670, .works = "second-wall"},
                 Drawbridge{.x = 560, .id = "bridge"},
                 Lever{.x = 250, .works = "bridge"},
                 Pool{.liquid = Liquid::Acid, .x = 470, .width = 180, .depth = 40},
                 Ledge{.x = 2300, .width = 400, .top = 540, .thick = 60},
                 Ledge{.x = 2190, .width = 110, .top = 430, .thick = 32},
                 Apple{.x = 2350, .height = 542},
                 Apple{.x = 2410, .height = 542},
                 Seesaw{.x = 3000, .above = 40, .width = 360},
                 Rotator{.x = 3540, .above = 130, .width = 300},
                 WingedHat{.x = 3820},
                 Compass{.x = 3920, .finds = Finds::House},
                 Tree{.x = -570, .look = 1},
                 Apple{.x = -570, .above = 90},
                 Checkpoint{.x = 0},
                 Checkpoint{.x = 2000},
                 Hint{.x = -3200, .text = "HINTCLEVER"},
                 Hint{.x = -3050, .text = "HINTBRUTEFORCE"},
                 Hint{.x = 250, .text = "HINTACID"},
                 Hint{.x = 3820, .text = "HINTHAT"},
                 Hint{.x = 3920, .text = "HINTCOMPASSHOUSE"},
             },
         .plan = ">-3048 U >-1760^ W P W P* >-1670^ U >-1100 ^ >-800 ^ A-570 P W P* >250^ U >1200 ^ >1600 ^ >1800 "
                 "<-3550u W P* >2050^ ^ @2250 ^ @2600 <2350 W P W P* H"},
        // The Final Apple: the grand tour home. The last apple lies on a shelf of rock that
        // hangs high over the valley, shown by the telescope at the start. Up an icy slope, past
        // the geysers of a meadow, up a cliff by a springboard and along the valley, under an
        // arch of rock past its brambles, to the far valley's firs and back to the lift at the
        // arch's end, worked by its switch. On the arch the pig shakes the apples out of its
        // firs and rolls them off its end, takes the umbrella that waits there and floats over
        // to the shelf, sends the final apple down, rides the slow lift down from the shelf, and
        // then drives the whole harvest, from the far valley on, back down to the house.
        {.name = "h3",
         .season = 3,
         .weather = 2.0f,
         .parTime = 180.0,
         .applesNeeded = 10,
         .bonus = false,
         .ground = {{-4000, 1500},
                    {-3900, 690},
                    {-2800, 680},
                    {-2200, 670},
                    {-300, 660},
                    {1300, 640},
                    {1316, 440},
                    {2100, 420},
                    {3000, 300},
                    {3900, 300},
                    {4000, 1200}},
         .pigX = 3350,
         .houseX = 3650,
         .apples = {},
         .things =
             {
                 Platform{.x = -1884, .above = 20, .run = 0, .rise = 432, .id = "lift"},
                 Lever{.x = -1978, .works = "lift"},
                 Hint{.x = -1978, .text = "HINTSWITCH"},
                 Tree{.x = -3650, .look = 1},
                 Apple{.x = -3650, .above = 120},
                 Tree{.x = -3050, .look = 2},
                 Apple{.x = -3050, .above = 125},
                 Telescope{.x = 3150, .lookX = 450, .lookAbove = 330},
                 Hint{.x = 3150, .text = "HINTTELESCOPE"},
                 Ice{.x = 2100, .width = 900},
                 Hint{.x = 2950, .text = "HINTICE"},
                 Tree{.x = 2550, .look = 3},
                 Apple{.x = 2550, .above = 110},
                 Tree{.x = 2150, .look = 1},
                 Apple{.x = 2150, .above = 120},
                 Tree{.x = 1840},
                 Apple{.x = 1840, .above = 130},
                 Checkpoint{.x = -2150},
                 Checkpoint{.x = 1100},
                 Geyser{.x = 1960, .height = 260},
                 Geyser{.x = 1720, .height = 260},
                 Hint{.x = 2050, .text = "HINTGEYSER"},
                 Springboard{.x = 1400},
                 Hint{.x = 1500, .text = "HINTSPRINGBOARD"},
                 Tree{.x = 900, .look = 2},
                 Apple{.x = 900, .above = 130},
                 Tree{.x = -50},
                 Apple{.x = -50, .above = 120},
                 Ledge{.x = 250, .width = 450, .top = 950, .thick = 56},
                 Platform{.x = 180, .above = 20, .run = 0, .rise = 258},
                 Apple{.x = 450, .height = 952},
                 Hint{.x = 450, .text = "HINTFINALAPPLE", .on = 950},
                 Ledge{.x = -1800, .width = 1500, .top = 1110, .thick = 160},
                 Tree{.x = -600, .look = 1, .on = 1110},
                 Apple{.x = -600, .height = 1210},
                 Tree{.x = -900, .look = 3, .size = 2.4f, .on = 1110},
                 Apple{.x = -860, .height = 1215},
                 Apple{.x = -940, .height = 1245},
                 Tree{.x = -1200, .look = 1, .on = 1110},
                 Apple{.x = -1200, .height = 1205},
                 Tree{.x = -1500, .look = 3, .on = 1110},
                 Apple{.x = -1500, .height = 1215},
                 Umbrella{.x = -380, .on = 1110},
                 Hint{.x = -380, .text = "HINTUMBRELLA", .on = 1110},
                 SweetRow{.x = -1350, .above = 20, .run = 900},
                 Brambles{.x = -790, .width = 70, .height = 30},
                 Brambles{.x = -1390, .width = 70, .height = 30},
             },
         .plan = "<3189.10 U .60 <2581.80 ^ _ <2300.00 G1960 <2180.05 ^ _ <1872.90 ^ _ <928.80 ^ _ <-618.70 ^ _ "
                 "<-1220.10 ^ _ <-1751.20 ^ _ <-3720.60 >-3677.30 ^ _ >-3081.60 ^ _ >-2100 ~ <-1905 U ~ >-517.80 "
                 "<-600 ^ _ <-867.90 ^ _ <-1205 ^ _ <-1469.50 ^ r6 _ >-402.60u C >-307.20u ^ >448.00 >588.80u "
                 "<246.20 ~ C <-19.10 ^ _ <-652.60 ^ _ <-1247.60 ^ _ <-2987.20 ^ _ <-3582.00 ^ _ >-1751.30u "
                 ">-1501.60 ^ _ >-1002.10u >-880.50 ^ _ >1252.60u ^ _ >3549.70u W P* H"},
        // The Cast: a parade of the valley's folk, each introduced as the pig meets it, with
        // sweets along the way against the clock: westwards from the start the rabbit, the fish
        // in their pond, the frog, the snail, a bee buzzing over a pit of mud, and the worm at
        // the valley's end; back east the horse, a second pit of mud, the chicken, and at the
        // house the piglets.
        {.name = "h9",
         .season = 3,
         .weather = 1.5f,
         .parTime = 75.0,
         .applesNeeded = 0,
         .bonus = true,
         .ground = {{-4000, 1200},
                    {-3900, 300},
                    {-2800, 310},
                    {-1800, 290},
                    {-600, 320},
                    {600, 300},
                    {1800, 320},
                    {2800, 300},
                    {3900, 310},
                    {4000, 1200}},
         .pigX = 1000,
         .houseX = 3600,
         .apples = {},
         .things =
             {
                 Worm{.x = -3650, .run = 300},
                 Hint{.x = -3450, .text = "HINTCASTWORM"},
                 SweetRow{.x = -3850, .above = 15, .run = 700},
                 Bee{.x = -3000, .above = 270, .run = 350},
                 Hint{.x = -2850, .text = "HINTCASTBEE"},
                 SweetRow{.x = -3250, .above = 15, .run = 250},
                 Pool{.liquid = Liquid::Mud, .x = -2950, .width = 220, .depth = 40},
                 SweetRow{.x = -2910, .above = 0, .run = 140},
                 Snail{.x = -2350, .run = 250},
                 Hint{.x = -2250, .text = "HINTCASTSNAIL"},
                 SweetRow{.x = -2450, .above = 15, .run = 450},
                 Frog{.x = -1600},
                 Hint{.x = -1600, .text = "HINTCASTFROG"},
                 SweetRow{.x = -1900, .above = 15, .run = 250},
                 Pool{.liquid = Liquid::Water, .x = -1300, .width = 600, .depth = 40},
                 Fish{.x = -1200, .run = 400},
                 Hint{.x = -1000, .text = "HINTCASTFISH"},
                 SweetRow{.x = -800, .above = 15, .run = 350},
                 SweetRow{.x = 250, .above = 15, .run = 250},
                 Rabbit{.x = 600},
                 Hint{.x = 600, .text = "HINTCASTRABBIT"},
                 SweetRow{.x = 700, .above = 15, .run = 150},
                 Horse{.x = 1400},
                 Hint{.x = 1400, .text = "HINTCASTHORSE"},
                 SweetRow{.x = 1600, .above = 15, .run = 300},
                 Pool{.liquid = Liquid::Mud, .x = 2050, .width = 240, .depth = 40},
                 SweetRow{.x = 2090, .above = 0, .run = 160},
                 Chicken{.x = 2700},
                 Hint{.x = 2700, .text = "HINTCASTCHICKEN"},
                 SweetRow{.x = 2900, .above = 15, .run = 300},
                 Hint{.x = 3300, .text = "HINTCASTPIGLETS"},
             },
         .plan = ".300 <-2916 ^ <-3803 >-2762^ ^ >2255 ^ >3397 >3537u H"},
    };
}

} // namespace levelgen
