#include "Ground.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace levelgen {

namespace {

// The house backs into a hillside at the nearer end of the level: from this far behind its
// centre the ground rises this steeply (per unit) up to this height over the ground at the
// house, so that the eave and the roof slope on that side lie in the hill.
constexpr float HOUSE_BACK = 100.0f;
constexpr float HOUSE_BACK_SLOPE = 4.0f;
constexpr float HOUSE_BACK_HEIGHT = 700.0f;
// A waterfall's own pool, and the least room it needs at the waterfall's foot clear of the
// house, the pig's start and the level's areas; with less, the waterfall falls onto the ground.
constexpr float WATERFALL_POOL_WIDTH = 240.0f;
constexpr float WATERFALL_POOL_DEPTH = 40.0f;
constexpr float WATERFALL_POOL_LEAST = 96.0f;
// A wall runs this many times its height across (a shelving bank further), and at least the
// least run; a raised bank's outer side falls this much for each unit across.
constexpr float POOL_WALL_RUN = 2.0f;
constexpr float SHELF_RUN = 5.0f;
constexpr float POOL_LEAST_WALL = 32.0f;
constexpr float BANK_FALL = 0.5f;
// The hillside behind a terrace rises this much for each unit across from the pool's end.
constexpr float TERRACE_RISE = 0.75f;
// The steps in which the ground under an area and across a pool is sampled.
constexpr float GROUND_SAMPLE = 8.0f;
constexpr float SPAN_STEP = 2.0f;
constexpr float PI = 3.14159265f;

// The ease from one height to the next: 0 at 0, 1 at 1, flat at both ends.
float ease(float t) { return 0.5f - 0.5f * std::cos(t * PI); }

// Where an area from x, width wide, lies along the ground.
std::pair<float, float> spanOf(float x, float width) { return {x, x + std::max(width, AREA_LEAST_WIDTH)}; }

// The stretches of ground a waterfall's pool keeps clear of.
std::vector<std::pair<float, float>> takenAtFoot(const LevelDescription& level) {
    std::vector<std::pair<float, float>> taken = {{level.houseX - HOUSE_HALF_WIDTH, level.houseX + HOUSE_HALF_WIDTH},
                                                  {level.pigX - APPLE_CLEARANCE, level.pigX + APPLE_CLEARANCE}};
    for (const Thing& thing : level.things) {
        if (const Pool* pool = std::get_if<Pool>(&thing))
            taken.push_back(spanOf(pool->x, pool->width));
        else if (const Ice* ice = std::get_if<Ice>(&thing))
            taken.push_back(spanOf(ice->x, ice->width));
        else if (const Brambles* brambles = std::get_if<Brambles>(&thing))
            taken.push_back(spanOf(brambles->x, brambles->width));
    }
    return taken;
}

// The room at a waterfall's foot between the things that keep a pool away, at most the pool's
// width; empty (left >= right) when there is too little.
std::pair<float, float> roomAtFoot(const LevelDescription& level, float foot) {
    float left = foot - WATERFALL_POOL_WIDTH * 0.5f, right = foot + WATERFALL_POOL_WIDTH * 0.5f;
    for (const auto& [from, to] : takenAtFoot(level)) {
        if (from <= foot && to >= foot)
            return {0.0f, 0.0f};
        if (to < foot)
            left = std::max(left, to);
        else
            right = std::min(right, from);
    }
    if (right - left < WATERFALL_POOL_LEAST)
        return {0.0f, 0.0f};
    return {left, right};
}

// The ground at x with the pool dug out of it (and its low bank raised).
float dig(const DugPool& pool, float x, float top) {
    if (x <= pool.left || x >= pool.right) {
        const float away = x <= pool.left ? pool.left - x : x - pool.right;
        top = std::max(top, pool.surface - away * BANK_FALL);
        return pool.terrace ? std::min(top, pool.surface + away * TERRACE_RISE) : top;
    }
    top = pool.terrace ? pool.surface : std::max(top, pool.surface);
    // Each wall has at most its share of the width, by the runs of the two.
    const float width = pool.right - pool.left, runs = pool.leftRun + pool.rightRun;
    auto wall = [&](float bank, float run) {
        const float height = pool.terrace ? pool.surface : std::max(bank, pool.surface);
        return std::clamp(run * (height - pool.floor), POOL_LEAST_WALL, width * run / runs);
    };
    const float leftWall = wall(pool.leftBank, pool.leftRun), rightWall = wall(pool.rightBank, pool.rightRun);
    float share = 1.0f;
    if (x < pool.left + leftWall)
        share = ease((x - pool.left) / leftWall);
    else if (x > pool.right - rightWall)
        share = ease((pool.right - x) / rightWall);
    return top - share * std::max(0.0f, top - pool.floor);
}

} // namespace

