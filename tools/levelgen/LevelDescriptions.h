#pragma once
// What each of the game's 32 levels holds, as data: the ground's profile, where the pig, the
// house and the apples stand, how many apples the level asks for, its par time, season and
// weather. The generator builds each level from its description with the game's own classes.
#include <vector>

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
};

// The 32 levels in the order of their numbers (a1, a2, a3, a9, b1, ... h9).
const std::vector<LevelDescription>& levelDescriptions();

} // namespace levelgen
