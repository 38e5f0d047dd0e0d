#include "LevelBuilder.h"

#include <algorithm>
#include <vector>

#include "ThingMaker.h"
#include "engine/V3.h"
#include "game/editor/NewLevelContents.h"
#include "game/geometry/Terrain.h"
#include "game/pig/Apple.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "object/BasicLink.h"

namespace levelgen {

namespace {

// How high the pig is set above the ground (its collision point rests there; the house's is
// HOUSE_ABOVE).
constexpr float PIG_ABOVE = 45.0f;
// An apple on the ground rests a hair above the description's ground line, which the terrain's
// samples follow only to within a fraction of a unit.
constexpr float APPLE_ABOVE = 1.0f;
// The room above the highest ground and below the lowest in the playing area.
constexpr float ROOM_ABOVE = 900.0f;
constexpr float ROOM_BELOW = 300.0f;
// Room kept between the highest thing and the playing area's top.
constexpr float ROOM_OVER_THINGS = 300.0f;
// The bottom line of the ground lies this far below the lowest top at least.
constexpr float GROUND_DEPTH = 400.0f;
// How far the playing area reaches below the origin at least, and the ground below the area.
constexpr float ORIGIN_MARGIN = 100.0f;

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

} // namespace

bool buildLevel(const LevelDescription& level, GameController* controller, std::string& error) {
    if (level.ground.size() < 2) {
        error = "the ground needs two points at least";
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
    // The playing area reaches below the origin, where the terrain and the backdrop stand, and
    // the ground's bottom line lies below the area, so no camera kept in it sees under the ground.
    const float bottom = std::min(lowest - ROOM_BELOW, -ORIGIN_MARGIN);
    const float groundBottom = std::min(lowest - GROUND_DEPTH, bottom - ORIGIN_MARGIN);
    for (int32_t i = 0; i < terrain->segments; ++i) {
        const float x = terrain->sampleX(i) + terrain->position.x;
        terrain->setHeight(i, groundTop(level, x), groundBottom);
    }
    terrain->onEdited();

    place(pig, level.pigX, groundTop(level, level.pigX) + PIG_ABOVE);
    place(house, level.houseX, groundTop(level, level.houseX) + HOUSE_ABOVE);
    // The new level's own apple becomes the first; a bonus level has none. Apples on the ground
    // rest with their collision point on it: one left hanging drops when the pig touches it, and
    // a pig at full speed is past it before it lands, so it could never be kicked on the run.
    for (size_t i = 0; i < defaultApples.size(); ++i) {
        if (i < level.apples.size()) {
            ::Apple* apple = static_cast<::Apple*>(defaultApples[i]);
            place(apple, level.apples[i], groundTop(level, level.apples[i]) + APPLE_ABOVE + apple->physPointOffset.y);
        } else {
            defaultApples[i]->deleteMe();
        }
    }
    for (size_t i = defaultApples.size(); i < level.apples.size(); ++i) {
        const float x = level.apples[i];
        ::Apple::create(V3(x, groundTop(level, x) + APPLE_ABOVE, 0.0f), false);
    }

    ThingMaker maker(level, controller, terrain);
    maker.makePools();
    for (size_t i = 0; i < level.things.size(); ++i)
        if (!maker.make(i)) {
            error = maker.error;
            return false;
        }
    if (!maker.connectSwitches()) {
        error = maker.error;
        return false;
    }

    controller->playingArea = {level.ground.front().x, std::max(highest + ROOM_ABOVE, maker.highest + ROOM_OVER_THINGS),
                               level.ground.back().x, bottom};
    controller->applesNeeded = level.applesNeeded;
    controller->bBonusLevel = level.bonus;
    controller->parTime = level.parTime;
    controller->season = static_cast<GameController::SeasonEnum>(level.season);
    controller->weatherIntensity = level.weather;
    NewLevelContents::dressGround(controller);
    return true;
}

} // namespace levelgen
