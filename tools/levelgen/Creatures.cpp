// The level's creatures: walkers on the ground, bees and butterflies in the air, fish in the
// water, and the frogs, rabbits, horses and chickens that keep their place.
#include <algorithm>
#include <cmath>
#include <string>

#include "ThingFamilies.h"
#include "game/creatures/Bear.h"
#include "game/creatures/Bee.h"
#include "game/creatures/Butterfly.h"
#include "game/creatures/ChickenCameo.h"
#include "game/creatures/FishA.h"
#include "game/creatures/Frog.h"
#include "game/creatures/Hedgehog.h"
#include "game/creatures/Horse.h"
#include "game/creatures/Rabbit.h"
#include "game/creatures/Snail.h"
#include "game/creatures/Worm.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/TerrainDeco.h"
#include "render/Skin.h"

namespace levelgen {

namespace {

// A walker goes at most at its top speed along its path, slower on a short one (a share of the
// path each second, a path this long at least), and waits at each end.
constexpr float WALKER_SPEED = 0.2f;
constexpr float WALKER_PACE = 60.0f;
constexpr double WALKER_WAIT = 1.0;
// The room a fish keeps from the banks beyond its own length.
constexpr float FISH_CLEARANCE = 4.0f;
// A flower's picture stands with its centre this far above the ground, and a butterfly resting
// on its head has its centre this far above the flower's centre; its arc rises at least this
// high over either flower.
constexpr float FLOWER_HALF_WIDTH = 4.0f;
constexpr float FLOWER_LIFT = 16.0f;
constexpr float BUTTERFLY_ON_FLOWER = 11.0f;
constexpr float BUTTERFLY_LEAST_ARC = 40.0f;
// The frog's, the rabbit's mound's, the horse's and the chicken's pictures: their half widths
// (the horse's, half the distance between its front and hind hooves) and their lift over the
// ground (the chicken's centre lies low, its lower part in the ground).
constexpr float FROG_HALF_WIDTH = 16.0f;
constexpr float FROG_LIFT = 24.0f;
constexpr float RABBIT_HALF_WIDTH = 20.0f;
constexpr float HORSE_HALF_STANCE = 46.0f;
constexpr float HORSE_LIFT = 56.0f;
constexpr float CHICKEN_HALF_WIDTH = 10.0f;
constexpr float CHICKEN_LIFT = 8.0f;
// A rabbit stays in its hole and out of it this long; the rabbits of a level come out by turns.
constexpr double RABBIT_IN = 2.5;
constexpr double RABBIT_OUT = 2.0;
constexpr double RABBIT_TURN = 0.5;
constexpr size_t RABBIT_TURNS = 4;

float walkerSpeed(float run) { return std::min(WALKER_SPEED, WALKER_PACE / std::max(std::fabs(run), WALKER_PACE)); }

// A walker on a path of its own from (x, y) by (run, rise); on the ground it follows the
// terrain's surface.
template <class T>
T* walker(ThingMaker& maker, float x, float y, float run, float rise, bool onGround) {
    BezierPath* path = maker.add<BezierPath>();
    maker.shapePath(path, x, y, run, onGround ? 0.0f : rise);
    T* creature = maker.add<T>();
    creature->pPath.set(path);
    if (onGround)
        creature->pTerrain.set(maker.terrain);
    creature->pathSpeed = walkerSpeed(run);
    creature->endpointDelay = WALKER_WAIT;
    place(creature, x, y);
    maker.reach(y + (onGround ? 0.0f : std::max(rise, 0.0f)));
    return creature;
}

template <class T>
T* onGround(ThingMaker& maker, float x, float run) {
    return walker<T>(maker, x, maker.ground(x), run, 0.0f, true);
}

} // namespace

A99Object* make(const Snail& snail, ThingMaker& maker) { return onGround<::Snail>(maker, snail.x, snail.run); }

A99Object* make(const Hedgehog& hedgehog, ThingMaker& maker) {
    return onGround<::Hedgehog>(maker, hedgehog.x, hedgehog.run);
}

A99Object* make(const Worm& worm, ThingMaker& maker) { return onGround<::Worm>(maker, worm.x, worm.run); }

A99Object* make(const Bear& bear, ThingMaker& maker) { return onGround<::Bear>(maker, bear.x, bear.run); }

A99Object* make(const Bee& bee, ThingMaker& maker) {
    return walker<::Bee>(maker, bee.x, maker.ground(bee.x) + bee.above, bee.run, bee.rise, false);
}

// A fish swims in the middle of the depth of the water its path starts in, along as much of its
// path as keeps its whole body in the water (the banks close in below the surface), drawn behind
// the water's body.
A99Object* make(const Fish& fish, ThingMaker& maker) {
    const DugPool* home = nullptr;
    for (const DugPool& pool : maker.pools)
        if (pool.liquid == Liquid::Water && fish.x >= pool.left && fish.x <= pool.right)
            home = &pool;
    if (!home) {
        maker.error = "a fish at " + std::to_string(static_cast<int>(fish.x)) + " lies out of water";
        return nullptr;
    }
    const Skin* look = skinNamed("fishA:0");
    const float halfLength = look->width * 0.5f + FISH_CLEARANCE, halfHeight = look->height * 0.5f;
    const float swimHeight = (home->surface + home->floor) * 0.5f;
    // Where its belly clears the ground, half its length in from either side.
    const auto [left, right] = spanAt(maker.level, *home, swimHeight - halfHeight);
    const float margin = std::min(halfLength, (right - left) * 0.5f);
    const float from = std::clamp(fish.x, left + margin, right - margin);
    const float to = std::clamp(fish.x + fish.run, left + margin, right - margin);
    FishA* swimmer =
        walker<FishA>(maker, std::min(from, to), swimHeight, std::max(std::fabs(to - from), 1.0f), 0.0f, false);
    if (A99Object* body = maker.poolBodies[home->thing])
        swimmer->placeProxyBefore(body);
    return swimmer;
}

// A butterfly rests on a flower at either end of its way and flies between them in an arc up to
// the height asked; it settles only on the far flower.
A99Object* make(const Butterfly& butterfly, ThingMaker& maker) {
    A99Object* flowers[2];
    float rests[2];
    for (int i = 0; i < 2; ++i) {
        const float x = butterfly.x + (i ? butterfly.run : 0.0f);
        flowers[i] = maker.picture(i ? "flowers1:2" : "flowers1:0", x, 0.0f, 1.0f, 1.0f);
        maker.standUpright(flowers[i], x, FLOWER_HALF_WIDTH, FLOWER_LIFT);
        rests[i] = flowers[i]->position.y + BUTTERFLY_ON_FLOWER;
    }
    BezierPath* path = maker.add<BezierPath>();
    place(path, butterfly.x, rests[0]);
    const float y = maker.ground(butterfly.x) + butterfly.above;
    const float top =
        std::max({y + std::max(butterfly.rise, 0.0f), rests[0] + BUTTERFLY_LEAST_ARC, rests[1] + BUTTERFLY_LEAST_ARC});
    maker.reshape(path, {V3(0.0f, 0.0f, 0.0f), V3(butterfly.run * 0.5f, top - rests[0], 0.0f),
                         V3(butterfly.run, rests[1] - rests[0], 0.0f)});
    ::Butterfly* flyer = maker.add<::Butterfly>();
    flyer->pPath.set(path);
    flyer->pathSpeed = walkerSpeed(butterfly.run);
    flyer->pNeededForSittingOn.set(flowers[1]);
    place(flyer, butterfly.x, rests[0]);
    maker.reach(top);
    return flyer;
}

// A frog watches to the right; one facing left is mirrored.
A99Object* make(const Frog& frog, ThingMaker& maker) {
    ::Frog* made = maker.add<::Frog>();
    maker.standOnSlope(made, frog.x, FROG_HALF_WIDTH, FROG_LIFT);
    if (frog.facesLeft) {
        made->setScale(V3(-1.0f, 1.0f, 1.0f));
        made->onEdited();
    }
    maker.reach(maker.ground(frog.x));
    return made;
}

// The mound stands on the ground; the rabbit, hidden below it, is drawn behind the ground.
A99Object* make(const Rabbit& rabbit, ThingMaker& maker) {
    ::Rabbit* made = maker.add<::Rabbit>();
    made->inTime = RABBIT_IN;
    made->outTime = RABBIT_OUT;
    made->initialDelay = RABBIT_TURN * static_cast<double>(maker.index % RABBIT_TURNS);
    maker.standOnSlope(made, rabbit.x, RABBIT_HALF_WIDTH, 0.0f);
    made->placeProxyBefore(maker.earthStrip());
    maker.reach(maker.ground(rabbit.x));
    return made;
}

A99Object* make(const Horse& horse, ThingMaker& maker) {
    ::Horse* made = maker.add<::Horse>();
    maker.standOnSlope(made, horse.x, HORSE_HALF_STANCE, HORSE_LIFT);
    maker.reach(maker.ground(horse.x));
    return made;
}

// It peeks out of the ground and ducks back into it, drawn behind the ground's edge.
A99Object* make(const Chicken& chicken, ThingMaker& maker) {
    ChickenCameo* made = maker.add<ChickenCameo>();
    maker.standOnSlope(made, chicken.x, CHICKEN_HALF_WIDTH, CHICKEN_LIFT);
    made->placeProxyBefore(maker.earthStrip());
    maker.reach(maker.ground(chicken.x));
    return made;
}

} // namespace levelgen