float profileTop(const LevelDescription& level, float x) {
    const std::vector<GroundPoint>& g = level.ground;
    if (x <= g.front().x)
        return g.front().top;
    if (x >= g.back().x)
        return g.back().top;
    size_t i = 1;
    while (g[i].x < x)
        ++i;
    const float t = (x - g[i - 1].x) / (g[i].x - g[i - 1].x);
    return g[i - 1].top + ease(t) * (g[i].top - g[i - 1].top);
}

std::vector<DugPool> poolsOf(const LevelDescription& level) {
    std::vector<DugPool> pools;
    for (size_t i = 0; i < level.things.size(); ++i) {
        DugPool pool{i, Liquid::Water, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, POOL_WALL_RUN, POOL_WALL_RUN};
        float depth = 0.0f;
        if (const Pool* liquid = std::get_if<Pool>(&level.things[i])) {
            pool.liquid = liquid->liquid;
            std::tie(pool.left, pool.right) = spanOf(liquid->x, liquid->width);
            depth = std::max(liquid->depth, AREA_LEAST_DEPTH);
            if (liquid->shelving == Shelving::Left)
                pool.leftRun = SHELF_RUN;
            else if (liquid->shelving == Shelving::Right)
                pool.rightRun = SHELF_RUN;
        } else if (const Waterfall* fall = std::get_if<Waterfall>(&level.things[i])) {
            std::tie(pool.left, pool.right) = roomAtFoot(level, fall->x + fall->run);
            if (pool.left >= pool.right)
                continue;
            depth = WATERFALL_POOL_DEPTH;
        } else {
            continue;
        }
        pool.leftBank = profileTop(level, pool.left);
        pool.rightBank = profileTop(level, pool.right);
        pool.surface = (pool.leftBank + pool.rightBank) * 0.5f;
        // Each wall needs room across for its height, or it grows too steep for a pig that
        // walks to climb out: a pool too narrow for its depth is dug only as deep as its walls
        // allow, but never shallower than the least depth. Where even that leaves the uphill
        // wall too tall for its room, the pool becomes a terrace, its walls no higher than the
        // surface.
        const float room = (pool.right - pool.left) / (pool.leftRun + pool.rightRun);
        const float highest = std::max({pool.leftBank, pool.rightBank, pool.surface});
        const float leastFloor = pool.surface - AREA_LEAST_DEPTH;
        pool.terrace = leastFloor < highest - room;
        const float roomy = (pool.terrace ? pool.surface : highest) - room;
        pool.floor = std::min(std::max(pool.surface - depth, roomy), leastFloor);
        pools.push_back(pool);
    }
    return pools;
}

bool houseAtRight(const LevelDescription& level) {
    return level.houseX > (level.ground.front().x + level.ground.back().x) * 0.5f;
}

float groundTop(const LevelDescription& level, float x) {
    if (level.ground.size() < 2)
        return 0.0f;
    float top = profileTop(level, x);
    for (const DugPool& pool : poolsOf(level))
        top = dig(pool, x, top);
    // Behind the house the hillside it backs into.
    const float behind = (x - level.houseX) * (houseAtRight(level) ? 1.0f : -1.0f) - HOUSE_BACK;
    if (behind <= 0.0f)
        return top;
    return std::max(top, profileTop(level, level.houseX) + std::min(behind * HOUSE_BACK_SLOPE, HOUSE_BACK_HEIGHT));
}

std::pair<float, float> spanAt(const LevelDescription& level, const DugPool& pool, float height) {
    const float middle = (pool.left + pool.right) * 0.5f;
    float left = middle, right = middle;
    while (left > pool.left && groundTop(level, left - SPAN_STEP) < height)
        left -= SPAN_STEP;
    while (right < pool.right && groundTop(level, right + SPAN_STEP) < height)
        right += SPAN_STEP;
    return {left, right};
}

float areaFloor(const LevelDescription& level, float x, float width) {
    const auto [from, to] = spanOf(x, width);
    float low = std::min(groundTop(level, from), groundTop(level, to));
    for (float at = from; at < to; at += GROUND_SAMPLE)
        low = std::min(low, groundTop(level, at));
    return low;
}

} // namespace levelgen
