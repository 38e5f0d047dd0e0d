#include "LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Qel.h"
#include "engine/UColor.h"
#include "engine/V3.h"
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
#include "game/editor/NewLevelContents.h"
#include "game/geometry/BezierDeformScroll.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierVertex.h"
#include "game/geometry/Hull.h"
#include "game/geometry/BezierVertex.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/DangerArea.h"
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
#include "game/mechanisms/TriggerSecret.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WoodSign.h"
#include "game/pig/Apple.h"
#include "game/pig/BasketA.h"
#include "game/pig/BasketB.h"
#include "game/pig/BasketC.h"
#include "game/pig/BasketD.h"
#include "game/pig/Compass.h"
#include "game/pig/Sweet.h"
#include "game/pig/SweetPath.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/screens/TriggerHint.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "language/Language.h"
#include "net/NetRole.h"
#include "object/BasicLink.h"
#include "object/Resources.h"
#include "render/Quad.h"
#include "render/Skin.h"

namespace levelgen {

namespace {

// Room kept clear around the house for the pig's way in, and the pig's and an apple's radius.
constexpr float HOUSE_HALF_WIDTH = 180.0f;
constexpr float APPLE_CLEARANCE = 60.0f;
// How high the pig and the house are set above the ground (their collision point and outline
// rest there).
constexpr float PIG_ABOVE = 45.0f;
// The house backs into a hillside at the nearer end of the level: from this far behind its
// centre the ground rises this steeply (per unit) up to this height over the ground at the
// house, so that the eave and the roof slope on that side lie in the hill.
constexpr float HOUSE_BACK = 100.0f;
constexpr float HOUSE_BACK_SLOPE = 4.0f;
constexpr float HOUSE_BACK_HEIGHT = 700.0f;
// Room kept free of sweets around the pig's start.
constexpr float START_CLEARANCE = 120.0f;
constexpr float HOUSE_ABOVE = 45.0f;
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
// How far a carried item's collision point rests above the ground.
constexpr float CARGO_ABOVE = 25.0f;
// A hint or sign's circle, and how far a raised apple's helper may stand from it.
constexpr float HINT_RADIUS = 120.0f;
constexpr float SERVING_DISTANCE = 600.0f;
// The moving platform's slab: its top rests where a crate's top would, 32 above the start of
// its way, and its hull is the slab.
constexpr float PLATFORM_LIFT = 20.0f;
constexpr float PLATFORM_HALF_HEIGHT = 12.0f;
// The rail runs this far past either end of the platform's way.
constexpr float RAIL_OVERRUN = 24.0f;
// The pictures of the posts under the pivots: how far the pivot lies above the frame's centre
// and above the frame's foot.
constexpr float ROTATOR_BEARING_DROP = 54.0f;
constexpr float ROTATOR_BEARING_TO_FOOT = 118.0f;
constexpr float SEESAW_APEX_DROP = 24.0f;
constexpr float SEESAW_APEX_TO_FEET = 56.0f;
// The room left under the ends of a seesaw's plank at its steepest, and its steepest tilt (the
// seesaw's own default limit).
constexpr float SEESAW_CLEARANCE = 12.0f;
constexpr float SEESAW_TILT = 0.3926991f;
// Half the distance between the horse's front and hind hooves.
constexpr float HORSE_HALF_STANCE = 46.0f;
// A flower's picture stands with its centre this far above the ground, and a butterfly resting
// on its head has its centre this far above the flower's centre.
constexpr float FLOWER_LIFT = 16.0f;
constexpr float BUTTERFLY_ON_FLOWER = 11.0f;
// The chicken's centre lies this far above the ground, its lower part in it.
constexpr float CHICKEN_LIFT = 8.0f;
// The drawbridge's deck reaches this far either side of its hinge; lowered, the ends of its
// walking surface lie this far into the ground, so that the ground rises over the deck before
// its end and whatever rolls or walks off the deck lands on the ground, never in the gap under
// the deck's end.
constexpr float DRAWBRIDGE_HALF_DECK = 180.0f;
constexpr float DRAWBRIDGE_SINK = 4.0f;
// The steepest an object is turned to rest on a slope.
constexpr float STEEPEST_REST = 0.35f;
// The thin stream of a deformer lies on the ground, its path this far above it, one vertex
// every step along it.
constexpr float STREAM_LIFT = 3.0f;
constexpr float STREAM_STEP = 64.0f;

// A liquid lies in a pool dug into the ground: its surface half way between the heights of the
// ground at its two ends, its floor depth below that (less in a pool too narrow for its depth),
// its walls easing from the banks down to the floor gently enough for the pig to walk out. On a
// slope the uphill bank is cut down into the wall, and the downhill bank is raised to the
// surface by a bank of earth that slopes away outside the pool. Where a hillside is too steep
// for that, the pool is a terrace: the hillside is cut down to the surface at the uphill end and
// rises again behind it. A waterfall falls into a pool of water of its own.
struct Pool {
    size_t thing; // the thing of the level it belongs to
    Kind liquid; // Water, Mud or Acid
    float left, right; // where the digging starts and ends
    float surface, floor;
    float leftBank, rightBank; // the undug ground at the two ends
    bool terrace;
};

// How much of a mud pool's body lies over a pig in it, of 255.
constexpr uint8_t MUD_VEIL = 150;
// A waterfall's stream: how far under its pool's surface it ends, how wide its band is at its
// lip and at its foot, and the size of the drops it is made of (the splash picture is 64 units
// square; a drop is twice as long along the stream as it is across).
constexpr float WATERFALL_PLUNGE = 16.0f;
constexpr float WATERFALL_START_WIDTH = 14.0f;
constexpr float WATERFALL_END_WIDTH = 32.0f;
constexpr float WATERFALL_PARTICLE_SCALE = 0.6f;
constexpr float WATERFALL_POOL_WIDTH = 240.0f;
constexpr float WATERFALL_POOL_DEPTH = 40.0f;
// A waterfall's pool keeps clear of the house, the pig's start and the level's areas; with less
// room than this left at its foot, the waterfall falls onto the ground without one.
constexpr float WATERFALL_POOL_LEAST = 96.0f;
// A wall runs this many times its height across, and at least the least run; a raised bank's
// outer side falls this much for each unit across.
constexpr float POOL_WALL_RUN = 2.0f;
constexpr float POOL_LEAST_WALL = 32.0f;
constexpr float BANK_FALL = 0.5f;
// The hillside behind a terrace rises this much for each unit across from the pool's end.
constexpr float TERRACE_RISE = 0.75f;
// An area's least width and depth, and how far a danger area reaches below what it covers.
constexpr float AREA_LEAST_WIDTH = 64.0f;
constexpr float AREA_LEAST_DEPTH = 32.0f;
constexpr float AREA_BELOW = 32.0f;
// The room a fish keeps from the banks beyond its own length.
constexpr float FISH_CLEARANCE = 4.0f;

bool isLiquid(Kind kind) { return kind == Kind::Water || kind == Kind::Mud || kind == Kind::Acid; }

// The ground's top at x before any pool is dug: between the description's points it eases from
// one height to the next, so the ground has no corners; beyond the ends it stays level.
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
    const float s = 0.5f - 0.5f * std::cos(t * 3.14159265f);
    return g[i - 1].top + s * (g[i].top - g[i - 1].top);
}

bool isArea(Kind kind) { return isLiquid(kind) || kind == Kind::Ice || kind == Kind::Hazard; }

// The room at a waterfall's foot between the things that keep a pool away, at most the pool's
// width; empty (left >= right) when there is too little.
std::pair<float, float> roomAtFoot(const LevelDescription& level, float foot) {
    std::vector<std::pair<float, float>> taken = {{level.houseX - HOUSE_HALF_WIDTH, level.houseX + HOUSE_HALF_WIDTH},
                                                  {level.pigX - APPLE_CLEARANCE, level.pigX + APPLE_CLEARANCE}};
    for (const Thing& t : level.things)
        if (isArea(t.kind))
            taken.push_back({t.x, t.x + std::max(t.run, AREA_LEAST_WIDTH)});
    float left = foot - WATERFALL_POOL_WIDTH * 0.5f, right = foot + WATERFALL_POOL_WIDTH * 0.5f;
    for (const auto& [from, to] : taken) {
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

std::vector<Pool> poolsOf(const LevelDescription& level) {
    std::vector<Pool> pools;
    for (size_t i = 0; i < level.things.size(); ++i) {
        const Thing& t = level.things[i];
        Pool pool{i, Kind::Water, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false};
        float depth = 0.0f;
        if (isLiquid(t.kind)) {
            pool.liquid = t.kind;
            pool.left = t.x;
            pool.right = t.x + std::max(t.run, AREA_LEAST_WIDTH);
            depth = std::max(t.rise, AREA_LEAST_DEPTH);
        } else if (t.kind == Kind::Waterfall) {
            std::tie(pool.left, pool.right) = roomAtFoot(level, t.x + t.run);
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
        const float room = (pool.right - pool.left) * 0.5f / POOL_WALL_RUN;
        const float highest = std::max({pool.leftBank, pool.rightBank, pool.surface});
        const float leastFloor = pool.surface - AREA_LEAST_DEPTH;
        pool.terrace = leastFloor < highest - room;
        const float roomy = (pool.terrace ? pool.surface : highest) - room;
        pool.floor = std::min(std::max(pool.surface - depth, roomy), leastFloor);
        pools.push_back(pool);
    }
    return pools;
}

// The ground at x with the pool dug out of it (and its low bank raised).
float dig(const Pool& pool, float x, float top) {
    if (x <= pool.left || x >= pool.right) {
        const float away = x <= pool.left ? pool.left - x : x - pool.right;
        top = std::max(top, pool.surface - away * BANK_FALL);
        return pool.terrace ? std::min(top, pool.surface + away * TERRACE_RISE) : top;
    }
    top = pool.terrace ? pool.surface : std::max(top, pool.surface);
    const float half = (pool.right - pool.left) * 0.5f;
    auto wall = [&](float bank) {
        const float height = pool.terrace ? pool.surface : std::max(bank, pool.surface);
        return std::clamp(POOL_WALL_RUN * (height - pool.floor), POOL_LEAST_WALL, half);
    };
    const float leftWall = wall(pool.leftBank), rightWall = wall(pool.rightBank);
    float share = 1.0f;
    if (x < pool.left + leftWall)
        share = 0.5f - 0.5f * std::cos((x - pool.left) / leftWall * 3.14159265f);
    else if (x > pool.right - rightWall)
        share = 0.5f - 0.5f * std::cos((pool.right - x) / rightWall * 3.14159265f);
    return top - share * std::max(0.0f, top - pool.floor);
}

// How far the pool reaches at the height: from the middle outwards, the first points where the
// dug ground rises to it. At the surface, where the liquid meets the ground on either side;
// lower down the walls close in.
std::pair<float, float> spanAt(const LevelDescription& level, const Pool& pool, float height) {
    const float middle = (pool.left + pool.right) * 0.5f;
    float left = middle, right = middle;
    while (left > pool.left && groundTop(level, left - 2.0f) < height)
        left -= 2.0f;
    while (right < pool.right && groundTop(level, right + 2.0f) < height)
        right += 2.0f;
    return {left, right};
}

std::pair<float, float> wetSpan(const LevelDescription& level, const Pool& pool) {
    return spanAt(level, pool, pool.surface);
}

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

Skin* skinNamed(const char* name) { return findResource<Skin>(name); }

// Makes the level objects of one description, each as the editor makes an object: registered
// with the role, constructed on every peer, replicated, added to its home list, then moved and
// set up with the editor's own operations.
class ThingMaker {
public:
    ThingMaker(const LevelDescription& level, GameController* controller, Terrain* terrain)
        : level(level), controller(controller), terrain(terrain), role(NetRole::current()), pools(poolsOf(level)) {}

    // The pools of the level with their liquid, surface and danger area, made before the things
    // so that whatever lives in a pool finds it.
    void makePools() {
        for (const Pool& pool : pools)
            poolAreas[pool.thing] = liquid(pool);
    }

    // What each thing of the level became, by index: the object a switch may work (a walker's
    // or platform's path is not one of them).
    std::vector<A99Object*> made;
    // The highest point any thing reaches.
    float highest = -1e9f;

    bool make(const Thing& t, std::string& error) {
        const float ground = groundTop(level, t.x);
        const float y = baseHeight(level, t);
        // What an item to carry stands on: the ground, or the slab it was set on.
        const float footing = t.absolute ? t.above : ground;
        highest = std::max(highest, y + std::max(t.rise, 0.0f) + 100.0f);
        A99Object* object = nullptr;
        switch (t.kind) {
        case Kind::Hint:
        case Kind::Sign: object = hint(t, y, error); break;
        case Kind::Sweet: {
            Sweet* sweet = add<Sweet>();
            sweet->setType(static_cast<int>(t.run));
            place(sweet, t.x, y + 40.0f);
            object = sweet;
            break;
        }
        case Kind::Sweets: {
            SweetPath* row = add<SweetPath>();
            shapePath(row, t.x, y + 40.0f, t.run, t.rise);
            row->sweetInstances = std::max(2, static_cast<int>(std::hypot(t.run, t.rise) / 60.0f));
            row->sweetType = static_cast<int>(made.size()) % 8;
            row->sweetTypeDelta = 7;
            object = row;
            break;
        }
        case Kind::Apple: object = Apple::create(V3(t.x, y, 0.0f), false); break;
        case Kind::Basket: object = basket(t, footing); break;
        case Kind::Compass:
            object = cargo<Compass>(t.x, footing);
            static_cast<Compass*>(object)->compassType = static_cast<Compass::TypeEnum>(static_cast<int>(t.run));
            break;
        case Kind::WingedHat: object = cargo<WingedHat>(t.x, footing); break;
        case Kind::Umbrella: object = cargo<Umbrella>(t.x, footing); break;
        case Kind::Checkpoint: {
            BendyFlower* flower = new BendyFlower();
            role->registerObject(flower, 0);
            flower->sendConstruct(static_cast<Quad*>(skinNamed("flowers1:1")));
            flower->bSaveSnapshot = true;
            object = finish(flower, t.x, ground + 16.0f);
            break;
        }
        case Kind::Water:
        case Kind::Mud:
        case Kind::Acid: object = poolAreas[made.size()]; break;
        case Kind::Ice:
        case Kind::Hazard: object = groundArea(t); break;
        case Kind::Secret: {
            TriggerSecret* secret = add<TriggerSecret>();
            secret->triggerRadius = 60.0f;
            place(secret, t.x, y + 40.0f);
            object = secret;
            break;
        }
        case Kind::Lever:
        case Kind::Trigger: {
            Switch* lever = add<Switch>();
            lever->triggerRadius = 60.0f;
            if (t.kind == Kind::Trigger) {
                // Working itself, it works once: a second pass would undo what the first did.
                lever->bAutomatic = lever->bInvisible = lever->bOnceOnly = true;
            }
            lever->bShowTarget = true;
            if (t.target < 0 || t.target >= static_cast<int>(made.size()) || !made[t.target]) {
                error = "a switch works a thing that is not made before it";
                return false;
            }
            lever->target1.set(made[t.target]);
            // A platform worked by a switch waits at the start of its path for the switch's
            // first use: one already on its way would make the switch seem to do nothing.
            if (Platform* platform = dynamic_cast<Platform*>(made[t.target]))
                platform->bActivated = false;
            standUpright(lever, t.x, 18.0f, 24.0f);
            lever->updateSkin();
            object = lever;
            break;
        }
        case Kind::Platform: {
            BezierPath* path = add<BezierPath>();
            rail(t.x, y + PLATFORM_LIFT, t.run, t.rise);
            shapePath(path, t.x, y + PLATFORM_LIFT, t.run, t.rise);
            Platform* platform = add<Platform>();
            platform->set(skinNamed("platform:0"), nullptr, nullptr, nullptr);
            platform->pPath.set(path);
            platform->pathSpeed = 0.1f;
            platform->endpointDelay = 1.5;
            platform->bSinusoidal = true;
            place(platform, t.x, y + PLATFORM_LIFT);
            box(platform, platform->pSkin->width * 0.5f, PLATFORM_HALF_HEIGHT);
            object = platform;
            break;
        }
        case Kind::Rotator: {
            post("rotator:1", t.x, y, ROTATOR_BEARING_DROP, ROTATOR_BEARING_TO_FOOT);
            Rotator* rotator = add<Rotator>();
            plank(rotator, "rotator:0", t, y);
            rotator->rotatorSpeed = 0.25f;
            rotator->endpointDelay = 1.0;
            rotator->bSinusoidal = true;
            object = rotator;
            break;
        }
        case Kind::Seesaw: {
            const float pivot = seesawPivot(t, ground);
            post("seesaw:1", t.x, pivot, SEESAW_APEX_DROP, SEESAW_APEX_TO_FEET);
            Seesaw* seesaw = add<Seesaw>();
            plank(seesaw, "seesaw:0", t, pivot);
            object = seesaw;
            break;
        }
        case Kind::Springboard: {
            Springboard* board = add<Springboard>();
            standUpright(board, t.x, 28.0f, 16.0f);
            object = board;
            break;
        }
        case Kind::Telescope: {
            Telescope* telescope = add<Telescope>();
            telescope->triggerRadius = 60.0f;
            standUpright(telescope, t.x, 20.0f, 32.0f);
            telescope->lookAt.x = t.x + t.run;
            telescope->lookAt.y = groundTop(level, t.x + t.run) + t.rise;
            telescope->aimTube();
            object = telescope;
            break;
        }
        case Kind::Geyser: {
            Geyser* geyser = add<Geyser>();
            geyser->geyserHeight = std::max(t.rise, 150.0f);
            geyser->idleTime = 3.0;
            geyser->eruptTime = 1.5;
            standUpright(geyser, t.x, 20.0f, 20.0f);
            highest = std::max(highest, ground + geyser->geyserHeight + 100.0f);
            object = geyser;
            break;
        }
        case Kind::Bee: object = walker<Bee>(t, y, false); break;
        case Kind::Snail: object = walker<Snail>(t, ground, true); break;
        case Kind::Hedgehog: object = walker<Hedgehog>(t, ground, true); break;
        case Kind::Worm: object = walker<Worm>(t, ground, true); break;
        case Kind::Bear: object = walker<Bear>(t, ground, true); break;
        case Kind::Fish: object = fish(t, error); break;
        case Kind::Butterfly: object = butterfly(t, y); break;
        case Kind::Frog: {
            Frog* frog = add<Frog>();
            standOnSlope(frog, t.x, 16.0f, 24.0f);
            // A frog watches to the right; one given a run to the left looks that way.
            if (t.run < 0.0f) {
                frog->setScale(V3(-1.0f, 1.0f, 1.0f));
                frog->onEdited();
            }
            object = frog;
            break;
        }
        case Kind::Rabbit: {
            Rabbit* rabbit = add<Rabbit>();
            rabbit->inTime = 2.5;
            rabbit->outTime = 2.0;
            rabbit->initialDelay = 0.5 * static_cast<double>(made.size() % 4);
            // The mound stands on the ground; the rabbit, hidden below it, is drawn behind the
            // ground.
            standOnSlope(rabbit, t.x, 20.0f, 0.0f);
            rabbit->placeProxyBefore(earthStrip());
            object = rabbit;
            break;
        }
        case Kind::Horse: {
            Horse* horse = add<Horse>();
            standOnSlope(horse, t.x, HORSE_HALF_STANCE, 56.0f);
            object = horse;
            break;
        }
        case Kind::Chicken: {
            // It peeks out of the ground and ducks back into it, drawn behind the ground's edge.
            ChickenCameo* chicken = add<ChickenCameo>();
            standOnSlope(chicken, t.x, 10.0f, CHICKEN_LIFT);
            chicken->placeProxyBefore(earthStrip());
            object = chicken;
            break;
        }
        case Kind::Waterfall: {
            Waterfall* fall = add<Waterfall>();
            // Water leaves its lip level and falls in an arc into the surface of the pool at its
            // foot (its own or another's; onto the ground without one): a narrow stream that ends
            // a little under the surface, drawn behind the pig, the water and the ground's edge,
            // so that it pours into the pool and never hides the pig.
            const float footX = t.x + t.run;
            float foot = groundTop(level, footX);
            for (const Pool& pool : pools)
                if (footX > pool.left && footX < pool.right)
                    foot = pool.surface;
            const float drop = foot - WATERFALL_PLUNGE - ground - t.rise;
            shapePath(fall, t.x, ground + t.rise, t.run, drop);
            static_cast<BezierVertex*>(static_cast<QelBase*>(fall->vertices.firstChild))
                ->setTangent(V3(t.run * 0.55f, 0.0f, 0.0f));
            static_cast<BezierVertex*>(static_cast<QelBase*>(fall->vertices.lastChild))
                ->setTangent(V3(t.run * 0.1f, drop * 0.55f, 0.0f));
            fall->onEdited();
            fall->numParticles = 60;
            fall->startWidth = WATERFALL_START_WIDTH;
            fall->endWidth = WATERFALL_END_WIDTH;
            fall->particleScale = WATERFALL_PARTICLE_SCALE;
            fall->placeProxyBefore(controller->findPig());
            object = fall;
            break;
        }
        case Kind::Drawbridge: {
            Drawbridge* bridge = new Drawbridge();
            role->registerObject(bridge, 0);
            bridge->construct();
            // Lowered, the deck's walking surface (the hinge's line) meets the ground at both its
            // ends, so that the pig and rolling apples pass on and off it and never under it; its
            // underside and the gantry stand in the ground, which hides what is below it. On banks
            // too far apart in height for the steepest rest, the far end, where the deck comes
            // down, meets the ground.
            float slope = 0.0f;
            float left = 0.0f, right = 0.0f;
            for (int fit = 0; fit < 2; ++fit) {
                const float reach = DRAWBRIDGE_HALF_DECK * std::cos(slope);
                left = groundTop(level, t.x - reach);
                right = groundTop(level, t.x + reach);
                slope = std::clamp(std::atan2(right - left, 2.0f * reach), -STEEPEST_REST, STEEPEST_REST);
            }
            const float rise = DRAWBRIDGE_HALF_DECK * std::sin(slope);
            const float hinge = t.run < 0.0f ? left + rise : right - rise;
            object = finish(bridge, t.x, hinge - DRAWBRIDGE_SINK + t.above);
            bridge->loweredAngle = t.run < 0.0f ? -slope : slope;
            if (t.run < 0.0f) {
                bridge->setScale(V3(-1.0f, 1.0f, 1.0f));
                bridge->onEdited();
            }
            bridge->placeProxyBefore(earthStrip());
            break;
        }
        case Kind::Explosion: object = explosion(t); break;
        case Kind::Deformer: object = stream(t); break;
        case Kind::Ledge: object = ledge(t, y); break;
        case Kind::Crates: object = crates(t); break;
        case Kind::Rock: object = rock(t, ground); break;
        case Kind::Tree: object = tree(t, y); break;
        }
        if (!object) {
            if (error.empty())
                error = "a thing could not be made";
            return false;
        }
        made.push_back(object);
        return true;
    }

private:
    void postReplicate(QelBase* object) {
        object->netCallNetPostReplicate();
        object->netCallNetPostReplicateGlobal();
    }

    // A plain level object of the class, with its proxy, in its home list.
    template <class T>
    T* add() {
        T* object = new T();
        role->registerObject(object, 0);
        object->sendConstruct();
        postReplicate(object);
        object->homeList->netAdd(object);
        return object;
    }

    // Ends the making of an object that had its own construct call, and moves it to (x, y).
    A99Object* finish(A99Object* object, float x, float y) {
        postReplicate(object);
        object->homeList->netAdd(object);
        place(object, x, y);
        return object;
    }

    // A basket of as many slots as the thing's run asks for (one when it names none): one, two,
    // three or six; a larger one stands as high above the ground as its bottom asks.
    A99Object* basket(const Thing& t, float ground) {
        const int slots = static_cast<int>(t.run);
        const float smallest = 15.0f; // the one-apple basket's collision point below its middle
        auto make = [&](auto* basket) {
            role->registerObject(basket, 0);
            basket->construct();
            return finish(basket, t.x, ground + CARGO_ABOVE + basket->physPointOffset.y - smallest);
        };
        if (slots >= 4)
            return make(new BasketD());
        if (slots == 3)
            return make(new BasketC());
        if (slots == 2)
            return make(new BasketB());
        return make(new BasketA());
    }

    template <class T>
    T* cargo(float x, float ground) {
        T* item = add<T>();
        place(item, x, ground + CARGO_ABOVE + item->physPointOffset.y);
        return item;
    }

    // A straight path from (x, y) by (run, rise), as the editor draws one with two vertices.
    void shapePath(BezierPath* path, float x, float y, float run, float rise) {
        place(path, x, y);
        path->addVertex(V3(0.0f, 0.0f, 0.0f));
        path->addVertex(V3(run, rise, 0.0f));
        path->onEdited();
    }

    // A walker on a path of its own; on the ground it follows the terrain's surface.
    template <class T>
    T* walker(const Thing& t, float y, bool onGround) {
        BezierPath* path = add<BezierPath>();
        shapePath(path, t.x, y, t.run, onGround ? 0.0f : t.rise);
        T* creature = add<T>();
        creature->pPath.set(path);
        if (onGround)
            creature->pTerrain.set(terrain);
        creature->pathSpeed = std::min(0.2f, 60.0f / std::max(std::fabs(t.run), 60.0f));
        creature->endpointDelay = 1.0;
        place(creature, t.x, y);
        return creature;
    }

    // A closed box hull of the half sizes around the object's origin.
    void box(A99Object* object, float halfWidth, float halfHeight) {
        A99Object::createHull(object);
        object->pHull->addVertex(-halfWidth, halfHeight, 0.0f, true);
        object->pHull->addVertex(halfWidth, halfHeight, 0.0f, true);
        object->pHull->addVertex(halfWidth, -halfHeight, 0.0f, true);
        object->pHull->addVertex(-halfWidth, -halfHeight, 0.0f, true);
        object->pHull->closeHull();
    }

    // A beam run wide turning about its centre: the picture stretched, its top a walkable line.
    void plank(A99Object* object, const char* frame, const Thing& t, float y) {
        object->set(skinNamed(frame), nullptr, nullptr, nullptr);
        place(object, t.x, y);
        const float width = std::max(t.run, 128.0f);
        const float skinWidth = object->pSkin ? object->pSkin->width : 64.0f;
        object->setScale(V3(width / skinWidth, 1.0f, 1.0f));
        object->onEdited();
        box(object, skinWidth * 0.5f, 8.0f);
    }

    // The seesaw's pivot: at least the description's height, and high enough that the plank
    // at its steepest keeps both ends above the ground.
    float seesawPivot(const Thing& t, float ground) {
        const float half = std::max(t.run, 128.0f) * 0.5f;
        const float reach = half * std::cos(SEESAW_TILT);
        const float ends = std::max(groundTop(level, t.x - reach), groundTop(level, t.x + reach));
        return std::max(ground + std::max(t.above, 30.0f), ends + half * std::sin(SEESAW_TILT) + SEESAW_CLEARANCE);
    }

    // A level object that only shows a frame, at (x, y), stretched by (sx, sy) and turned by
    // angle: scenery that belongs to a mechanism or a pool.
    A99Object* picture(const char* frame, float x, float y, float sx, float sy, float angle = 0.0f) {
        A99Object* shown = add<A99Object>();
        shown->set(skinNamed(frame), nullptr, nullptr, nullptr);
        shown->setPosition(V3(x, y, shown->position.z));
        shown->setRotation(V3(0.0f, 0.0f, angle));
        shown->setScale(V3(sx, sy, 1.0f));
        shown->onEdited();
        return shown;
    }

    // The post that holds a pivot at (x, top) up from the ground: its picture, whose pivot lies
    // drop above its centre and toFoot above its foot, stretched to reach down to the lower of
    // the ground under its two edges.
    void post(const char* frame, float x, float top, float drop, float toFoot) {
        Skin* skin = skinNamed(frame);
        const float half = skin->width * 0.5f;
        const float foot = std::min(groundTop(level, x - half), groundTop(level, x + half));
        const float sy = (top - foot) / toFoot;
        if (sy <= 0.0f)
            return;
        picture(frame, x, top - drop * sy, std::clamp(sy, 1.0f, 1.6f), sy);
    }

    // The rail a platform runs along, from (x, y) by (run, rise), drawn behind the platform and
    // behind the pig that rides it.
    void rail(float x, float y, float run, float rise) {
        const float length = std::hypot(run, rise) + 2.0f * RAIL_OVERRUN;
        const float width = skinNamed("platform:1")->width;
        picture("platform:1", x + run * 0.5f, y + rise * 0.5f, length / width, 1.0f, std::atan2(rise, run))
            ->placeProxyBefore(controller->findPig());
    }

    // An upright object (it throws or points along its own up) rests on the lower of the ground
    // under its two edges, lift being the distance from its origin down to its base: on a slope
    // its uphill edge stands in the ground rather than its downhill edge in the air.
    void standUpright(A99Object* object, float x, float halfWidth, float lift) {
        const float base = std::min(groundTop(level, x - halfWidth), groundTop(level, x + halfWidth));
        place(object, x, base + lift);
    }

    // An object set down on a slope: turned to the ground between its two edges (within the
    // steepest rest), so that both rest on it, lift being the distance from its origin down to
    // its base.
    void standOnSlope(A99Object* object, float x, float halfWidth, float lift) {
        const float left = groundTop(level, x - halfWidth), right = groundTop(level, x + halfWidth);
        const float angle = std::clamp(std::atan2(right - left, 2.0f * halfWidth), -STEEPEST_REST, STEEPEST_REST);
        const float middle = (left + right) * 0.5f;
        object->setRotation(V3(0.0f, 0.0f, angle));
        place(object, x - lift * std::sin(angle), middle + lift * std::cos(angle));
    }

    // The earth strip that fills the ground: what lies behind the ground is drawn before it.
    TerrainDeco* earthStrip() {
        for (BasicLink* node = controller->objectList->firstChild; node; node = node->next)
            if (TerrainDeco* deco = dynamic_cast<TerrainDeco*>(static_cast<QelBase*>(node)))
                if (deco->skinFlags & TerrainDeco::FLAG_FILL)
                    return deco;
        return nullptr;
    }

    // Gives a path its points, in its own frame (the first at its origin): a path the
    // construct call made straight keeps its two vertices, moved; a new path gets them added.
    void reshape(BezierPath* path, const std::vector<V3>& points) {
        std::vector<BezierVertex*> existing;
        for (BasicLink* node = path->vertices.firstChild; node; node = node->next)
            existing.push_back(static_cast<BezierVertex*>(static_cast<QelBase*>(node)));
        for (size_t i = 0; i < points.size(); ++i) {
            if (i < existing.size()) {
                const V3 chord = (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]) * 0.25f;
                existing[i]->setVertex(points[i]);
                existing[i]->setTangent(i > 0 && i + 1 < points.size() ? chord * 0.5f : chord);
            } else {
                path->addVertex(points[i]);
            }
        }
        path->onEdited();
    }

    const Pool* poolOf(size_t thing) const {
        for (const Pool& pool : pools)
            if (pool.thing == thing)
                return &pool;
        return nullptr;
    }

    // A pool's liquid: its danger area over the wet span from the floor to the surface, the
    // body stretched over it behind the ground's edge (so the ground shows the pool's shape and
    // whatever is in the pool shows through), and the surface sliding along the top. Mud hides
    // what lies behind the pool: its body is drawn once whole behind the pig and once more, as a
    // veil, in front of it, so that a pig in the mud shows through, browned.
    A99Object* liquid(const Pool& pool) {
        static const struct {
            Kind liquid;
            DangerArea::TypeEnum type;
            const char* body;
            const char* surface;
            float scroll;
            UColor bed; // the tint of the pool's bed
            uint8_t veil; // how much of the body lies over the pig (255 all, without a body behind it)
        } looks[] = {
            {Kind::Water, DangerArea::AREA_WATER, "water:0", "water-surface:0", 0.08f, UColor(255, 255, 255, 255), 255},
            {Kind::Mud, DangerArea::AREA_MUD, "mud:0", "mud-surface:0", 0.02f, UColor(150, 105, 70, 255), MUD_VEIL},
            {Kind::Acid, DangerArea::AREA_ACID, "acid:0", "acid-surface:0", 0.05f, UColor(190, 220, 90, 255), 255}};
        const auto* look = &looks[0];
        for (const auto& entry : looks)
            if (entry.liquid == pool.liquid)
                look = &entry;
        const auto [left, right] = wetSpan(level, pool);
        const float bottom = pool.floor - AREA_BELOW, middle = (left + right) * 0.5f;
        const float width = std::max(right - left, 8.0f), height = pool.surface - bottom;

        DangerArea* area = add<DangerArea>();
        area->areaType = look->type;
        area->bRectangularArea = true;
        place(area, middle, (pool.surface + bottom) * 0.5f);
        area->setScale(V3(width / area->pSkin->width, height / area->pSkin->height, 1.0f));
        area->onEdited();

        Skin* bodySkin = skinNamed(look->body);
        A99Object* body = picture(look->body, middle, (pool.surface + bottom) * 0.5f, width / bodySkin->width,
                                  height / bodySkin->height);
        body->placeProxyBefore(earthStrip());
        poolBodies[pool.thing] = body;
        if (look->veil < 255) {
            picture(look->body, middle, (pool.surface + bottom) * 0.5f, width / bodySkin->width,
                    height / bodySkin->height)
                ->placeProxyBefore(controller->findPig());
            body->color = UColor(255, 255, 255, look->veil);
            body->onEdited();
        }

        BezierDeformScroll* surface = new BezierDeformScroll();
        role->registerObject(surface, 0);
        BezierDeformScroll::sendConstruct(surface, static_cast<Quad*>(skinNamed(look->surface)));
        postReplicate(surface);
        surface->homeList->netAdd(surface);
        surface->scrollSpeed = look->scroll;
        surface->bSkinMap1to1 = true;
        place(surface, left, pool.surface);
        reshape(surface, {V3(0.0f, 0.0f, 0.0f), V3(width, 0.0f, 0.0f)});
        surface->placeProxyAfter(body);

        // The bed lines the pool over the grass of its floor and walls.
        TerrainDeco* bed = strip("pool-bed:0", pool.left, pool.right, TerrainDeco::FLAG_HANG, 0.0f, 1.0f);
        bed->color = look->bed;
        bed->onEdited();
        return area;
    }

    // A strip of the frame glued along the ground from one x to another, thinning out at both
    // ends, nudged along the ground's normal and its thickness scaled.
    TerrainDeco* strip(const char* frame, float from, float to, int32_t flags, float nudge, float thickness) {
        TerrainDeco* deco = new TerrainDeco();
        role->registerObject(deco, 0);
        const int32_t segments = static_cast<int32_t>((to - from) / static_cast<float>(terrain->segmentWidth)) + 1;
        deco->sendConstruct(terrain, static_cast<Quad*>(skinNamed(frame)), segments,
                            flags | TerrainDeco::FLAG_FADE_IN | TerrainDeco::FLAG_FADE_OUT);
        postReplicate(deco);
        deco->homeList->netAdd(deco);
        deco->skinNudgeAbs[1] = nudge;
        deco->skinTexScale[1] = thickness;
        place(deco, (from + to) * 0.5f, groundTop(level, (from + to) * 0.5f));
        return deco;
    }

    // Ice and hazards lie on the ground: a strip of their picture glued along the ground, and
    // the danger area over it, turned to the slope between its two ends and reaching depth
    // above the ground wherever the ground between them bulges.
    A99Object* groundArea(const Thing& t) {
        const bool ice = t.kind == Kind::Ice;
        const float from = t.x, to = t.x + std::max(t.run, AREA_LEAST_WIDTH);
        const float depth = std::max(t.rise, AREA_LEAST_DEPTH);

        // Ice hangs from the ground's line over the grass, its bright top edge showing a little
        // above it; brambles stand upright, rooted in the ground.
        if (ice)
            strip("ice:0", from, to, TerrainDeco::FLAG_HANG, 4.0f, 1.0f);
        else
            strip("thorns:0", from, to, TerrainDeco::FLAG_UP_NORMAL, -6.0f, 1.0f);

        const float g0 = groundTop(level, from), g1 = groundTop(level, to);
        const float angle = std::atan2(g1 - g0, to - from);
        float low = 0.0f, high = 0.0f;
        for (float x = from; x <= to; x += 8.0f) {
            const float off = (groundTop(level, x) - (g0 + (g1 - g0) * (x - from) / (to - from))) * std::cos(angle);
            low = std::min(low, off);
            high = std::max(high, off);
        }
        low -= AREA_BELOW;
        high += depth;
        const float length = (to - from) / std::cos(angle), across = (low + high) * 0.5f;
        DangerArea* area = add<DangerArea>();
        area->areaType = ice ? DangerArea::AREA_SLIPPERY : DangerArea::AREA_HAZARD;
        area->bRectangularArea = true;
        area->setRotation(V3(0.0f, 0.0f, angle));
        place(area, from + std::cos(angle) * length * 0.5f - std::sin(angle) * across,
              g0 + std::sin(angle) * length * 0.5f + std::cos(angle) * across);
        area->setScale(V3(length / area->pSkin->width, (high - low) / area->pSkin->height, 1.0f));
        area->onEdited();
        return area;
    }

    // A fish swims in the middle of the depth of the water its path starts in, along as much
    // of its path as keeps its whole body in the water (the banks close in below the surface),
    // drawn behind the water's body.
    A99Object* fish(const Thing& t, std::string& error) {
        const Pool* home = nullptr;
        for (const Pool& pool : pools)
            if (pool.liquid == Kind::Water && t.x >= pool.left && t.x <= pool.right)
                home = &pool;
        if (!home) {
            error = "a fish at " + std::to_string(static_cast<int>(t.x)) + " lies out of water";
            return nullptr;
        }
        const Skin* look = skinNamed("fishA:0");
        const float halfLength = look->width * 0.5f + FISH_CLEARANCE, halfHeight = look->height * 0.5f;
        const float swimHeight = (home->surface + home->floor) * 0.5f;
        // Where its belly clears the ground, half its length in from either side.
        const auto [left, right] = spanAt(level, *home, swimHeight - halfHeight);
        const float margin = std::min(halfLength, (right - left) * 0.5f);
        const float from = std::clamp(t.x, left + margin, right - margin);
        const float to = std::clamp(t.x + t.run, left + margin, right - margin);
        Thing swim = t;
        swim.x = std::min(from, to);
        swim.run = std::max(std::fabs(to - from), 1.0f);
        swim.rise = 0.0f;
        FishA* swimmer = walker<FishA>(swim, swimHeight, false);
        if (A99Object* body = poolBodies[home->thing])
            swimmer->placeProxyBefore(body);
        return swimmer;
    }

    // A butterfly rests on a flower at either end of its way and flies between them in an arc
    // up to the height the description gives; it settles only on the far flower.
    A99Object* butterfly(const Thing& t, float y) {
        A99Object* flowers[2];
        float rests[2];
        for (int i = 0; i < 2; ++i) {
            const float x = t.x + (i ? t.run : 0.0f);
            flowers[i] = picture(i ? "flowers1:2" : "flowers1:0", x, 0.0f, 1.0f, 1.0f);
            standUpright(flowers[i], x, 4.0f, FLOWER_LIFT);
            rests[i] = flowers[i]->position.y + BUTTERFLY_ON_FLOWER;
        }
        BezierPath* path = add<BezierPath>();
        place(path, t.x, rests[0]);
        const float top = std::max({y + std::max(t.rise, 0.0f), rests[0] + 40.0f, rests[1] + 40.0f});
        reshape(path,
                {V3(0.0f, 0.0f, 0.0f), V3(t.run * 0.5f, top - rests[0], 0.0f), V3(t.run, rests[1] - rests[0], 0.0f)});
        Butterfly* flyer = add<Butterfly>();
        flyer->pPath.set(path);
        flyer->pathSpeed = std::min(0.2f, 60.0f / std::max(std::fabs(t.run), 60.0f));
        flyer->pNeededForSittingOn.set(flowers[1]);
        place(flyer, t.x, rests[0]);
        highest = std::max(highest, top + 100.0f);
        return flyer;
    }

    // A thin stream running over the ground: its strip follows the ground from x for run, drawn
    // behind the ground's edge so that only the water above the ground shows.
    A99Object* stream(const Thing& t) {
        BezierDeformScroll* deform = new BezierDeformScroll();
        role->registerObject(deform, 0);
        BezierDeformScroll::sendConstruct(deform, static_cast<Quad*>(skinNamed("water-shallow:0")));
        postReplicate(deform);
        deform->homeList->netAdd(deform);
        deform->scrollSpeed = 0.2f;
        deform->bSkinMap1to1 = true;
        const float run = std::max(t.run, AREA_LEAST_WIDTH);
        const int steps = std::max(1, static_cast<int>(std::ceil(run / STREAM_STEP)));
        deform->deformSegments = steps * 4;
        const float start = groundTop(level, t.x) + STREAM_LIFT;
        place(deform, t.x, start);
        std::vector<V3> points;
        for (int i = 0; i <= steps; ++i) {
            const float x = t.x + run * static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(V3(x - t.x, groundTop(level, x) + STREAM_LIFT - start, 0.0f));
        }
        reshape(deform, points);
        deform->placeProxyBefore(earthStrip());
        return deform;
    }

    A99Object* hint(const Thing& t, float y, std::string& error) {
        if (!t.text || !*qel->language->getTextByString(t.text, false)) {
            error = std::string("a hint names no text of the language table: ") + (t.text ? t.text : "(none)");
            return nullptr;
        }
        A99Object* speaker = nullptr;
        if (t.kind == Kind::Sign) {
            WoodSign* sign = add<WoodSign>();
            place(sign, t.x, groundTop(level, t.x) + 48.0f);
            speaker = sign;
        }
        TriggerHint* hint = add<TriggerHint>();
        hint->hintTextID = t.text;
        hint->triggerRadius = std::max(t.run, HINT_RADIUS);
        if (t.kind == Kind::Sign) {
            hint->bAutomatic = false;
            hint->originator.set(speaker);
            hint->hintNudge = V3(0.0f, 80.0f, 0.0f);
        }
        place(hint, t.x, y + 40.0f);
        return hint;
    }

    // A slab of earth: the ground's grassy edge laid along its top, tiled along its length, and a
    // closed hull outlined clockwise (its top a floor, its ends ramps, its bottom a ceiling).
    A99Object* ledge(const Thing& t, float top) {
        const float width = std::max(t.run, 64.0f);
        const float thick = std::max(t.rise, 32.0f);
        Quad* edge = static_cast<Quad*>(skinNamed("terrain-grassy:0"));
        BezierDeform* slab = new BezierDeform();
        role->registerObject(slab, 0);
        BezierDeform::sendConstruct(slab, edge);
        postReplicate(slab);
        slab->homeList->netAdd(slab);
        place(slab, t.x, top);
        layAlong(slab, width);
        slab->bSkinMap1to1 = true;
        slab->deformSegments = std::max(2, static_cast<int>(width / 64.0f));
        slab->skinThicknessScale = thick / std::max(edge->height, 1.0f);
        slab->skinOffcenter = 0.0f;
        slab->onEdited();
        // The season's turf along its top (snow in winter, as on the ground): the band at the top
        // of the picture straddles the top line.
        Quad* grass = static_cast<Quad*>(skinNamed(NewLevelContents::groundOf(level.season).edge));
        BezierDeform* turf = new BezierDeform();
        role->registerObject(turf, 0);
        BezierDeform::sendConstruct(turf, grass);
        postReplicate(turf);
        turf->homeList->netAdd(turf);
        place(turf, t.x, top);
        layAlong(turf, width);
        turf->bSkinMap1to1 = true;
        turf->deformSegments = slab->deformSegments;
        turf->skinThicknessScale = 64.0f / std::max(grass->height, 1.0f);
        turf->skinOffcenter = 0.2f;
        turf->onEdited();
        // An end that meets the ground a little below the top slopes down to it at 30 degrees,
        // so that the pig walks up onto the slab instead of stopping at a lip; an end over open
        // ground stays upright, an edge to jump from.
        const auto bevelAt = [&](float x) {
            const float below = top - groundTop(level, x);
            return below > -8.0f && below < thick ? std::min(thick * 1.7f, width * 0.25f) : 0.0f;
        };
        const float left = bevelAt(t.x), right = bevelAt(t.x + width);
        A99Object::createHull(slab);
        slab->pHull->addVertex(0.0f, -thick, 0.0f, true);
        if (left > 0.0f)
            slab->pHull->addVertex(left, 0.0f, 0.0f, true);
        else
            slab->pHull->addVertex(0.0f, 0.0f, 0.0f, true);
        if (right > 0.0f) {
            slab->pHull->addVertex(width - right, 0.0f, 0.0f, true);
        } else {
            slab->pHull->addVertex(width, 0.0f, 0.0f, true);
        }
        slab->pHull->addVertex(width, -thick, 0.0f, true);
        slab->pHull->closeHull();
        highest = std::max(highest, top + 100.0f);
        return slab;
    }

    // The construct call made a straight path as wide as the picture, centred on the position;
    // it runs from the position width to the right instead.
    static void layAlong(BezierDeform* deform, float width) {
        BezierVertex* first = static_cast<BezierVertex*>(deform->vertices.firstChild);
        BezierVertex* last = static_cast<BezierVertex*>(deform->vertices.lastChild);
        first->setVertex(V3(0.0f, 0.0f, 0.0f));
        first->setTangent(V3(width * 0.25f, 0.0f, 0.0f));
        last->setVertex(V3(width, 0.0f, 0.0f));
        last->setTangent(V3(width * 0.25f, 0.0f, 0.0f));
    }

    // Crates stacked from x to the right, columns wide and rows high, standing on the ground at
    // the stack's left end. The whole stack has one hull, the first crate's, so that nothing
    // snags at the seams between crates; it reaches a little into the ground, so that nothing
    // slips under its edge where the ground slopes.
    A99Object* crates(const Thing& t) {
        const int columns = std::max(1, static_cast<int>(t.run));
        const int rows = std::max(1, static_cast<int>(t.rise));
        const float base = groundTop(level, t.x + 32.0f);
        A99Object* first = nullptr;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                A99Object* crate = add<A99Object>();
                crate->set(skinNamed("crate:0"), nullptr, nullptr, nullptr);
                place(crate, t.x + 64.0f * static_cast<float>(c) + 32.0f, base + 32.0f + 64.0f * static_cast<float>(r));
                if (!first)
                    first = crate;
            }
        const float right = 64.0f * static_cast<float>(columns) - 32.0f;
        const float top = 64.0f * static_cast<float>(rows) - 32.0f;
        A99Object::createHull(first);
        first->pHull->addVertex(-32.0f, top, 0.0f, true);
        first->pHull->addVertex(right, top, 0.0f, true);
        first->pHull->addVertex(right, -44.0f, 0.0f, true);
        first->pHull->addVertex(-32.0f, -44.0f, 0.0f, true);
        first->pHull->closeHull();
        highest = std::max(highest, base + 64.0f * static_cast<float>(rows) + 100.0f);
        return first;
    }

    // A boulder standing on the ground, its hull the rough outline of the picture.
    A99Object* rock(const Thing& t, float ground) {
        const float size = std::max(t.run, 0.25f);
        A99Object* boulder = add<A99Object>();
        boulder->set(skinNamed(("rocksA:" + std::to_string(static_cast<int>(t.rise) % 3)).c_str()), nullptr, nullptr,
                     nullptr);
        place(boulder, t.x, ground + 28.0f * size);
        boulder->setScale(V3(size, size, 1.0f));
        boulder->onEdited();
        A99Object::createHull(boulder);
        // Clockwise: up the left flank, over the top, down the right flank; the flat bottom
        // sinks a little into the ground, so nothing slips under it.
        const float outline[][2] = {{-46.0f, -34.0f}, {-40.0f, -2.0f}, {-16.0f, 26.0f},
                                    {18.0f, 26.0f},   {42.0f, -8.0f},  {46.0f, -34.0f}};
        for (const auto& p : outline)
            boulder->pHull->addVertex(p[0], p[1], 0.0f, true);
        boulder->pHull->closeHull();
        highest = std::max(highest, ground + 64.0f * size + 100.0f);
        return boulder;
    }

    // Scenery: a tree of the level's season (green, turning in autumn, bare or under snow in
    // winter) standing at its foot, drawn behind the pig and behind what is made after it (the
    // apples hanging in it).
    A99Object* tree(const Thing& t, float ground) {
        const float size = std::max(t.run, 0.25f);
        const char* trees = level.season == 2   ? "trees-rigid-autumn:"
                            : level.season == 3 ? "trees-rigid-winter:"
                                                : "trees-rigid:";
        A99Object* plant = add<A99Object>();
        plant->set(skinNamed((trees + std::to_string(static_cast<int>(t.rise) % 4)).c_str()), nullptr, nullptr,
                   nullptr);
        place(plant, t.x, ground + 64.0f * size - 4.0f);
        plant->setScale(V3(size, size, 1.0f));
        plant->onEdited();
        plant->placeProxyBefore(controller->findPig());
        highest = std::max(highest, ground + 128.0f * size + 100.0f);
        return plant;
    }

    // A hidden charge and three crates around it; the charge is the thing a switch works.
    A99Object* explosion(const Thing& t) {
        // Two crates on the ground, each turned to rest on the slope, and one on top of them.
        float stackTop = -1e9f;
        for (int i : {0, 2, 1}) {
            Explodable* crate = add<Explodable>();
            crate->set(skinNamed("crate:0"), nullptr, nullptr, nullptr);
            const float x = t.x + 48.0f * static_cast<float>(i - 1);
            if (i == 1) {
                place(crate, x, stackTop + 32.0f);
            } else {
                standOnSlope(crate, x, 32.0f, 32.0f);
                stackTop = std::max(stackTop, crate->position.y + 32.0f);
            }
            box(crate, 32.0f, 32.0f);
        }
        ExplodableCenter* charge = add<ExplodableCenter>();
        charge->set(skinNamed("dynamite:0"), nullptr, nullptr, nullptr);
        charge->explosionRadius = 250.0f;
        standUpright(charge, t.x, 12.0f, 24.0f);
        return charge;
    }

    const LevelDescription& level;
    GameController* controller;
    Terrain* terrain;
    NetRole* role;
    std::vector<Pool> pools;
    // By the index of the thing each belongs to.
    std::map<size_t, A99Object*> poolAreas, poolBodies;
};

// Whether the thing at the index is one a switch works: a platform, rotator, drawbridge or
// charge earlier in the level's list.
bool worksSomething(const LevelDescription& level, int target) {
    if (target < 0 || target >= static_cast<int>(level.things.size()))
        return false;
    const Kind kind = level.things[static_cast<size_t>(target)].kind;
    return kind == Kind::Platform || kind == Kind::Rotator || kind == Kind::Drawbridge || kind == Kind::Explosion;
}

// How high above the ground at the thing's x the highest slab top under it lies (0 with none):
// where the pig stands to reach up to it.
float standingHeight(const LevelDescription& level, const Thing& t) {
    const float ground = groundTop(level, t.x);
    const float above = baseHeight(level, t) - ground;
    float best = 0.0f;
    for (const Thing& slab : level.things)
        if (slab.kind == Kind::Ledge && t.x >= slab.x && t.x <= slab.x + slab.run) {
            const float top = baseHeight(level, slab) - ground;
            if (top < above)
                best = std::max(best, top);
        }
    return best;
}

bool isSpoilingOrDeadly(Kind kind) { return kind == Kind::Mud || kind == Kind::Acid || kind == Kind::Hazard; }

} // namespace

float groundTop(const LevelDescription& level, float x) {
    if (level.ground.size() < 2)
        return 0.0f;
    float top = profileTop(level, x);
    for (const Pool& pool : poolsOf(level))
        top = dig(pool, x, top);
    // Behind the house the hillside it backs into.
    const bool atRight = level.houseX > (level.ground.front().x + level.ground.back().x) * 0.5f;
    const float behind = (x - level.houseX) * (atRight ? 1.0f : -1.0f) - HOUSE_BACK;
    if (behind <= 0.0f)
        return top;
    return std::max(top, profileTop(level, level.houseX) + std::min(behind * HOUSE_BACK_SLOPE, HOUSE_BACK_HEIGHT));
}

float areaFloor(const LevelDescription& level, const Thing& area) {
    const float width = std::max(area.run, 64.0f);
    float low = std::min(groundTop(level, area.x), groundTop(level, area.x + width));
    for (float x = area.x; x < area.x + width; x += 8.0f)
        low = std::min(low, groundTop(level, x));
    return low;
}

float baseHeight(const LevelDescription& level, const Thing& t) {
    return t.absolute ? t.above : groundTop(level, t.x) + t.above;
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
        error = "the house stands where the pig starts";
        return false;
    }
    std::vector<float> appleXs = level.apples;
    for (const Thing& t : level.things)
        if (t.kind == Kind::Apple)
            appleXs.push_back(t.x);
    for (float x : appleXs) {
        if (!inside(x, "an apple"))
            return false;
        if (std::fabs(x - level.houseX) < HOUSE_HALF_WIDTH + APPLE_CLEARANCE ||
            std::fabs(x - level.pigX) < APPLE_CLEARANCE) {
            error = "an apple lies at the house or the pig";
            return false;
        }
        if ((x - level.houseX) * (level.houseX - level.pigX) > 0.0f &&
            (x - level.houseX) * (level.houseX > (left + right) * 0.5f ? 1.0f : -1.0f) > 0.0f) {
            error = "an apple lies behind the house";
            return false;
        }
    }
    const int apples = static_cast<int>(appleXs.size());
    if (level.bonus ? level.applesNeeded != 0 : (level.applesNeeded < 1 || level.applesNeeded > apples)) {
        error = "the apples asked for do not match the apples there";
        return false;
    }
    if (level.bonus && apples != 0) {
        error = "a bonus level has sweets, not apples";
        return false;
    }
    // Things that stand on the ground stay on it; an apple out of reach needs a helper of the
    // kind it names near it; nothing the pig must fetch starts in mud, acid or a hazard.
    for (const Thing& t : level.things) {
        if (!inside(t.x, "a thing", 0.0f) || !inside(t.x + t.run, "a thing's far end", 0.0f))
            return false;
        if ((t.kind == Kind::Lever || t.kind == Kind::Trigger) && !worksSomething(level, t.target)) {
            error = "a switch works nothing a switch can work";
            return false;
        }
        if (t.kind == Kind::Apple && baseHeight(level, t) - groundTop(level, t.x) - standingHeight(level, t) > REACH) {
            const bool served = std::any_of(level.things.begin(), level.things.end(), [&](const Thing& helper) {
                return helper.kind == t.servedBy && helper.kind != Kind::Apple &&
                       std::fabs(helper.x - t.x) <= SERVING_DISTANCE;
            });
            if (!served) {
                error = "an apple out of reach has no helper near it";
                return false;
            }
        }
    }
    // The level counts its sweets once its intro is over; one the pig stands on from the start
    // would be eaten before it is counted.
    for (const Thing& t : level.things) {
        const bool nearStart = t.kind == Kind::Sweet    ? std::fabs(t.x - level.pigX) < START_CLEARANCE
                               : t.kind == Kind::Sweets ? std::min(t.x, t.x + t.run) - START_CLEARANCE < level.pigX &&
                                                              level.pigX < std::max(t.x, t.x + t.run) + START_CLEARANCE
                                                        : false;
        if (nearStart && baseHeight(level, t) - groundTop(level, level.pigX) < REACH) {
            error = "a sweet lies where the pig starts";
            return false;
        }
    }
    for (const Thing& a : level.things) {
        if (!isSpoilingOrDeadly(a.kind))
            continue;
        const float from = a.x, to = a.x + std::max(a.run, 64.0f);
        auto within = [&](float x) { return x >= from - APPLE_CLEARANCE && x <= to + APPLE_CLEARANCE; };
        if (within(level.pigX) || within(level.houseX)) {
            error = "the pig or the house stands in mud, acid or a hazard";
            return false;
        }
        for (float x : appleXs)
            if (within(x)) {
                error = "an apple starts in mud, acid or a hazard";
                return false;
            }
        for (const Thing& c : level.things)
            if ((c.kind == Kind::Basket || c.kind == Kind::Compass || c.kind == Kind::WingedHat ||
                 c.kind == Kind::Umbrella) &&
                within(c.x)) {
                error = "a carried item starts in mud, acid or a hazard";
                return false;
            }
    }

