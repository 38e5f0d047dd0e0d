// World e: the descriptions of the levels e1, e2, e3 and e9 (their routes are kept in Routes.cpp).
#include "LevelDescriptions.h"

namespace levelgen {

// geysers, the winged hat, rabbits, horses, fish, waterfalls.
std::vector<LevelDescription> worldE() {
    return {
        // Autumn Chills: the orchard stands on a plateau over a cliff too high for one jump, and
        // a geyser spouts between its trees. The winged hat by the cliff's foot gives the pig its
        // second jump; the apples kicked off the plateau roll down the valley to the house. Two
        // more lie on a rock shelf over the valley near the house, the hat's way up again.
        // The route shakes down the apple by the road, takes the hat and rides the slow lift up
        // the cliff, shakes down the plateau's high apple (the low ones fall as the pig passes),
        // kicks all three towards the plateau's edge from its far end, stopping short of it, and
        // once they lie still sweeps the edge again for any that bounced back onto the plateau;
        // then it rolls the valley's apples home. Then it jumps onto the shelf with the hat's
        // second jump, walks its top to the far end and back with Use held, which sends both
        // apples down, and rolls them home too.
        {.name = "e1",
         .season = 2,
         .weather = 0.5f,
         .parTime = 120.0,
         .applesNeeded = 7,
         .bonus = false,
         .ground = {{-2800, 900},
                    {-2720, 520},
                    {-1900, 520},
                    {-1880, 260},
                    {-1000, 250},
                    {-400, 290},
                    {200, 250},
                    {900, 280},
                    {1600, 250},
                    {2400, 270},
                    {3000, 250},
                    {3450, 260},
                    {3550, 900}},
         .pigX = -1300,
         .houseX = 3250,
         .apples = {},
         .things =
             {
                 WingedHat{.x = -1550},
                 Geyser{.x = -2250, .height = 250},
                 Platform{.x = -1815, .above = 20, .run = 0, .rise = 260},
                 Tree{.x = -2550},
                 Apple{.x = -2550, .above = 60},
                 Tree{.x = -2400, .look = 2},
                 Apple{.x = -2400, .above = 120},
                 Tree{.x = -2100, .look = 3},
                 Apple{.x = -2100, .above = 60},
                 Tree{.x = -600},
                 Apple{.x = -600, .above = 140},
                 Tree{.x = 1000, .look = 2},
                 Apple{.x = 1000, .above = 60},
                 Ledge{.x = 2300, .width = 380, .top = 500, .thick = 60},
                 Ledge{.x = 2190, .width = 110, .top = 395, .thick = 32},
                 Tree{.x = 2470, .look = 1, .size = 1.6f, .on = 500},
                 Apple{.x = 2380, .height = 502},
                 Apple{.x = 2570, .height = 502},
                 Checkpoint{.x = -1750},
                 Secret{.x = -2650, .above = 150},
                 Sweet{.x = -2650, .above = 110, .type = 9},
                 Hint{.x = -1300, .text = "HINTLETSGO"},
                 Hint{.x = -1550, .text = "HINTHAT"},
                 Hint{.x = -2000, .text = "HINTGEYSER"},
             },
         .plan = "A-600 <-1550 C <-1700 ~ A-2400 <-2690 >-1960u W <-2150 >-1920u W P* <1900 >2050 ^ ^^ @2400 >2650u "
                 "<2310u P* H"},
        // Baskets in Motion: the orchard lies far out to the left past a row of rabbit holes, and
        // on the road home a horse stands in a stall of crates under a rock arch that no rolled
        // apple passes. Two baskets carry the apples home past the rabbits and over the arch, out
        // of the horse's reach: one for two by the house, one for three half way along the orchard.
        // The route takes the basket for two by the house over the arch, climbing the stall's
        // crates one by one (a jump at each crate, come down on its top), fills it under the
        // orchard's two nearer trees and carries it back over the arch to the house. It climbs
        // over again for the basket for three, fills it under the two far trees and butts the
        // apple that hangs high by the road into it on the way home; last it shakes down the
        // apple by the house and rolls it in.
        {.name = "e2",
         .season = 2,
         .weather = 0.7f,
         .parTime = 130.0,
         .applesNeeded = 6,
         .bonus = false,
         .ground = {{-4000, 900},
                    {-3920, 300},
                    {-3100, 285},
                    {-1500, 290},
                    {-1100, 310},
                    {-500, 280},
                    {100, 270},
                    {400, 265},
                    {900, 270},
                    {1500, 280},
                    {2100, 275},
                    {2800, 270},
                    {2900, 900}},
         .pigX = 2350,
         .houseX = 2650,
         .apples = {},
         .things =
             {
                 Basket{.x = 2150, .slots = 2},
                 Basket{.x = -3050, .slots = 3},
                 Horse{.x = 610},
                 Crates{.x = 292, .columns = 1},
                 Crates{.x = 356, .columns = 1, .rows = 2},
                 Ledge{.x = 420, .width = 380, .top = 440, .thick = 55},
                 Crates{.x = 800, .columns = 1, .rows = 2},
                 Crates{.x = 864, .columns = 1},
                 Rabbit{.x = -700},
                 Rabbit{.x = -1000},
                 Tree{.x = -3600},
                 Apple{.x = -3600, .above = 60},
                 Tree{.x = -3350, .look = 2},
                 Apple{.x = -3350, .above = 60},
                 Tree{.x = -2850, .look = 3},
                 Apple{.x = -2850, .above = 60},
                 Tree{.x = -2600},
                 Apple{.x = -2600, .above = 60},
                 Tree{.x = -200, .look = 2},
                 Apple{.x = -200, .above = 140},
                 Tree{.x = 1850},
                 Apple{.x = 1850, .above = 140},
                 Checkpoint{.x = -1400},
                 Secret{.x = -3800, .above = 150},
                 Sweet{.x = -3800, .above = 110, .type = 10},
                 Hint{.x = 2350, .text = "HINTLETSGO"},
                 Hint{.x = 2150, .text = "HINTBASKET2"},
                 Hint{.x = 1000, .text = "HINTHORSE2"},
                 Hint{.x = -400, .text = "HINTRABBIT"},
             },
         .plan = "<2150 C <930 ^ @896 ^ @832 ^ @610 <-2900 >290 ^ @324 ^ @388 ^ @610 >2650 #2 "
                 "<930 ^ @896 ^ @832 ^ @610 <-3050 C <-3650 B-200 >290 ^ @324 ^ @388 ^ @610 >2650 #5 A1850 _ P H"},
        // Up on a plateau at the valley's end grows an orchard, and from its edge a waterfall
        // pours into a pond at its foot where a fish waits. Apples kicked off the edge would fall
        // to the fish: the pig climbs up with the winged hat, leaves it there for the basket that
        // waits on the plateau, and wades the pond with the apples safe in it. Four more apples on
        // the meadows roll home, on the house's side of the rabbit's hole.
        // The route takes the hat, wades the pond and rides the slow lift up beside the waterfall,
        // puts the hat down for the basket, fills it under the three trees and carries it down
        // through the pond to the house. Then it rolls home the meadow's two low apples, which its
        // walks have knocked down, and shakes down and rolls home the two that hang high, one
        // after the other.
        {.name = "e3",
         .season = 2,
         .weather = 1.0f,
         .parTime = 140.0,
         .applesNeeded = 7,
         .bonus = false,
         .ground = {{-2900, 900},
                    {-2820, 300},
                    {-2200, 290},
                    {-1500, 310},
                    {-800, 280},
                    {-200, 270},
                    {400, 290},
                    {1000, 280},
                    {1450, 290},
                    {2150, 290},
                    {2200, 560},
                    {2900, 560},
                    {2980, 900}},
         .pigX = 200,
         .houseX = -2650,
         .apples = {},
         .things =
             {
                 Pool{.liquid = Liquid::Water, .x = 1450, .width = 450, .depth = 110},
                 Fish{.x = 1500, .run = 350},
                 Waterfall{.x = 2200, .height = 0, .run = -400},
                 Platform{.x = 2100, .above = 20, .run = 0, .rise = 280},
                 WingedHat{.x = 1100},
                 Basket{.x = 2350, .slots = 3},
                 Tree{.x = 2450},
                 Apple{.x = 2450, .above = 60},
                 Tree{.x = 2600, .look = 2},
                 Apple{.x = 2600, .above = 60},
                 Tree{.x = 2750, .look = 3},
                 Apple{.x = 2750, .above = 60},
                 Tree{.x = -1000},
                 Apple{.x = -1000, .above = 60},
                 Tree{.x = -300, .look = 3},
                 Apple{.x = -300, .above = 140},
                 Tree{.x = 500, .look = 2},
                 Apple{.x = 500, .above = 140},
                 Tree{.x = 1000},
                 Apple{.x = 1000, .above = 60},
                 Rabbit{.x = 1300},
                 Checkpoint{.x = 1180},
                 Checkpoint{.x = -1500},
                 Secret{.x = 2850, .above = 150},
                 Sweet{.x = 2850, .above = 110, .type = 11},
                 Hint{.x = 200, .text = "HINTLETSGO"},
                 Hint{.x = 1100, .text = "HINTHATDROP"},
                 Hint{.x = 1400, .text = "HINTFISH1"},
                 Hint{.x = 1300, .text = "HINTRABBIT"},
                 Sign{.x = 2300, .text = "HINTBASKETSAVE"},
             },
         .plan = ">1100 C >2000^ ~ >2250 C >2350 C >2850 <1450^ <-2650 C P* A500 _ P W A-300 _ P W H"},
        // Pig musings: against the clock, out to the winged hat at the left end and back to the
        // house at the right: sweets hang high where only the hat's second jump reaches, a geyser
        // spouts across the road, a rabbit peeps from its hole, a row of sweets floats on a pond
        // that a waterfall fills from a boulder, and more lie in a mud hole that slows the pig.
        // The route walks out along the low rows to the hat, takes the high rows with the hat's
        // second jump at the top of each flight, waits for the geyser across the road to end its
        // eruptions before it passes, flies over the boulder into the pond and wades out, flies
        // through the mud hole's row to its far bank and jumps for the secret sweet by the house.
        {.name = "e9",
         .season = 2,
         .weather = 0.6f,
         .parTime = 60.0,
         .applesNeeded = 0,
         .bonus = true,
         .ground = {{-3200, 900},
                    {-3120, 300},
                    {-1500, 290},
                    {-800, 330},
                    {0, 300},
                    {700, 280},
                    {1400, 310},
                    {2000, 290},
                    {2900, 300},
                    {3000, 900}},
         .pigX = -550,
         .houseX = 2700,
         .apples = {},
         .things =
             {
                 WingedHat{.x = -2900},
                 SweetRow{.x = -2600, .above = 270, .run = 100},
                 SweetRow{.x = -2200, .above = 0, .run = 300},
                 Geyser{.x = -1200, .height = 260},
                 SweetRow{.x = -1050, .above = 0, .run = 300},
                 Rabbit{.x = -380},
                 SweetRow{.x = -250, .above = 0, .run = 250},
                 Rock{.x = 110, .size = 2.5f},
                 Pool{.liquid = Liquid::Water, .x = 250, .width = 400, .depth = 70},
                 Fish{.x = 300, .run = 300},
                 Waterfall{.x = 135, .height = 100, .run = 205},
                 SweetRow{.x = 300, .above = -25, .run = 300},
                 SweetRow{.x = 990, .above = 270, .run = 100},
                 Pool{.liquid = Liquid::Mud, .x = 1600, .width = 600, .depth = 50},
                 SweetRow{.x = 1650, .above = 0, .run = 500},
                 Geyser{.x = 2350, .height = 280},
                 Secret{.x = 2500, .above = 140},
                 Sweet{.x = 2500, .above = 100, .type = 15},
                 Hint{.x = -550, .text = "HINTSWEETS"},
                 Hint{.x = -2900, .text = "HINTHATMAXJUMP"},
             },
         .plan = "<-2889 C >-2802 ^ ^^ @-1343 G G >-29 ^ ^^ @450 >775^ ^ ^^ @2151 ^ >2400 ^ S2500 >2639 H"},
    };
}

} // namespace levelgen
