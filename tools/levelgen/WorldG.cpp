// World g: the descriptions of the levels g1, g2, g3 and g9 (their routes are kept in Routes.cpp).
#include "LevelDescriptions.h"

namespace levelgen {

// ice, acid and hazard areas, deformers, the chicken.
std::vector<LevelDescription> worldG() {
    return {
        // Winter Olympics: a frozen rink lies at the foot of a long ski slope, and the house on
        // the snowy bank beyond its far end. Up on the summit apples lie around a winners' podium
        // of crates and hang in the firs; kicked over the brow they tumble down the slope together
        // and across the ice, where the pig is slow to start and slow to stop, and the last of
        // them are herded home on the firm snow before the door. The pig rolls home the apple by
        // its start, climbs to shake the first fir and, once the apples below the brow lie still,
        // drives them home, then climbs once more to shake the two far firs and knock the top
        // apple off the podium, drives the rest home and, once they have settled, fetches any
        // that were left behind.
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
         .things =
             {
                 Ice{.x = -2700, .width = 1500},
                 Tree{.x = 1850, .look = 1},
                 Apple{.x = 1850, .above = 100},
                 Tree{.x = 2400, .look = 3},
                 Apple{.x = 2400, .above = 60},
                 Tree{.x = 3150, .look = 1},
                 Apple{.x = 3150, .above = 70},
                 Crates{.x = 3600, .columns = 1},
                 Crates{.x = 3664, .columns = 1, .rows = 2},
                 Apple{.x = 3696, .height = 985},
                 Checkpoint{.x = -2900},
                 Checkpoint{.x = 1000},
                 Chicken{.x = -1000},
                 Hint{.x = -1700, .text = "HINTICE"},
                 Hint{.x = -1000, .text = "HINTCASTCHICKEN"},
                 Hint{.x = 2000, .text = "HINTBRRR"},
             },
         .plan = "<-3400u A1850 >2200 W <-3420u A2400 A3150 >3596 ^ >3632 ^ .60 <-3420u W P* H"},
        // Walking on Sunshine: the orchard lies at the far end of the valley, across three
        // ravines with pools of acid at their bottoms, spanned by bridges of earth. Apples pushed
        // gently roll over the bridges; an apple kicked too hard flies off a bridge into the acid
        // and grows back on its tree. The pig fetches them in three trips, each time walking out
        // past its apples, hopping back over them and pushing them gently home over the bridges:
        // first the two near the start, which roll gently before it as it walks out holding Use;
        // then the one halfway along the valley, the same way, with the one it knocks from the
        // near tree in passing; last the three at the far end, which it kicks together on its way
        // out before it shakes the far tree's apple down and hops over them all to the foot of
        // the far wall.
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
         .things =
             {
                 Pool{.liquid = Liquid::Acid, .x = -2560, .width = 320, .depth = 60},
                 Ledge{.x = -2720, .width = 640, .top = 322, .thick = 40},
                 Pool{.liquid = Liquid::Acid, .x = -860, .width = 320, .depth = 60},
                 Ledge{.x = -1020, .width = 640, .top = 322, .thick = 40},
                 Pool{.liquid = Liquid::Acid, .x = 840, .width = 320, .depth = 60},
                 Ledge{.x = 680, .width = 640, .top = 322, .thick = 40},
                 Stream{.x = -2000, .length = 400},
                 Stream{.x = 1400, .length = 300},
                 Tree{.x = -3300, .look = 2},
                 Apple{.x = -3300, .above = 120},
                 Tree{.x = -1250},
                 Apple{.x = -1250, .above = 60},
                 Checkpoint{.x = -1400},
                 Checkpoint{.x = 0},
                 Chicken{.x = 2300},
                 Hint{.x = 1300, .text = "HINTACID"},
                 Sign{.x = 2400, .text = "HINTACIDDROP"},
                 Hint{.x = 2900, .text = "HINTCHICKENSHOO"},
             },
         .plan = "<-100u W P <-1700u W P <-3100 A-3300 <-3500 ^ @-3690 W P* H"},
        // Stonehenge: a ring of standing stones crowns a hill of three terraces over the house.
        // The apples lie on the terraces and hang in their firs; rolled off the edges they drop
        // from terrace to terrace, glide over the ice of the middle one, and come down to the
        // house past two frogs, each waiting for the first apple that rolls by; a swallowed
        // apple grows back where it hung. The pig feeds the frogs first: it climbs onto the
        // lowest terrace, hops over its two apples and rolls them gently off the terrace's edge,
        // one down to each frog. Then it climbs the hill twice, hopping over the apples on the
        // way up and shaking the firs: once to the ice, rolling home the apples of the two lower
        // terraces (the two swallowed ones grown back among them), and once to the top.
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
         .things =
             {
                 Ice{.x = -350, .width = 1550},
                 Tree{.x = -1700, .look = 3},
                 Apple{.x = -1700, .above = 90},
                 Tree{.x = 500, .look = 1},
                 Apple{.x = 500, .above = 80},
                 Tree{.x = 3350, .look = 3},
                 Apple{.x = 3350, .above = 90},
                 Checkpoint{.x = -1200},
                 Checkpoint{.x = 2000},
                 Rock{.x = 3550, .size = 1.6f},
                 Rock{.x = 3800, .size = 1.6f, .look = 2},
                 Ledge{.x = 3470, .width = 420, .top = 805, .thick = 80},
                 Frog{.x = -3150},
                 Frog{.x = -2750},
                 Chicken{.x = -1100},
                 Sign{.x = -2850, .text = "HINTBRRR"},
                 Hint{.x = -300, .text = "HINTICE"},
             },
         .plan = ">-1600^ ^ >-1000 ^ >-800 <-2000u W <-2700u W A-1700 >-1600 ^ >-1000 ^ >-100^ ^ A500 >700 ^ >950 P W "
                 ">1700^ ^ >2300 ^ >2900 ^ >3300 A3350 P W P* H"},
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
         .things =
             {
                 Ice{.x = -3800, .width = 1150},
                 SweetRow{.x = -3700, .above = 15, .run = 1000},
                 Pool{.liquid = Liquid::Acid, .x = -2460, .width = 320, .depth = 60},
                 Ledge{.x = -2620, .width = 640, .top = 302, .thick = 40},
                 SweetRow{.x = -2550, .above = 20, .run = 500},
                 Brambles{.x = -1500, .width = 64, .height = 30},
                 SweetRow{.x = -1560, .above = 130, .run = 180},
                 SweetRow{.x = -1300, .above = 15, .run = 200},
                 Pool{.liquid = Liquid::Mud, .x = -1000, .width = 220, .depth = 40},
                 SweetRow{.x = -960, .above = 0, .run = 140},
                 SweetRow{.x = -700, .above = 15, .run = 400},
                 Crates{.x = 564, .columns = 1},
                 Crates{.x = 1528, .columns = 1},
                 Ledge{.x = 628, .width = 900, .top = 430, .thick = 66},
                 SweetRow{.x = 700, .above = 150, .run = 750},
                 SweetRow{.x = 0, .above = 15, .run = 400},
                 Brambles{.x = 1900, .width = 64, .height = 30},
                 SweetRow{.x = 1840, .above = 130, .run = 180},
                 Ice{.x = 2000, .width = 300},
                 SweetRow{.x = 2050, .above = 15, .run = 200},
                 Pool{.liquid = Liquid::Acid, .x = 2490, .width = 320, .depth = 60},
                 Ledge{.x = 2330, .width = 640, .top = 322, .thick = 40},
                 SweetRow{.x = 2400, .above = 20, .run = 500},
                 SweetRow{.x = 3050, .above = 15, .run = 400},
                 Chicken{.x = 3200},
                 Hint{.x = 1650, .text = "HINTSWEETS"},
             },
         .plan = ".300 l17 ^ l1 ^ <-964.70 ^ <-1312.40 ^ <-3800.50 >-1624.90 ^ >-815.80 ^ r223 ^2 r1 ^ >1774.40 ^ "
                 ">3582.85u H"},
    };
}

} // namespace levelgen