    // The house stands on level ground: never on a pool's walls or in its liquid.
    for (const Pool& pool : poolsOf(level))
        if (level.houseX + HOUSE_HALF_WIDTH > pool.left && level.houseX - HOUSE_HALF_WIDTH < pool.right) {
            error = "the house stands in a pool";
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
            Apple* apple = static_cast<Apple*>(defaultApples[i]);
            place(apple, level.apples[i], groundTop(level, level.apples[i]) + APPLE_ABOVE + apple->physPointOffset.y);
        } else {
            defaultApples[i]->deleteMe();
        }
    }
    for (size_t i = defaultApples.size(); i < level.apples.size(); ++i) {
        const float x = level.apples[i];
        Apple::create(V3(x, groundTop(level, x) + APPLE_ABOVE, 0.0f), false);
    }

    ThingMaker maker(level, controller, terrain);
    maker.makePools();
    for (const Thing& t : level.things)
        if (!maker.make(t, error))
            return false;

    controller->playingArea = {left, std::max(highest + ROOM_ABOVE, maker.highest + ROOM_OVER_THINGS), right, bottom};
    controller->applesNeeded = level.applesNeeded;
    controller->bBonusLevel = level.bonus;
    controller->parTime = level.parTime;
    controller->season = static_cast<GameController::SeasonEnum>(level.season);
    controller->weatherIntensity = level.weather;
    NewLevelContents::dressGround(controller);
    return true;
}

} // namespace levelgen
