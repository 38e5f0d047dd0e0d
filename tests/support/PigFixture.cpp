/*
 * Builds a level around one pig and runs it frame by frame without ticking the controller. Set-up
 * goes from key bindings through sounds and skins to the house, the floor and finally the pig,
 * whose construction needs the resources registered before it. Pigs and cargo are placed alike:
 * register, add to the controller's list, construct, position, then netPostReplicate.
 */
#include "PigFixture.h"

#include "engine/Qel.h"
#include "game/MyGlobal.h"
#include "game/pig/Cargo.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace gametest {

void PigLevel::SetUp() {
    SweepScene::SetUp();
    application = std::make_unique<MyGlobal>();
    global = application.get();
    HSTblock& hst = application->hst;
    // Clears all bindings first, so that only the keys set below work. Each control has two slots,
    // the primary key at twice its number and the second key right after.
    for (int& k : hst.keys)
        k = 0;
    hst.keys[2 * HSTblock::CONTROL_RIGHT] = RIGHT;
    hst.keys[2 * HSTblock::CONTROL_RIGHT + 1] = RIGHT2;
    hst.keys[2 * HSTblock::CONTROL_LEFT] = LEFT;
    hst.keys[2 * HSTblock::CONTROL_LEFT + 1] = LEFT2;
    hst.keys[2 * HSTblock::CONTROL_UP] = JUMP;
    hst.keys[2 * HSTblock::CONTROL_UP + 1] = JUMP2;
    hst.keys[2 * HSTblock::CONTROL_DOWN] = CARRY;
    hst.keys[2 * HSTblock::CONTROL_FIRE] = USE;
    hst.detail = 0;

    for (const char* name :
         {"pigJump", "pigFaint", "pigSpawn", "pigSlurp", "pigCarry", "magicHat", "umbrellaOpen", "soundLose",
          "footstepDirt", "footstepStone", "footstepWood", "footstepLeaves", "footstepSnow"})
        if (!ownSounds.count(name))
            addSound(name);
    for (const char* name : {"umbrella:0", "wingedhat:0", "editor_icons:1", "house:1", "house:2"})
        addSkin(name, 64.0f, 64.0f);
    cargoSkin = addSkin("cargo:0", 40.0f, 40.0f);
    addSkin("pig-body:0", 96.0f, 64.0f);
    for (const char* name : {"house:1", "house:2"})
        addSkin(name);
    for (const char* name : {"pig-body:1", "pig-body:2", "santaHat:0", "chefHat:0"})
        addSkin(name, 32.0f, 32.0f);
    for (const char* name : {"pig-tail", "pig-eyes", "pig-blink", "pig-mouth"})
        addFrames(name, 4);

    house = new House();
    server->registerObject(house, 0);
    controller->houseList->netAdd(house);
    // Placed before it is built, so its solid outline never stood at the pig's start.
    house->setPosition(V3(5000.0f, 0.0f, 0.0f));
    house->local_construct();

    controller->playingArea = GameController::PlayingArea{-2000.0f, 2000.0f, 2000.0f, -1000.0f};
    controller->state = GameController::STATE_PLAYING;
    floor = addHull(HullShape{V3(0.0f, 0.0f, 0.0f), {{V3(-2000.0f, 0.0f, 0.0f), V3(2000.0f, 0.0f, 0.0f)}}});
    pig = addPigAt(V3(0.0f, 0.0f, 0.0f));
}

// The scene is torn down while the application object and the frame textures still exist. The
// global pointer is cleared before its object goes, so it never points at a destroyed one.
void PigLevel::TearDown() {
    SweepScene::TearDown();
    global = nullptr;
    application.reset();
    frames.clear();
}

// The resource manager gets a plain pointer; the frames list owns the texture and keeps it until
// TearDown.
void PigLevel::addFrames(const char* name, int count) {
    frames.push_back(std::make_unique<Texture>(16, 16, 0));
    Texture* texture = frames.back().get();
    // Only the listed frames: not the whole-texture frame a new texture starts with.
    for (Skin* skin : texture->skins)
        delete skin;
    texture->skins.clear();
    for (int i = 0; i < count; ++i) {
        Skin* skin = new Skin();
        skin->width = skin->height = 16.0f;
        texture->skins.push_back(skin);
    }
    resources->addResource(name, texture);
}

// Does not set the pig member, so step() does not tick a further pig made here; a test has to do
// that itself.
Pig* PigLevel::addPigAt(V3 p) {
    Pig* result = new Pig();
    server->registerObject(result, 0);
    controller->pigList->netAdd(result);
    result->local_construct(PigVisuals::TYPE_PIG);
    // With both positions equal the point starts without any movement from an earlier frame. The
    // object itself sits at p plus the offset, so that the collision point, not the origin, lands
    // on p.
    result->physPoint.position = result->physPoint.oldPosition = p;
    result->setPosition(p + result->physPointOffset);
    result->netPostReplicate();
    return result;
}

// A given construct call replaces local_construct entirely, so it must do the whole construction
// of the item.
void PigLevel::placeCargo(Cargo* item, V3 p, const std::function<void()>& construct) {
    server->registerObject(item, 0);
    controller->cargoList->netAdd(item);
    if (construct)
        construct();
    else
        item->local_construct();
    // Checked only after construction, so a skin the item found for itself is kept.
    if (!item->pSkin)
        item->pSkin = cargoSkin;
    item->physPoint.position = item->physPoint.oldPosition = p;
    item->setPosition(p + item->physPointOffset);
    item->netPostReplicate();
}

// beforeTick sees the new frame number but still the old time. Time adds up over the calls: 20
// steps of 0.05 bring it to one second.
void PigLevel::step(const std::vector<int>& down, const std::vector<int>& downBefore, double dt) {
    setKeys(down, downBefore);
    ++engine->frameCounter;
    if (beforeTick)
        beforeTick();
    time += dt;
    pig->tick(time, dt);
}

// Counts over the whole list of played sounds, so to check a single action compare the counts
// before and after it.
int PigLevel::playedCount(const char* name) const {
    int n = 0;
    for (const PlayedSound& s : playedSounds)
        n += s.name == name ? 1 : 0;
    return n;
}

} // namespace gametest
