// World d: the descriptions of the levels d1, d2, d3 and d9 (their routes are kept in Routes.cpp).
#include "LevelDescriptions.h"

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
                 Tree{.x = 1400, .look = 2},
                 Apple{.x = 1400, .above = 160},
                 Checkpoint{.x = -1000},
                 Sign{.x = -2150, .text = "HINTHATDROP"},
             },
         .plan = ">-1787.80 =C1 >-1750.20 <-1782.00 ^ >-1752.40 ^ >-1554.00 >-1150.80u ^ >-1010.00 ^ >-811.60 "
                 ">-478.80u ^ >-338.00 ^ >-139.60 >282.80u ^ >423.60 ^ >622.00 >999.60u .52 <-2402.30u =RJ2 r7 ^ r1 ^ "
                 ">-2424.95 ^2 >-2385.75 ^ >-2142.50 <-2449.45u =RJ1 r1 ^ r8 ^ >-2485.85 ^ >-2457.15 ^ >-2444.95 ^ "
                 ">-2409.40 ^2 >-2373.50 ^ >-2200.70 <-2454.20u =RJ1 r1 ^ r8 ^ >-2490.15 ^ >-2452.25 ^ >-2440.10 ^ "
                 ">-2404.50 ^2 >-2368.70 ^ >-1256.50 ^ >-1038.90 <-2404.60u >-1106.90 ^ >-895.70 <-2396.00u =RJ2 r6 ^ "
                 "r1 ^ >-2415.65 ^2 >-2373.65 ^ >-2149.60 <-2455.40u =RJ1 r1 ^ r8 ^ >-2491.30 ^ >-2453.40 ^ >-2441.25 "
                 "^ >-2405.70 ^2 >-2369.90 ^ >-2075.50 ^ >-1781.30 ^ >-1487.10 ^ >-606.95 ^ >-395.70 <-2401.40u "
                 ">2027.50 ^ >2232.30 <-2532.75u H"},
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
                 Bear{.x = -820, .run = 300},
                 Springboard{.x = -872},
                 Hint{.x = -2750, .text = "HINTSPRINGBOARD"},
                 Tree{.x = 800, .look = 2},
                 Apple{.x = 800, .above = 150},
                 Bear{.x = 1500, .run = 220},
                 Checkpoint{.x = -1150},
                 Checkpoint{.x = 2200},
                 Hint{.x = -1100, .text = "HINTGENTLEROLL2"},
                 Tree{.x = 2600, .look = 3},
                 Sign{.x = -2400, .text = "HINTBEAR"},
             },
         .plan = "<-2828.30 .24 >-2447.80u .40 >-2174.10u .10 ^ .40 <-2647.10 >-1575.50u .10 ^ .40 <-1902.30 "
                 ">-1422.15u .300 >-943.00u ^ >749.80u .10 ^ .40 >1001.70u .1010 >1445.60u ^ >2896.90u .30 >3002.90u "
                 "<2113.55 ^ <1902.30 >3024.00u <1939.75 ^ <1728.50 >3132.80u H"},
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
         .plan = ">-2179.20 .30 >-1250.50 .30 >-351.90 .30 >78.70u .10 ^ .30 >383.10u .10 ^ .30 >828.10u .10 ^ .30 "
                 ">1681.10u .10 ^ .30 >2579.90u .10 ^ .30 >2631.80u l9 ^ <2425.80 r3u ^ >2567.80u <2526.30 ^ <2501.85 "
                 ">3607.10u <2358.10 ^ <2147.00 >3603.60u <972.00 ^ <767.20 >3577.50u <491.20 ^ <286.40 >3607.60u "
                 "<200.50 ^ <-4.30 >3732.20u H"},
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
         .plan = "<-1150.40 .1 <-3753.00 >-1418.00 .40 >778.40 .160 >2642.90 .40 >3101.30 .160 >3790.45 H"},
    };
}

} // namespace levelgen
