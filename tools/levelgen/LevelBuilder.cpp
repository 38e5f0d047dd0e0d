#include "LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/V3.h"
#include "game/geometry/Terrain.h"
#include "game/pig/Apple.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "object/BasicLink.h"

namespace levelgen {

namespace {

// Room kept clear around the house for the pig's way in, and the pig's and an apple's radius.
constexpr float HOUSE_HALF_WIDTH = 180.0f;
constexpr float APPLE_CLEARANCE = 60.0f;
// How high the pig and the house are set above the ground (their collision point and outline
// rest there).
constexpr float PIG_ABOVE = 45.0f;
constexpr float HOUSE_ABOVE = 35.0f;
constexpr float APPLE_ABOVE = 30.0f;
// The room above the highest ground and below the lowest in the playing area.
constexpr float ROOM_ABOVE = 900.0f;
constexpr float ROOM_BELOW = 300.0f;
// The bottom line of the ground lies this far below the lowest top.
constexpr float GROUND_DEPTH = 400.0f;

Terrain* findTerrain(GameController* controller) {
    for (BasicLink* node = controller->objectList->firstChild; node; node = node->next)
        if (Terrain* terrain = dynamic_cast<Terrain*>(static_cast<QelBase*>(node)))
            return terrain;
    return nullptr;
}

std::vector<A99Object*> childrenOf(QelBase* list) {
    std::vector<A99Object*> result;
    for (BasicLink* node = list->firstChild; node; node = node->next)
        result.push_back(static_cast<A99Object*>(static_cast<QelBase*>(node)));
    return result;
}

void place(A99Object* object, float x, float y) {
    object->setPosition(V3(x, y, object->position.z));
    // As the editor's move: an object that keeps a physics point moves it along.
    object->onEdited();
}

} // namespace

float groundTop(const LevelDescription& level, float x) {
    const std::vector<GroundPoint>& g = level.ground;
    if (x <= g.front().x)
        return g.front().top;
    if (x >= g.back().x)
        return g.back().top;
    size_t i = 1;
    while (g[i].x < x)
        ++i;
    const float t = (x - g[i - 1].x) / (g[i].x - g[i - 1].x);
    // Eased, so the ground has no corners at the points.
    const float s = 0.5f - 0.5f * std::cos(t * 3.14159265f);
    return g[i - 1].top + s * (g[i].top - g[i - 1].top);
}

bool buildLevel(const LevelDescription& level, GameController* controller, std::string& error) {
    if (level.ground.size() < 2) {
        error = "the ground needs two points at least";
        return false;
    }
    const float left = level.ground.front().x;
    const float right = level.ground.back().x;
    auto inside = [&](float x, const char* what, float margin = APPLE_CLEARANCE) {
        if (x - margin < left || x + margin > right) {
            error = std::string(what) + " lies outside the ground";
            return false;
        }
        return true;
    };
    if (!inside(level.pigX, "the pig") || !inside(level.houseX, "the house", HOUSE_HALF_WIDTH))
        return false;
    if (std::fabs(level.pigX - level.houseX) < HOUSE_HALF_WIDTH + APPLE_CLEARANCE) {
        error = "the pig starts at the house";
        return false;
    }
    for (float x : level.apples) {
        if (!inside(x, "an apple"))
            return false;
        if (std::fabs(x - level.houseX) < HOUSE_HALF_WIDTH + APPLE_CLEARANCE ||
            std::fabs(x - level.pigX) < APPLE_CLEARANCE) {
            error = "an apple lies at the house or the pig";
            return false;
        }
    }
    const int apples = static_cast<int>(level.apples.size());
    if (level.bonus ? level.applesNeeded != 0 : (level.applesNeeded < 1 || level.applesNeeded > apples)) {
        error = "the apples asked for do not match the apples there";
        return false;
    }

    Terrain* terrain = findTerrain(controller);
    A99Object* pig = controller->findPig();
    A99Object* house = controller->findHouse();
    std::vector<A99Object*> defaultApples = childrenOf(controller->appleList);
    if (!terrain || !pig || !house) {
        error = "the new level lacks its terrain, pig or house";
        return false;
    }

    // The ground.
    float lowest = level.ground.front().top;
    float highest = lowest;
    for (const GroundPoint& p : level.ground) {
        lowest = std::min(lowest, p.top);
        highest = std::max(highest, p.top);
    }
    for (int32_t i = 0; i < terrain->segments; ++i) {
        const float x = terrain->sampleX(i) + terrain->position.x;
        terrain->setHeight(i, groundTop(level, x), lowest - GROUND_DEPTH);
    }
    terrain->onEdited();

    place(pig, level.pigX, groundTop(level, level.pigX) + PIG_ABOVE);
    place(house, level.houseX, groundTop(level, level.houseX) + HOUSE_ABOVE);
    // The new level's own apple becomes the first; a bonus level has none.
    for (size_t i = 0; i < defaultApples.size(); ++i) {
        if (i < level.apples.size())
            place(defaultApples[i], level.apples[i], groundTop(level, level.apples[i]) + APPLE_ABOVE);
        else
            defaultApples[i]->deleteMe();
    }
    for (size_t i = defaultApples.size(); i < level.apples.size(); ++i) {
        const float x = level.apples[i];
        Apple::create(V3(x, groundTop(level, x) + APPLE_ABOVE, 0.0f), false);
    }

    controller->playingArea = {left, highest + ROOM_ABOVE, right, lowest - ROOM_BELOW};
    controller->applesNeeded = level.applesNeeded;
    controller->bBonusLevel = level.bonus;
    controller->parTime = level.parTime;
    controller->season = static_cast<GameController::SeasonEnum>(level.season);
    controller->weatherIntensity = level.weather;
    return true;
}

} // namespace levelgen
