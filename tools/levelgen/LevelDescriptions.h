#pragma once
// What each of the game's 32 levels holds, as data: the ground's profile, where the pig, the
// house and the apples stand, how many apples the level asks for, its par time, season and
// weather, the things the world brings in (Things.h) and the plan of the route that wins it.
// The generator builds each level from its description with the game's own classes.
#include <string>
#include <vector>

#include "Things.h"

namespace levelgen {

// A point of the ground's top line; between points the ground eases from one height to the
// next, beyond the first and the last it stays level.
struct GroundPoint {
    float x;
    float top;
};

struct LevelDescription {
    const char* name; // the file's name: "a1" is "./levels/a1.lev"
    int season; // 0 spring, 1 summer, 2 autumn, 3 winter
    float weather; // the weather's density, 0 for none
    double parTime; // seconds
    int applesNeeded; // 0 on a bonus level
    bool bonus; // stage 9 of a world: against the clock, without piglets
    std::vector<GroundPoint> ground; // left to right; the first and last bound the level
    float pigX;
    float houseX;
    std::vector<float> apples; // each on the ground at that x
    std::vector<Thing> things = {};
    // What a player means to do to win the level, step by step (tools/playroute/PlanHands.h):
    // u3_playroute --record-all plays every level by its plan and keeps the presses it made as
    // the level's route.
    const char* plan = "";
    // How a player wins the level: the controls held at given frames of play (Route.h), as
    // recorded from the plan and kept in Routes.cpp; filled in by levelDescriptions().
    const char* route = "";
};

// The 32 levels in the order of their numbers (a1, a2, a3, a9, b1, ... h9), each with its
// recorded route.
const std::vector<LevelDescription>& levelDescriptions();

// Each world's four levels in the order of their numbers, one source file a world
// (WorldA.cpp ... WorldH.cpp), so that each world is designed on its own.
std::vector<LevelDescription> worldA();
std::vector<LevelDescription> worldB();
std::vector<LevelDescription> worldC();
std::vector<LevelDescription> worldD();
std::vector<LevelDescription> worldE();
std::vector<LevelDescription> worldF();
std::vector<LevelDescription> worldG();
std::vector<LevelDescription> worldH();

// A level's route as it was recorded from its plan, by the level's name.
struct RecordedRoute {
    const char* level;
    const char* presses;
};
// Every recorded route (Routes.cpp, which u3_playroute --record-all writes).
const std::vector<RecordedRoute>& recordedRoutes();

} // namespace levelgen
