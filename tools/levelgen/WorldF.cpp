// World f: the levels f1, f2, f3 and f9, each described beside the route that wins it.
#include "ThingMakers.h"

namespace levelgen {

// drawbridges, explosions, the umbrella, bears, butterflies.
std::vector<LevelDescription> worldF() {
    return {
        // So Close and Yet so Far Away: the pig starts a stone's throw from the house, but a
        // raised drawbridge over a ditch walls it off, and its lever stands at the far end of the
        // valley, behind a tunnel stopped up with crates. The pig blows the crates apart, lowers
        // the bridge from afar, and rolls the apples of the whole valley back home over it.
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
         .things = {drawbridge(1350),
                    lever(-3380, 0),
                    ledge(-2900, 600, 550, 160),
                    explosion(-2600),
                    lever(-2200, 3),
                    tree(-1850, 0),
                    apple(-1850, 40, Kind::Hint),
                    tree(-650, 2),
                    apple(-650, 160, Kind::Hint),
                    tree(250, 3),
                    apple(250, 150, Kind::Hint),
                    hint(1050, "HINTDRAWBRIDGEBLOCK"),
                    hint(-1950, "HINTCLEVER"),
                    hint(-2250, "HINTBRUTEFORCE"),
                    hint(-3250, "HINTDONTFORGETAPPLES")},
         .route = "L0-467 J84 J224 U467 L558-833 U833-840 R834-840 L840-1073 J840-1015 J1018 J1042-1066 J1070 "
                  "R1073-1849 U1073-1849 L1849-1923 J1849 J1884 R1923-2001 U1923-2001 L2001-2033 J2001 R2033-2064 "
                  "U2033-2064 J2039 L2064-2093 J2085 R2093-2228 U2093-2228 L2228-2335 J2228 J2233 J2255 J2302 "
                  "R2335-2353 U2335-2353 L2353-2537 J2353 J2399 J2508 R2537-2573 U2537-2573 L2573-2597 J2573 R2597-2759 "
                  "U2597-2759 L2759-3027 J2759 J2795 J2842 J2991 R3027-3292 U3027-3292 L3292-3567 J3292 J3327 J3374 "
                  "J3534 R3567-3849 U3567-3849 L3849-3894 J3849-3858 J3879 R3894-3951 U3894-3951 L3951-4007 J3951 "
                  "R4007-4024 U4007-4024 J4011 L4024-4111 J4057 R4111-4127 U4111-4127 J4115 L4127-4302 J4161 J4263 "
                  "R4302-4334 U4302-4334 J4309 L4334-4362 J4356 R4362-4601 U4362-4601 L4601-4684 J4601 J4636 R4684-4707 "
                  "U4684-4707 J4688 L4707-4738 R4738-4773 U4738-4773 J4742 L4773-4888 J4789 J4855 R4888-5190 U4888-5290 "
                  "J5075-5078 J5101"},
        // Downhill Puzzles: from a mountain top at the left the way runs down to the house in a
        // valley and a terrace below a cliff. The top's apples roll down; two more hang on a
        // shelf of rock over the valley, too far to jump to: the pig fetches the umbrella from
        // behind the bear that guards it and floats over.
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
         .things = {path(Kind::Bear, -3300, 0, 300),
                    at(Kind::Umbrella, -3150),
                    hint(-2900, "HINTBEAR"),
                    hint(-2400, "HINTUMBRELLA"),
                    ledge(-1500, 900, 700, 64),
                    treeAt(-1100, 700, 0, 1.6f),
                    appleAt(-1150, 745),
                    appleAt(-1020, 740),
                    tree(700, 1)},
         .route = "L0-381 C381 R382-670 J519 L670-678 R678-789 U678-789 L789-972 R972-1016 U972-1016 L1016-2773 J1016 "
                  "J1099 J1113-2773 R2773-2777 U2773-2777 L2777-2796 J2777 R2796-3131 U2796-3131 J2801-2823 L3131-3162 "
                  "R3162-3625 U3162-3625 J3164-3169 L3625-3826 J3793 R3826-3858 U3826-3858 L3858-4091 J3878 J3940 J4058 "
                  "R4091-4124 U4091-4124 L4124-4228 J4143 J4210-4224 R4228-4520 U4228-4520 L4520-4557 J4531 R4557-4590 "
                  "U4557-4590 L4590-4619 J4612 R4619-4708 U4619-4708 L4708-4780 J4708 R4780-4990 U4780-4990"},
        // Balloon Ride: a long aqueduct of rock runs high over the meadow, reached by a stair of
        // crates at the valley's end, past the bear that guards the umbrella. A raised drawbridge
        // walls off the far meadow and the house, and its lever stands by the house: the pig
        // carries the umbrella up the stair, runs along
        // the aqueduct and floats from its end over the bridge, lowers it, and rolls the apples
        // of both meadows home. A butterfly shows where a secret lies.
        {.name = "f3",
         .season = 2,
         .weather = 1.2f,
         .parTime = 150.0,
         .applesNeeded = 9,
         .bonus = false,
         .ground = {{-3300, 900},
                    {-3200, 260},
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
         .things = {drawbridge(200),
                    lever(2250, 0),
                    crates(-2700, 1, 1),
                    crates(-2636, 1, 2),
                    crates(-2572, 1, 3),
                    crates(-2508, 1, 4),
                    crates(-2444, 1, 5),
                    crates(-2380, 1, 6),
                    crates(-2316, 1, 7),
                    crates(-2252, 1, 8),
                    ledge(-2188, 1800, 800, 40),
                    at(Kind::Umbrella, -3100),
                    path(Kind::Bear, -3020, 0, 160),
                    tree(-1800, 0),
                    apple(-1800, 40, Kind::Hint),
                    tree(-1250, 2),
                    apple(-1250, 40, Kind::Hint),
                    tree(-700, 3),
                    apple(-700, 40, Kind::Hint),
                    tree(-200, 0),
                    apple(-200, 40, Kind::Hint),
                    tree(1750, 2),
                    apple(1750, 40, Kind::Hint),
                    path(Kind::Butterfly, 1950, 100, 400, 120),
                    at(Kind::Secret, 2420, 90),
                    sweets(2330, 120, 180),
                    hint(-2600, "HINTUMBRELLAHEIGHT"),
                    hint(-2780, "HINTBEAR"),
                    hint(-100, "HINTDRAWBRIDGEBLOCK"),
                    hint(1950, "HINTBUTTERFLY")},
         .route = "L0-254 C254 R255-1035 J522 J548 J574 J600 J626 J652 J678 J704 J750 J1034 R1194-1452 U1452 R1453-1660 "
                  "J1659 L1698-2455 R2455-2478 U2455-2478 J2462 L2478-2518 R2518-3257 U2518-3257 L3257-4026 J3993 "
                  "R4026-4052 U4026-4052 J4028 L4052-4084 R4084-4112 U4084-4112 J4089 L4112-4144 R4144-4170 U4144-4170 "
                  "J4147 L4170-4272 J4172 J4203 J4205 J4207 J4209 J4211 J4213 J4215 J4217 J4219 J4221 J4223 J4225 J4227 "
                  "J4229 J4231 J4233 J4235 J4237 J4239 J4241 J4243 J4245 J4247 J4249 J4251 J4253 J4255 J4257 J4259 "
                  "J4261 J4263 J4265 J4267 J4269 J4271 R4272-4297 U4272-4297 L4297-4330 R4330-5118 U4330-5118 J4335"},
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
         .things = {at(Kind::Umbrella, -3820),
                    sweets(-3700, 10, 500),
                    sweets(-2850, 542, 260, -25),
                    sweets(-2530, 624, 310, -275),
                    ledge(-1350, 700, 580, 120),
                    explosion(-1000),
                    lever(-1500, 5),
                    sweets(-900, 10, 250),
                    drawbridge(150),
                    lever(-80, 8),
                    area(Kind::Mud, 450, 520, 60),
                    sweets(520, 0, 400),
                    crates(1050, 1, 1),
                    crates(1114, 1, 2),
                    crates(1178, 1, 3),
                    crates(1242, 1, 4),
                    crates(1306, 1, 5),
                    crates(1370, 1, 6),
                    crates(1434, 1, 7),
                    crates(1498, 1, 8),
                    ledge(1562, 500, 800, 40),
                    sweets(1600, 650, 300, -40),
                    path(Kind::Butterfly, -1950, 100, 350, 100),
                    sweets(-1900, 10, 300, 20),
                    sweets(3250, 10, 350),
                    hint(-3820, "HINTUMBRELLA")},
         .route = "L0-129 C129 R130-277 J276 R436-500 U500 R601-906 U906 R1007-2068 J1015-1019 J1023-1027 J1031-1035 "
                  "J1039-1043 J1047-1051 J1055-1059 J1063-1067 J1071-1075 J1079-1083 J1087 J1455 J1495-1498 J1503 J1505 "
                  "J1536 J1538 J1544 J1546 J1551 J1553-1555 J1559-1562 J1567 J1569 J1600 J1602 J1608 J1610 J1615-1617 "
                  "J1618 J1647 J1649 J1655 J1657 J1663-1665 J1666 J1695 J1697 J1703 J1705 J1711 J1713-1715 J1719-1722 "
                  "J1727 J1729"},
    };
}

} // namespace levelgen
