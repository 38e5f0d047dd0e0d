/*
 * Builds a level with the skins and sounds that baskets, the compass, apples and danger areas use,
 * and ticks chosen items without the rest of the world. SetUp loads them before a test adds its
 * objects, and the helpers then work on the same server, controller and clock as the pig's level.
 */
#include "CargoFixture.h"

#include <string>

#include "engine/Qel.h"
#include "game/mechanisms/DangerArea.h"
#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/pig/Cargo.h"
#include "game/world/GameController.h"

namespace gametest {

void CargoLevel::SetUp() {
    PigLevel::SetUp();
    for (const char* name : {"basketA", "basketB", "basketC", "basketD"})
        for (int frame = 0; frame < 2; ++frame)
            addSkin(std::string(name) + ":" + std::to_string(frame), 64.0f, 48.0f);
    for (int frame = 0; frame < 6; ++frame)
        addSkin("compass:" + std::to_string(frame), 48.0f, 48.0f);
    for (int frame = 0; frame < 8; ++frame)
        addSkin("apple:" + std::to_string(frame), 24.0f, 24.0f);
    // Round areas have a radius of half the skin's width in the world: 100.
    addSkin("editor_areas:0", 2.0f * AREA_RADIUS, 2.0f * AREA_RADIUS);
    addSkin("editor_areas:1", 2.0f * AREA_RADIUS, 2.0f * AREA_RADIUS);
    for (const char* name :
         {"appleBounce", "appleBig", "appleBite", "appleWorm", "appleMud", "appleAcid", "appleCollect", "appleBasket"})
        addSound(name);
}

Apple* CargoLevel::addApple(V3 p) {
    Apple* apple = Apple::create(p, false);
    // The collision point is set back by its offset, so that p is the apple's position and not its
    // point. Equal old and new points leave no movement behind.
    apple->physPoint.position = apple->physPoint.oldPosition = p - apple->physPointOffset;
    apple->position = p;
    apple->updateVisuals();
    return apple;
}

DangerArea* CargoLevel::addArea(V3 p, int type) {
    DangerArea* area = new DangerArea();
    server->registerObject(area, 0);
    controller->dangerAreaList->netAdd(area);
    area->local_construct();
    area->setPosition(p);
    // The type is cast unchecked: a caller whose table uses -1 for no area has to leave the call
    // out.
    area->areaType = static_cast<DangerArea::TypeEnum>(type);
    area->netPostReplicate();
    return area;
}

void CargoLevel::tickItems(const std::vector<Cargo*>& items, int frames, const std::vector<Apple*>& apples) {
    for (int i = 0; i < frames; ++i) {
        ++engine->frameCounter;
        time += ITEM_DT;
        for (Cargo* item : items)
            if (!item->pendingDelete)
                item->tick(time, ITEM_DT);
        // Apples tick after the items, so one that a basket takes in this frame ticks already in
        // its slot.
        for (Apple* apple : apples)
            if (!apple->pendingDelete)
                apple->tick(time, ITEM_DT);
    }
}

std::vector<Apple*> CargoLevel::liveApples() {
    std::vector<Apple*> result;
    for (QelBase* object : children(controller->appleList))
        result.push_back(static_cast<Apple*>(object));
    return result;
}

} // namespace gametest
