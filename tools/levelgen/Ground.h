#pragma once
// The shape of a level's ground as its description gives it: the profile between its points,
// the pools dug into it and the hillside the house backs into. The builder sets the terrain's
// heights from it, and everything that stands on the ground finds its foot with it.
#include <utility>
#include <vector>

#include "LevelDescriptions.h"

namespace levelgen {

// Room kept clear around the house for the pig's way in, and the pig's and an apple's radius.
constexpr float HOUSE_HALF_WIDTH = 180.0f;
constexpr float APPLE_CLEARANCE = 60.0f;
// An area's least width and depth.
constexpr float AREA_LEAST_WIDTH = 64.0f;
constexpr float AREA_LEAST_DEPTH = 32.0f;

// A liquid lies in a pool dug into the ground: its surface half way between the heights of the
// ground at its two ends, its floor depth below that (less in a pool too narrow for its depth),
// its walls easing from the banks down to the floor gently enough for the pig to walk out (on a
// side it shelves to, gently enough for an apple to be kicked out). On a slope the uphill bank
// is cut down into the wall, and the downhill bank is raised to the surface by a bank of earth
// that slopes away outside the pool. Where a hillside is too steep for that, the pool is a
// terrace: the hillside is cut down to the surface at the uphill end and rises again behind it.
// A waterfall falls into a pool of water of its own.
struct DugPool {
    size_t thing; // the index of the thing of the level it belongs to
    Liquid liquid;
    float left, right; // where the digging starts and ends
    float surface, floor;
    float leftBank, rightBank; // the undug ground at the two ends
    bool terrace;
    // How far each wall runs across for each unit of its height.
    float leftRun, rightRun;
};

// The pools of the level, in the order of their things.
std::vector<DugPool> poolsOf(const LevelDescription& level);

// The ground's top at x before any pool is dug: between the description's points it eases from
// one height to the next, so the ground has no corners; beyond the ends it stays level.
float profileTop(const LevelDescription& level, float x);

// The ground's top at x as the description gives it, with the pools of its liquids dug out.
float groundTop(const LevelDescription& level, float x);

// How far the pool reaches at the height: from the middle outwards, the first points where the
// dug ground rises to it. At the surface, where the liquid meets the ground on either side;
// lower down the walls close in.
std::pair<float, float> spanAt(const LevelDescription& level, const DugPool& pool, float height);

// The lowest ground under an area from x, width wide (a pool's dug floor).
float areaFloor(const LevelDescription& level, float x, float width);

// Whether the house stands at the level's right end (else its left).
bool houseAtRight(const LevelDescription& level);

} // namespace levelgen
