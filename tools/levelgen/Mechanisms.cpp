// The level's mechanisms: switches and what they work (platforms, rotating planks, drawbridges,
// charges among crates), seesaws, springboards, telescopes, geysers and waterfalls.
#include <algorithm>
#include <cmath>

#include "ThingFamilies.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierVertex.h"
#include "game/geometry/TerrainDeco.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/mechanisms/Explodable.h"
#include "game/mechanisms/ExplodableCenter.h"
#include "game/mechanisms/Geyser.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/Rotator.h"
#include "game/mechanisms/Seesaw.h"
#include "game/mechanisms/Springboard.h"
#include "game/mechanisms/Switch.h"
#include "game/mechanisms/Telescope.h"
#include "game/mechanisms/Waterfall.h"
#include "game/world/GameController.h"
#include "render/Skin.h"

namespace levelgen {

namespace {

// A switch's circle, and its picture's half width and lift over its foot.
constexpr float SWITCH_RADIUS = 60.0f;
constexpr float SWITCH_HALF_WIDTH = 18.0f;
constexpr float SWITCH_LIFT = 24.0f;
// The moving platform's slab: its top rests where a crate's top would, 32 above the start of
// its way, and its hull is the slab. It travels at its speed, easing in and out, and waits at
// each end.
constexpr float PLATFORM_LIFT = 20.0f;
constexpr float PLATFORM_HALF_HEIGHT = 12.0f;
constexpr float PLATFORM_SPEED = 0.1f;
constexpr double PLATFORM_WAIT = 1.5;
// The rail runs this far past either end of the platform's way.
constexpr float RAIL_OVERRUN = 24.0f;
// A plank is at least this wide; its hull is this half as thick. A rotating plank turns at its
// speed, easing in and out, and waits at each end of its turn.
constexpr float PLANK_LEAST_WIDTH = 128.0f;
constexpr float PLANK_HALF_THICK = 8.0f;
constexpr float PLANK_PICTURE_WIDTH = 64.0f;
constexpr float ROTATOR_SPEED = 0.25f;
constexpr double ROTATOR_WAIT = 1.0;
// The pictures of the posts under the pivots: how far the pivot lies above the frame's centre
// and above the frame's foot, and the most a post's picture is widened as it is stretched.
constexpr float ROTATOR_BEARING_DROP = 54.0f;
constexpr float ROTATOR_BEARING_TO_FOOT = 118.0f;
constexpr float SEESAW_APEX_DROP = 24.0f;
constexpr float SEESAW_APEX_TO_FEET = 56.0f;
constexpr float POST_MOST_WIDENED = 1.6f;
// A seesaw's pivot stands at least this high, and leaves this much room under the ends of its
// plank at its steepest tilt (the seesaw's own default limit).
constexpr float SEESAW_LEAST_PIVOT = 30.0f;
constexpr float SEESAW_CLEARANCE = 12.0f;
constexpr float SEESAW_TILT = 0.3926991f;
// A springboard's, a telescope's and a geyser's pictures: half width and lift over the foot.
constexpr float SPRINGBOARD_HALF_WIDTH = 28.0f;
constexpr float SPRINGBOARD_LIFT = 16.0f;
constexpr float TELESCOPE_HALF_WIDTH = 20.0f;
constexpr float TELESCOPE_LIFT = 32.0f;
constexpr float TELESCOPE_RADIUS = 60.0f;
constexpr float GEYSER_HALF_WIDTH = 20.0f;
constexpr float GEYSER_LIFT = 20.0f;
// A geyser throws at least this high, resting and erupting in turns.
constexpr float GEYSER_LEAST_HEIGHT = 150.0f;
constexpr double GEYSER_IDLE = 3.0;
constexpr double GEYSER_ERUPT = 1.5;
constexpr int WATERFALL_PARTICLES = 60;
// A waterfall's stream: how far under its pool's surface it ends, how wide its band is at its lip
// and at its foot, and the size of the drops it is made of (the splash picture is 64 units
// square; a drop is twice as long along the stream as it is across). It leaves its lip level and
// falls in an arc whose tangents reach this share of its run and drop, drifting this share of its
// run as it enters the pool.
constexpr float WATERFALL_PLUNGE = 16.0f;
constexpr float WATERFALL_START_WIDTH = 14.0f;
constexpr float WATERFALL_END_WIDTH = 32.0f;
constexpr float WATERFALL_PARTICLE_SCALE = 0.6f;
constexpr float WATERFALL_LEAP = 0.55f;
constexpr float WATERFALL_DRIFT = 0.1f;
// The drawbridge's deck reaches this far either side of its hinge; lowered, the ends of its
// walking surface lie this far into the ground, so that the ground rises over the deck before
// its end and whatever rolls or walks off the deck lands on the ground, never in the gap under
// the deck's end. It rests no steeper than this.
constexpr float DRAWBRIDGE_HALF_DECK = 180.0f;
constexpr float DRAWBRIDGE_SINK = 4.0f;
constexpr float MECHANISM_STEEPEST_REST = 0.35f;
// A charge: three crates around it (two on the ground this far apart, one on top), their half
// size, the charge's picture and how far it blows.
constexpr float CHARGE_CRATE_SPACING = 48.0f;
constexpr float CHARGE_CRATE_HALF = 32.0f;
constexpr float CHARGE_HALF_WIDTH = 12.0f;
constexpr float CHARGE_LIFT = 24.0f;
constexpr float CHARGE_RADIUS = 250.0f;

// A switch worked with Use, or one that works itself once.
A99Object* makeSwitch(ThingMaker& maker, float x, bool automatic) {
    Switch* lever = maker.add<Switch>();
    lever->triggerRadius = SWITCH_RADIUS;
    if (automatic) {
        // Working itself, it works once: a second pass would undo what the first did.
        lever->bAutomatic = lever->bInvisible = lever->bOnceOnly = true;
    }
    lever->bShowTarget = true;
    maker.standUpright(lever, x, SWITCH_HALF_WIDTH, SWITCH_LIFT);
    lever->updateSkin();
    maker.reach(maker.ground(x));
    return lever;
}

// A beam as wide as asked turning about (x, y): the picture stretched, its top a walkable line.
void plank(ThingMaker& maker, A99Object* object, const char* frame, float x, float y, float width) {
    object->set(skinNamed(frame), nullptr, nullptr, nullptr);
    place(object, x, y);
    const float wide = std::max(width, PLANK_LEAST_WIDTH);
    const float skinWidth = object->pSkin ? object->pSkin->width : PLANK_PICTURE_WIDTH;
    object->setScale(V3(wide / skinWidth, 1.0f, 1.0f));
    object->onEdited();
    maker.box(object, skinWidth * 0.5f, PLANK_HALF_THICK);
}

// The post that holds a pivot at (x, top) up from the ground: its picture, whose pivot lies
// drop above its centre and toFoot above its foot, stretched to reach down to the lower of
// the ground under its two edges.
void post(ThingMaker& maker, const char* frame, float x, float top, float drop, float toFoot) {
    Skin* skin = skinNamed(frame);
    const float half = skin->width * 0.5f;
    const float foot = std::min(maker.ground(x - half), maker.ground(x + half));
    const float sy = (top - foot) / toFoot;
    if (sy <= 0.0f)
        return;
    maker.picture(frame, x, top - drop * sy, std::clamp(sy, 1.0f, POST_MOST_WIDENED), sy);
}

// The rail a platform runs along, from (x, y) by (run, rise), drawn behind the platform and
// behind the pig that rides it.
void rail(ThingMaker& maker, float x, float y, float run, float rise) {
    const float length = std::hypot(run, rise) + 2.0f * RAIL_OVERRUN;
    const float width = skinNamed("platform:1")->width;
    maker.picture("platform:1", x + run * 0.5f, y + rise * 0.5f, length / width, 1.0f, std::atan2(rise, run))
        ->placeProxyBefore(maker.controller->findPig());
}

} // namespace

A99Object* make(const Lever& lever, ThingMaker& maker) { return makeSwitch(maker, lever.x, false); }

A99Object* make(const Trigger& trigger, ThingMaker& maker) { return makeSwitch(maker, trigger.x, true); }

void connectSwitch(A99Object* lever, A99Object* target) {
    static_cast<Switch*>(lever)->target1.set(target);
    // A platform worked by a switch waits at the start of its path for the switch's first use:
    // one already on its way would make the switch seem to do nothing.
    if (::Platform* platform = dynamic_cast<::Platform*>(target))
        platform->bActivated = false;
}

A99Object* make(const Platform& platform, ThingMaker& maker) {
    const float y = maker.ground(platform.x) + platform.above + PLATFORM_LIFT;
    BezierPath* path = maker.add<BezierPath>();
    rail(maker, platform.x, y, platform.run, platform.rise);
    maker.shapePath(path, platform.x, y, platform.run, platform.rise);
    ::Platform* made = maker.add<::Platform>();
    made->set(skinNamed("platform:0"), nullptr, nullptr, nullptr);
    made->pPath.set(path);
    made->pathSpeed = PLATFORM_SPEED;
    made->endpointDelay = PLATFORM_WAIT;
    made->bSinusoidal = true;
    place(made, platform.x, y);
    maker.box(made, made->pSkin->width * 0.5f, PLATFORM_HALF_HEIGHT);
    maker.reach(y + std::max(platform.rise, 0.0f));
    return made;
}

A99Object* make(const Rotator& rotator, ThingMaker& maker) {
    const float y = maker.ground(rotator.x) + rotator.above;
    post(maker, "rotator:1", rotator.x, y, ROTATOR_BEARING_DROP, ROTATOR_BEARING_TO_FOOT);
    ::Rotator* made = maker.add<::Rotator>();
    plank(maker, made, "rotator:0", rotator.x, y, rotator.width);
    made->rotatorSpeed = ROTATOR_SPEED;
    made->endpointDelay = ROTATOR_WAIT;
    made->bSinusoidal = true;
    maker.reach(y);
    return made;
}

// The seesaw's pivot: at least as high as asked, and high enough that the plank at its
// steepest keeps both ends above the ground.
A99Object* make(const Seesaw& seesaw, ThingMaker& maker) {
    const float ground = maker.ground(seesaw.x);
    const float half = std::max(seesaw.width, PLANK_LEAST_WIDTH) * 0.5f;
    const float reach = half * std::cos(SEESAW_TILT);
    const float ends = std::max(maker.ground(seesaw.x - reach), maker.ground(seesaw.x + reach));
    const float pivot = std::max(ground + std::max(seesaw.above, SEESAW_LEAST_PIVOT),
                                 ends + half * std::sin(SEESAW_TILT) + SEESAW_CLEARANCE);
    post(maker, "seesaw:1", seesaw.x, pivot, SEESAW_APEX_DROP, SEESAW_APEX_TO_FEET);
    ::Seesaw* made = maker.add<::Seesaw>();
    plank(maker, made, "seesaw:0", seesaw.x, pivot, seesaw.width);
    maker.reach(ground + seesaw.above);
    return made;
}

A99Object* make(const Springboard& board, ThingMaker& maker) {
    ::Springboard* made = maker.add<::Springboard>();
    maker.standUpright(made, board.x, SPRINGBOARD_HALF_WIDTH, SPRINGBOARD_LIFT);
    maker.reach(maker.ground(board.x));
    return made;
}

A99Object* make(const Telescope& telescope, ThingMaker& maker) {
    ::Telescope* made = maker.add<::Telescope>();
    made->triggerRadius = TELESCOPE_RADIUS;
    maker.standUpright(made, telescope.x, TELESCOPE_HALF_WIDTH, TELESCOPE_LIFT);
    made->lookAt.x = telescope.lookX;
    made->lookAt.y = maker.ground(telescope.lookX) + telescope.lookAbove;
    made->aimTube();
    maker.reach(maker.ground(telescope.x));
    return made;
}

A99Object* make(const Geyser& geyser, ThingMaker& maker) {
    ::Geyser* made = maker.add<::Geyser>();
    made->geyserHeight = std::max(geyser.height, GEYSER_LEAST_HEIGHT);
    made->idleTime = GEYSER_IDLE;
    made->eruptTime = GEYSER_ERUPT;
    maker.standUpright(made, geyser.x, GEYSER_HALF_WIDTH, GEYSER_LIFT);
    maker.reach(maker.ground(geyser.x) + made->geyserHeight);
    return made;
}

// Water leaves its lip level and falls in an arc into the surface of the pool at its foot (its
// own or another's; onto the ground without one): a narrow stream that ends a little under the
// surface, drawn behind the pig, the water and the ground's edge, so that it pours into the pool
// and never hides the pig.
A99Object* make(const Waterfall& fall, ThingMaker& maker) {
    ::Waterfall* made = maker.add<::Waterfall>();
    const float ground = maker.ground(fall.x);
    const float footX = fall.x + fall.run;
    float foot = maker.ground(footX);
    for (const DugPool& pool : maker.pools)
        if (footX > pool.left && footX < pool.right)
            foot = pool.surface;
    const float drop = foot - WATERFALL_PLUNGE - ground - fall.height;
    maker.shapePath(made, fall.x, ground + fall.height, fall.run, drop);
    static_cast<BezierVertex*>(static_cast<QelBase*>(made->vertices.firstChild))
        ->setTangent(V3(fall.run * WATERFALL_LEAP, 0.0f, 0.0f));
    static_cast<BezierVertex*>(static_cast<QelBase*>(made->vertices.lastChild))
        ->setTangent(V3(fall.run * WATERFALL_DRIFT, drop * WATERFALL_LEAP, 0.0f));
    made->onEdited();
    made->numParticles = WATERFALL_PARTICLES;
    made->startWidth = WATERFALL_START_WIDTH;
    made->endWidth = WATERFALL_END_WIDTH;
    made->particleScale = WATERFALL_PARTICLE_SCALE;
    made->placeProxyBefore(maker.controller->findPig());
    maker.reach(ground + fall.height);
    return made;
}

// Lowered, the deck's walking surface (the hinge's line) meets the ground at both its ends, so
// that the pig and rolling apples pass on and off it and never under it; its underside and the
// gantry stand in the ground, which hides what is below it. On banks too far apart in height for
// the steepest rest, the far end, where the deck comes down, meets the ground.
A99Object* make(const Drawbridge& bridge, ThingMaker& maker) {
    ::Drawbridge* made = new ::Drawbridge();
    maker.role->registerObject(made, 0);
    made->construct();
    float slope = 0.0f;
    float left = 0.0f, right = 0.0f;
    for (int fit = 0; fit < 2; ++fit) {
        const float reach = DRAWBRIDGE_HALF_DECK * std::cos(slope);
        left = maker.ground(bridge.x - reach);
        right = maker.ground(bridge.x + reach);
        slope = std::clamp(std::atan2(right - left, 2.0f * reach), -MECHANISM_STEEPEST_REST, MECHANISM_STEEPEST_REST);
    }
    const float rise = DRAWBRIDGE_HALF_DECK * std::sin(slope);
    const float hinge = bridge.opensLeft ? left + rise : right - rise;
    maker.finish(made, bridge.x, hinge - DRAWBRIDGE_SINK);
    made->loweredAngle = bridge.opensLeft ? -slope : slope;
    if (bridge.opensLeft) {
        made->setScale(V3(-1.0f, 1.0f, 1.0f));
        made->onEdited();
    }
    made->placeProxyBefore(maker.earthStrip());
    maker.reach(maker.ground(bridge.x));
    return made;
}

// A hidden charge and three crates around it: two on the ground, each turned to rest on the
// slope, and one on top of them. The charge is the thing a switch works.
A99Object* make(const Explosion& explosion, ThingMaker& maker) {
    float stackTop = -1e9f;
    for (int i : {0, 2, 1}) {
        Explodable* crate = maker.add<Explodable>();
        crate->set(skinNamed("crate:0"), nullptr, nullptr, nullptr);
        const float x = explosion.x + CHARGE_CRATE_SPACING * static_cast<float>(i - 1);
        if (i == 1) {
            place(crate, x, stackTop + CHARGE_CRATE_HALF);
        } else {
            maker.standOnSlope(crate, x, CHARGE_CRATE_HALF, CHARGE_CRATE_HALF);
            stackTop = std::max(stackTop, crate->position.y + CHARGE_CRATE_HALF);
        }
        maker.box(crate, CHARGE_CRATE_HALF, CHARGE_CRATE_HALF);
    }
    ExplodableCenter* charge = maker.add<ExplodableCenter>();
    charge->set(skinNamed("dynamite:0"), nullptr, nullptr, nullptr);
    charge->explosionRadius = CHARGE_RADIUS;
    maker.standUpright(charge, explosion.x, CHARGE_HALF_WIDTH, CHARGE_LIFT);
    maker.reach(maker.ground(explosion.x));
    return charge;
}

} // namespace levelgen
