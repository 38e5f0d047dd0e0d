/*
 * Builds and takes down the small level the house tests run in, and gives them helpers to place
 * piglets and read back messages, sounds and smoke. SetUp loads skins, textures and sounds before
 * it makes the house, and the fixture owns the textures that the resource manager only points to.
 * The helpers that read look at the level's own lists, so they show what the frames run so far
 * have left there.
 */
#include "HouseFixture.h"

#include "fx/EffectPuffSmoke.h"
#include "game/MyGlobal.h"
#include "game/geometry/Hull.h"
#include "game/pig/House.h"
#include "game/pig/Piglet.h"
#include "game/screens/ContextHUD.h"
#include "render/Texture.h"

namespace pigtest {

void HouseLevel::SetUp() {
    HeadlessLevel::SetUp();
    application = std::make_unique<MyGlobal>();
    global = application.get();
    // Smoke depends on this setting: with detail 0 the house makes none.
    application->hst.detail = 1;
    for (const char* name : {"editor_icons:1", "house:0", "house:1", "house:2", "house-roofsnow:0",
                             "house-xmaslights:0", "house-xmaslights:1", "house-xmaslights:2", "house-xmaslights:3",
                             "piglets:0", "piglets:1", "piglets:2", "piglets:3", "pig-body:2"})
        addSkin(name);
    for (const char* name : {"pig-tail", "pig-eyes", "pig-blink"}) {
        textures.push_back(std::make_unique<Texture>(16, 16, 0));
        resources->addResource(name, textures.back().get());
    }
    for (const char* name : {"doorOpen", "doorClose", "pigletJump"})
        addSound(name);
    textures.push_back(std::make_unique<Texture>(16, 16, 0));
    resources->addResource("smoke", textures.back().get());

    // At 500 the pig starts well outside the house's circle of 70, so no visit has begun when a
    // test starts.
    pig = addPig(V3(500.0f, 0.0f, 0.0f));
    addFloor(-2000.0f, 2000.0f, -40.0f);
    house = new House();
    server->registerObject(house, 0);
    controller->houseList->netAdd(house);
    house->construct();
    house->netCallNetPostReplicate();
}

void HouseLevel::TearDown() {
    // The level goes first, while the textures and the application it uses still exist. The global
    // pointer is cleared before its object is freed.
    HeadlessLevel::TearDown();
    global = nullptr;
    application.reset();
    textures.clear();
}

Piglet* HouseLevel::addPiglet(int type, V3 pointAt) {
    Piglet* piglet = new Piglet();
    server->registerObject(piglet, 0);
    controller->pigletList->netAdd(piglet);
    piglet->local_construct(type);
    place(piglet, pointAt);
    return piglet;
}

void HouseLevel::place(Piglet* piglet, V3 pointAt) {
    piglet->physPoint.position = pointAt;
    // Old and new position are set alike so that the jump does not count as movement. Clearing the
    // ground segment puts the piglet in the air until it lands again.
    piglet->physPoint.oldPosition = pointAt;
    piglet->setGroundSegment(nullptr);
    piglet->setPosition(pointAt + piglet->physPointOffset);
}

A99Object* HouseLevel::addFloor(float left, float right, float y) {
    A99Object* floor = addObject();
    floor->local_createHull();
    floor->pHull->addVertex(left, y, 0.0f, true);
    floor->pHull->addVertex(right, y, 0.0f, true);
    return floor;
}

std::string HouseLevel::message(int messenger) {
    return static_cast<ContextHUD*>(controller->contextHUD)->getMessenger(messenger)->getShownText().c_str();
}

std::vector<std::string> HouseLevel::soundNames() const {
    std::vector<std::string> names;
    for (const PlayedSound& s : playedSounds)
        names.push_back(s.name);
    return names;
}

int HouseLevel::smokePuffs() const {
    int n = 0;
    for (QelBase* effect : children(controller->bgEffectsList))
        if (dynamic_cast<EffectPuffSmoke*>(effect))
            ++n;
    return n;
}

} // namespace pigtest
