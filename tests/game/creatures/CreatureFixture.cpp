#include "CreatureFixture.h"

#include <memory>
#include <string>

#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierSegment.h"
#include "game/geometry/BezierVertex.h"
#include "game/world/GameController.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace gametest {

void CreatureLevel::SetUp() {
    PigLevel::SetUp();
    for (const char* name :
         {"appleBounce", "appleBig", "appleBite", "appleBiteBig", "appleWorm", "appleMud", "appleAcid", "appleCollect",
          "appleBasket", "appleSquish", "beeBuzz", "snailWalk", "hedgehogSqueak", "wormDie", "frogIdle", "frogAlert",
          "frogAttack", "frogDigest", "fishIdle"})
        addSound(name);
    for (int i = 0; i < 8; ++i)
        addSkin("apple:" + std::to_string(i), 32.0f, 32.0f);
    addSkin("glint:0");
    addSizedFrames("bear", 6, 128.0f, 96.0f);
    addSizedFrames("bee", 3, 32.0f, 32.0f);
    addSizedFrames("hedgy", 3, 48.0f, 48.0f);
    addSizedFrames("snail", 4, 48.0f, 32.0f);
    addSizedFrames("worm", 4, 32.0f, 16.0f);
    addSizedFrames("frog", 9, 48.0f, 48.0f);
    for (const char* name : {"horseIdle", "horseAlert", "horseDigest", "rabbitAppear"})
        addSound(name);
    addSizedFrames("horse-body", 1, 160.0f, 112.0f);
    addSizedFrames("horse-head", 3, 64.0f, 64.0f);
    addSizedFrames("horse-lick", 2, 32.0f, 32.0f);
    addSizedFrames("rabbit", 4, 48.0f, 48.0f);
    addSizedFrames("fishA", 4, 64.0f, 32.0f);
    addSizedFrames("fishB", 4, 64.0f, 32.0f);
    addSizedFrames("butterfly", 3, 32.0f, 32.0f);
    addSkin("details1:6", 32.0f, 32.0f);
}

// The skins carry the size asked for, whatever the 16 x 16 texture measures: the bear's frames are
// 128 x 96. The frames member owns the texture, while the resources are given a plain pointer to
// it.
void CreatureLevel::addSizedFrames(const char* name, int count, float width, float height) {
    frames.push_back(std::make_unique<Texture>(16, 16, 0));
    Texture* texture = frames.back().get();
    // Only the frames asked for: the whole-texture skin it starts with goes.
    for (Skin* skin : texture->skins)
        delete skin;
    texture->skins.clear();
    for (int i = 0; i < count; ++i) {
        Skin* skin = new Skin();
        skin->width = width;
        skin->height = height;
        texture->skins.push_back(skin);
    }
    resources->addResource(name, texture);
}

BezierPath* CreatureLevel::straightPath(V3 from, V3 to) {
    // Tangents of a third of the chord: the path is travelled at an even speed.
    BezierPath* path = new BezierPath();
    BezierVertex* a = new BezierVertex();
    BezierVertex* b = new BezierVertex();
    const V3 chord = to - from;
    // Vertices are relative to the path's position, so the first is zero and the second is the
    // chord; the path itself is put at the start point below.
    a->vertex = V3(0.0f, 0.0f, 0.0f);
    b->vertex = chord;
    a->tangent = b->tangent = chord * (1.0f / 3.0f);
    path->vertices.addLast(a);
    path->vertices.addLast(b);
    BezierSegment* segment = new BezierSegment();
    segment->pPath = path;
    segment->v1.set(a);
    segment->v2.set(b);
    path->segments.addLast(segment);
    // The length is worked out only once the path and both vertices are set, and as the sole
    // segment's it is also the total.
    segment->updateLength();
    path->totalLength = segment->length;
    path->position = from;
    controller->objectList->addLast(path);
    return path;
}

void CreatureLevel::place(A99Object* object) {
    server->registerObject(object, 0);
    controller->objectList->netAdd(object);
    object->local_construct();
    object->netPostReplicate();
}

// The apple's skin is 32 high, so p is lowered by half of that: (100, 50) is passed on as (100,
// 34). The resting flag is set after creation and so overrides what create left in it.
Apple* CreatureLevel::appleAt(V3 p, bool loose) {
    Apple* apple = Apple::create(p - V3(0.0f, 16.0f, 0.0f), false);
    apple->bResting = !loose;
    return apple;
}

// One call is one frame for all listed objects: they are ticked in list order with the same time
// and frame number. An object left out stands still, though the clock moves on.
void CreatureLevel::tickAll(const std::vector<QelBase*>& objects, double dt) {
    ++engine->frameCounter;
    time += dt;
    for (QelBase* object : objects)
        object->tick(time, dt);
}

} // namespace gametest
