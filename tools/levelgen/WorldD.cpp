// World d: the descriptions of the levels d1, d2, d3 and d9 (their routes are kept in Routes.cpp).
#include "LevelDescriptions.h"

namespace levelgen {

// the winged hat, bears, springboards.
std::vector<LevelDescription> worldD() {
    return {
        // Robin's Hat: a summer meadow under a stair of earth shelves hanging in the air, each
        // a double jump above the one before, with the house at the meadow's west end. The winged
        // hat lies by the start for a climb from shelf to shelf; the route leaves it there, rides
        // the lift at the stair's east end up to the top shelf and walks the stair down
        // westwards, kicking each shelf's apple off its west end into the meadow; once they lie
        // still it rolls them home and then fetches the last two from the east of the meadow: the
        // one knocked loose at the lift's foot, and the tree's, shaken down unless a push has.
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
         .things =
             {
                 WingedHat{.x = -1800},
                 Hint{.x = -1800, .text = "HINTHAT"},
                 Ledge{.x = -1600, .width = 520, .top = 470},
                 Apple{.x = -1230, .height = 472},
                 Ledge{.x = -900, .width = 480, .top = 700},
                 Apple{.x = -560, .height = 702},
                 Hint{.x = -1300, .text = "HINTHATMAXJUMP"},
                 Ledge{.x = -250, .width = 620, .top = 930},
                 Apple{.x = 60, .height = 932},
                 Ledge{.x = 550, .width = 420, .top = 1160},
                 Apple{.x = 800, .height = 1162},
                 Platform{.x = 1090, .above = 40, .run = 0, .rise = 920},
                 Tree{.x = 1400, .look = 2},
                 Apple{.x = 1400, .above = 160},
                 Checkpoint{.x = -1000},
                 Sign{.x = -2150, .text = "HINTHATDROP"},
             },
         .plan = ">1040 ~ <560u ^ <-104u ^ <-760u ^ <-1500u W <-2300u W P* A1400 P* H"},
        // Grin and Bear it: two orchards on high ground, each ending in a cliff whose lip
        // overhangs a trench where a bear walks to and fro, and beyond each trench a dip and a
        // long slope up. The pig gathers the apples at a lip and sends them over while the bear
        // rests at the near end of its walk, under the overhang: they fall clear of it and bounce
        // down past its beat into the dip. Then the pig steps back from the edge until the bear
        // has walked off and come back, drops down behind it and drives the apples up the slope.
        // A springboard just clear of the first overhang throws a pig that fell short back up; an
        // apple that dribbles off the lip lands on it and is thrown on towards the dip. The route
        // springs up to the shelf by the start and kicks its two apples down, drops the two tree
        // apples with jumps under them, gathers all seven in the hollow before the first lip,
        // sends them over as the bear comes back under it, waits out the bear's next walk and
        // drives them into the second orchard; there it drops the tree's apple and does the same
        // over the second cliff with all nine, pushes them to the house and brings home any that
        // bounce back from its wall.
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
                    {-200, 280},
                    {500, 560},
                    {1050, 528},
                    {1400, 576},
                    {1456, 576},
                    {1472, 350},
                    {2050, 290},
                    {2600, 450},
                    {3300, 460},
                    {3420, 900}},
         .pigX = -2470,
         .houseX = 3150,
         .apples = {-2300, -1700, -1250, 1000},
         .things =
             {
                 Springboard{.x = -2840},
                 Ledge{.x = -2780, .width = 220, .top = 800, .thick = 40},
                 Apple{.x = -2660, .height = 802},
                 Apple{.x = -2600, .height = 802},
                 Tree{.x = -1550},
                 Apple{.x = -1550, .above = 160},
                 Tree{.x = -2150, .look = 3},
                 Apple{.x = -2150, .above = 150},
                 Ledge{.x = -1000, .width = 245, .top = 574, .thick = 80},
                 Bear{.x = -850, .run = 160},
                 Springboard{.x = -740},
                 Hint{.x = -2750, .text = "HINTSPRINGBOARD"},
                 Tree{.x = 800, .look = 2},
                 Apple{.x = 800, .above = 150},
                 Ledge{.x = 1370, .width = 240, .top = 576, .thick = 80},
                 Bear{.x = 1510, .run = 150},
                 Checkpoint{.x = -1150},
                 Checkpoint{.x = 2200},
                 Hint{.x = -1100, .text = "HINTGENTLEROLL2"},
                 Tree{.x = 2600, .look = 3},
                 Sign{.x = -2400, .text = "HINTBEAR"},
             },
         .plan = "<-2800 @-2720 >-2500u W >-1400u W <-1550 W ^ _ W <-2150 W ^ _ W >-1300u W N-850:20 >-825u "
                 "<-870 N-850 >600u W >740 W ^ _ W N1510:40 >1540u <1490 N1510 >2950u W P* H"},
        // When Pigs Fly: the orchard grows on a mountain top. Its left flank is a stair of
        // cliffs too high to jump, each with a springboard before it that throws the pig up to
        // the next shelf; the meadow at its foot, home of a hedgehog, a worm and a frog, is full
        // of geysers. Its right flank is one long slope down to the house: the pig shakes the
        // apples out of the trees up top, sends them rolling down it, and gathers what stops on
        // the way. The route lets the first geyser end an eruption, springs up the stair, pushes
        // the apples lying on the top towards the slope, lets them roll and looks at the house
        // through the telescope, drops the three apples up top with jumps under their trees,
        // sweeps everything down to the house, then shakes the two trees on the slope and brings
        // home what is left.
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
         .pigX = -3520,
         .houseX = 3750,
         .apples = {-50, 250, 700},
         .things =
             {
                 Hedgehog{.x = -3890, .run = 60},
                 Geyser{.x = -3300, .height = 300},
                 Worm{.x = -3150, .run = 160},
                 Geyser{.x = -2850, .height = 300},
                 Frog{.x = -2500},
                 Hint{.x = -3550, .text = "HINTGEYSER"},
                 Sign{.x = -3650, .text = "HINTENDLEVEL10"},
                 Springboard{.x = -2170},
                 Hint{.x = -2250, .text = "HINTSPRINGBOARD"},
                 Tree{.x = -1500},
                 Springboard{.x = -1240},
                 Tree{.x = -600, .look = 2},
                 Springboard{.x = -340},
                 Tree{.x = 100, .look = 1},
                 Apple{.x = 100, .above = 150},
                 Tree{.x = 400, .look = 3},
                 Apple{.x = 400, .above = 150},
                 Tree{.x = 850},
                 Apple{.x = 850, .above = 150},
                 Tree{.x = 1700, .look = 2},
                 Apple{.x = 1700, .above = 150},
                 Tree{.x = 2600},
                 Apple{.x = 2600, .above = 150},
                 Telescope{.x = 600, .lookX = 3600, .lookAbove = 100},
                 Checkpoint{.x = 500},
             },
         .plan = "G-3300 >-2300 ^ _ <-2110 >-1250 >-352 >600u W U >1000u <850 W ^ _ W <400 W ^ _ W <100 W ^ _ W "
                 ">3607u A1700 A2600 P* H"},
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
         .things =
             {
                 Hint{.x = -900, .text = "HINTSWEETS"},
                 SweetRow{.x = -3450, .above = 0, .run = 450},
                 Springboard{.x = -2850},
                 SweetRow{.x = -2900, .above = 85, .run = 110, .rise = 140},
                 SweetRow{.x = -2700, .above = 215, .run = 100, .rise = -135},
                 Springboard{.x = -2300},
                 Ledge{.x = -2180, .width = 520, .top = 530},
                 SweetRow{.x = -2150, .above = 230, .run = 450},
                 Hint{.x = -1500, .text = "HINTGEYSER"},
                 SweetRow{.x = -1480, .above = 0, .run = 120},
                 Geyser{.x = -1300, .height = 260},
                 SweetRow{.x = -1200, .above = 0, .run = 150},
                 Seesaw{.x = -550, .above = 40, .width = 360},
                 SweetRow{.x = -700, .above = 35, .run = 180},
                 Springboard{.x = 100},
                 SweetRow{.x = 60, .above = 115, .run = 110, .rise = 110},
                 SweetRow{.x = 230, .above = 220, .run = 120, .rise = -150},
                 SweetRow{.x = 600, .above = 0, .run = 150},
                 Geyser{.x = 900, .height = 260},
                 SweetRow{.x = 1050, .above = 0, .run = 150},
                 Springboard{.x = 1600},
                 Ledge{.x = 1720, .width = 560, .top = 540},
                 SweetRow{.x = 1750, .above = 230, .run = 480},
                 SweetRow{.x = 2450, .above = 0, .run = 150},
                 Geyser{.x = 2750, .height = 260},
                 SweetRow{.x = 2880, .above = 0, .run = 180},
                 Geyser{.x = 3200, .height = 260},
                 Springboard{.x = 3480},
                 SweetRow{.x = 3440, .above = 115, .run = 110, .rise = 110},
                 SweetRow{.x = 3610, .above = 220, .run = 120, .rise = -150},
             },
         .plan = "<-1150 <-3753 >-1418 G >778 G >2643 G >3101 G >3790 H"},
    };
}

} // namespace levelgen
