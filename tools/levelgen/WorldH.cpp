// World h: the levels h1, h2, h3 and h9, each described beside the route that wins it.
#include "ThingMakers.h"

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
         .things = {basket(3100, 1),
                    basket(3000, 2),
                    basket(2920, 3),
                    basket(2700, 2),
                    tree(2450, 3),
                    apple(2450, 90, Kind::Hint),
                    tree(-3350, 1),
                    apple(-3350, 80, Kind::Hint),
                    tree(-2800, 2),
                    apple(-2800, 90, Kind::Hint),
                    tree(-1500, 0),
                    apple(-1500, 90, Kind::Hint),
                    tree(-1100, 2),
                    apple(-1100, 90, Kind::Hint),
                    tree(-700, 0),
                    apple(-700, 90, Kind::Hint),
                    tree(150, 2),
                    apple(150, 90, Kind::Hint),
                    tree(650, 0),
                    apple(650, 90, Kind::Hint),
                    path(Kind::Snail, -3700, 0, 300),
                    path(Kind::Snail, -1400, 0, 500),
                    path(Kind::Snail, 250, 0, 350),
                    area(Kind::Mud, -2300, 450, 40),
                    at(Kind::Chicken, 2000),
                    hint(3200, "HINTBASKET1A"),
                    hint(1000, "HINTSNAIL"),
                    hint(-1750, "HINTMUD")},
         .route = "L0-18 C18 L19-123 R123-329 J195-199 J204 L359-451 C451 L452-901 R901-1538 J1149-1152 J1157-1161 "
                  "J1165-1169 J1173-1177 J1181-1185 J1189 J1293 J1405-1409 J1413 L1568-1673 C1673 L1674-2368 R2368-3230 "
                  "J2872-2876 J2880 J2985 J3096-3100 J3105 L3260-3399 C3399 L3400-4614 J4362 J4411 J4416-4419 J4449-4452 "
                  "J4456 J4561 R4614-5995 J5046 J5606-5609 J5614-5618 J5622-5626 J5630-5634 J5638-5642 J5646 J5750 "
                  "J5862-5866 J5870 R6025-6030 U6025-6030"},
        // Demolition Pig: the house stands at the west end of a frozen quarry, at the foot of a
        // gentle slope that rolls the apples to its door. The quarry is walled up twice, each
        // time a tunnel under a shelf of rock stopped with crates around a charge: the pig blows
        // the walls apart one after the other and rolls home the apples each one kept back. Past
        // them a drawbridge spans a ravine of acid; beyond it two apples lie on the ground and
        // two on a shelf of rock too high to jump to. The winged hat lies at the far end, past a
        // seesaw and a rocking plank over a pit, beside a compass that points home: wearing the
        // hat, the pig somersaults up onto the shelf and rolls the last apples home over the
        // bridge and through the tunnels.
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
         .things = {ledge(-2900, 400, 602, 160),
                    explosion(-2700),
                    lever(-3050, 1),
                    ledge(-1600, 400, 605, 160),
                    explosion(-1400),
                    lever(-1670, 4),
                    drawbridge(560),
                    lever(250, 6),
                    area(Kind::Acid, 470, 180, 40),
                    ledge(2300, 400, 540, 60),
                    appleAt(2350, 542),
                    appleAt(2410, 542),
                    plank(Kind::Seesaw, 3000, 40, 360),
                    plank(Kind::Rotator, 3540, 130, 300),
                    at(Kind::WingedHat, 3820),
                    compass(3920, 2),
                    tree(-570, 1),
                    apple(-570, 90, Kind::Hint),
                    hint(-3200, "HINTCLEVER"),
                    hint(-3050, "HINTBRUTEFORCE"),
                    hint(250, "HINTACID"),
                    hint(3820, "HINTHAT"),
                    hint(3920, "HINTCOMPASSHOUSE")},
         .route = "R0-52 U52 R73-435 J355 J402 L435-690 U435-690 L720-756 U720-756 R756-817 J756-758 J764-766 J775-777 J781 "
                  "L817-877 U817-877 R877-939 J877 J879 J887 J889 J897-899 J904-906 J910 L939-995 U939-995 R995-1137 J995 "
                  "J997 J1005 J1007 J1015-1017 J1022-1024 J1028 J1073 J1114 L1137-1185 U1137-1185 R1185-1270 J1185 J1231 "
                  "J1249 L1270-1426 U1270-1426 J1275 R1426-1730 U1730 R1751-2101 J1993 J2040 J2080 L2101-2555 U2101-2555 "
                  "L2585-2631 U2585-2631 R2631-2693 J2631 J2633 J2641 J2643 J2651-2653 J2658-2660 J2664 L2693-2749 "
                  "U2693-2749 R2749-2972 J2749 J2751 J2759 J2761 J2769-2771 J2776-2778 J2782 J2827 J2891 J2909 J2931 "
                  "L2972-2997 U2972-2997 J2979 R2997-3029 L3029-3067 U3029-3067 J3033 R3067-3120 J3080 L3120-3151 "
                  "U3120-3151 J3127 R3151-3179 J3174 L3179-3403 U3179-3403 R3403-3513 J3403 J3405 J3413 J3415 J3422-3424 "
                  "J3429-3431 J3435 L3513-3598 U3513-3598 J3517 R3598-3685 J3598-3600 J3605-3607 J3641 L3685-3738 "
                  "U3685-3738 J3688 R3738-3806 J3739 J3783 L3806-3838 U3806-3838 R3838-3871 J3838 L3871-3963 U3871-3963 "
                  "R3963-4032 J3963-3965 J3972 J3974 J3981 J3983 J3989-3991 J3995 L4032-4084 U4032-4084 R4084-4688 U4688 "
                  "R4749-5111 J5014 J5077 L5111-5922 U5111-5922 L5952-5994 U5952-5994 R5994-7161 C7161 L7162-7389 "
                  "J7250-7253 J7274-7277 J7283 J7399 J7418 L7423-7453 C7453 L7454-7495 U7454-7495 L7521-8366 U7521-8366 "
                  "L8396-8453 U8396-8453"},
        // The Final Apple: the grand tour home. The last apple lies on a shelf of rock that
        // hangs high over the valley, shown by the telescope at the start. Up an icy slope, past
        // the geysers of a meadow, up a cliff by a springboard and along the valley, under an
        // arch of rock past its brambles, to the far valley's firs and back to the lift at the
        // arch's end, worked by its switch. On the arch the pig shakes the apples out of its
        // firs and rolls them off its end, takes the umbrella that waits there and floats over
        // to the shelf, sends the final apple down, and then drives the whole harvest, from the
        // far valley on, back down to the house.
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
         .things = {path(Kind::Platform, -1884, 20, 0, 432),
                    lever(-1978, 0),
                    hint(-1978, "HINTSWITCH"),
                    tree(-3650, 1),
                    apple(-3650, 120, Kind::Hint),
                    tree(-3050, 2),
                    apple(-3050, 125, Kind::Hint),
                    telescope(3150, -2700, 330),
                    hint(3150, "HINTTELESCOPE"),
                    area(Kind::Ice, 2100, 900),
                    hint(2950, "HINTICE"),
                    tree(2550, 3),
                    apple(2550, 110, Kind::Hint),
                    tree(2150, 1),
                    apple(2150, 120, Kind::Hint),
                    tree(1840, 0),
                    apple(1840, 130, Kind::Hint),
                    geyser(1960, 260),
                    geyser(1720, 260),
                    hint(2050, "HINTGEYSER"),
                    at(Kind::Springboard, 1400),
                    hint(1500, "HINTSPRINGBOARD"),
                    tree(900, 2),
                    apple(900, 130, Kind::Hint),
                    tree(-50, 0),
                    apple(-50, 120, Kind::Hint),
                    ledge(250, 450, 950, 56),
                    appleAt(450, 952),
                    hintOn(450, 950, "HINTFINALAPPLE"),
                    ledge(-1800, 1500, 1110, 160),
                    treeAt(-600, 1110, 1),
                    appleAt(-600, 1210),
                    treeAt(-900, 1110, 3, 2.4f),
                    appleAt(-860, 1215),
                    appleAt(-940, 1245),
                    treeAt(-1200, 1110, 1),
                    appleAt(-1200, 1205),
                    treeAt(-1500, 1110, 3),
                    appleAt(-1500, 1215),
                    itemOn(Kind::Umbrella, -380, 1110),
                    hintOn(-380, 1110, "HINTUMBRELLA"),
                    sweets(-1350, 20, 900),
                    area(Kind::Hazard, -790, 70, 30),
                    area(Kind::Hazard, -1390, 70, 30)},
         .route = "L0-29 U29 L90-306 J305 L347-351 L516-559 J558 L604-636 J635 L681-787 J786 L832-1206 J1028 J1122 "
                  "J1205 L1251-1513 R1513-1531 J1530 R1577-1624 J1623 R1670-1786 R1806-1810 J1809 U1810 R2441-2654 "
                  "L2654-2673 J2672 L2718-2720 J2719 L2765-2767 J2766 L2812-2814 J2813 R2859-3082 U2859-3082 C3082 "
                  "R3083-3237 U3083-3098 J3097 U3215-3237 L3257-3319 R3319-3327 C3409 L3410-3456 J3455 L3501-3555 "
                  "J3554 L3600-3648 J3647 L3693-3920 J3919 L3965-4013 J4012 R4058-4440 U4058-4400 J4439 R4486-4537 "
                  "U4486-4517 J4536 R4583-4870 U4583-4870 J4869 R4928-5226 U4928-5226 L5226-5536 J5515 R5536-5542 "
                  "R5673-5992 U5673-5992"},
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
         .things = {path(Kind::Worm, -3650, 0, 300),
                    hint(-3450, "HINTCASTWORM"),
                    sweets(-3850, 15, 700),
                    path(Kind::Bee, -3000, 270, 350),
                    hint(-2850, "HINTCASTBEE"),
                    sweets(-3250, 15, 250),
                    area(Kind::Mud, -2950, 220, 40),
                    sweets(-2910, 0, 140),
                    path(Kind::Snail, -2350, 0, 250),
                    hint(-2250, "HINTCASTSNAIL"),
                    sweets(-2450, 15, 450),
                    frog(-1600, 1.0f),
                    hint(-1600, "HINTCASTFROG"),
                    sweets(-1900, 15, 250),
                    area(Kind::Water, -1300, 600, 40),
                    path(Kind::Fish, -1200, 0, 400),
                    hint(-1000, "HINTCASTFISH"),
                    sweets(-800, 15, 350),
                    sweets(250, 15, 250),
                    at(Kind::Rabbit, 600),
                    hint(600, "HINTCASTRABBIT"),
                    sweets(700, 15, 150),
                    at(Kind::Horse, 1400),
                    hint(1400, "HINTCASTHORSE"),
                    sweets(1600, 15, 300),
                    area(Kind::Mud, 2050, 240, 40),
                    sweets(2090, 0, 160),
                    at(Kind::Chicken, 2700),
                    hint(2700, "HINTCASTCHICKEN"),
                    sweets(2900, 15, 300),
                    hint(3300, "HINTCASTPIGLETS")},
         .route = "L0-946 J800 R946-2402 J1210 J2194 U2380-2402"},
    };
}

} // namespace levelgen
