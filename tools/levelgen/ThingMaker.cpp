/*
 * Turns the records of a level description into objects of the running game and gives the makers
 * of each family their common steps. Pool liquids come first, then the things one after another,
 * and switches are joined last, because a switch may name a thing further down the list. The
 * results pile up in shared state: made, poolAreas, highest and error. Whatever the helpers build
 * is registered and constructed, then replicated and put in its home list, and only then placed.
 */
#include "ThingMaker.h"

#include <algorithm>
#include <cmath>

#include "ThingFamilies.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierVertex.h"
#include "game/geometry/Hull.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/world/GameController.h"
#include "object/BasicLink.h"
#include "object/Resources.h"
#include "render/Quad.h"
#include "render/Skin.h"

namespace levelgen {

namespace {

// Room kept above the highest point a thing reaches.
constexpr float ROOM_OVER_THING = 100.0f;
// The steepest an object is turned to rest on a slope.
constexpr float STEEPEST_REST = 0.35f;

} // namespace

void place(A99Object* object, float x, float y) {
    object->setPosition(V3(x, y, object->position.z));
    object->onEdited();
}

Skin* skinNamed(const char* name) { return findResource<Skin>(name); }

// The level is kept by reference, so it must outlive the maker. The pools are worked out once
// here, and makePools and poolOf both read that list.
ThingMaker::ThingMaker(const LevelDescription& level, GameController* controller, Terrain* terrain)
    : level(level), controller(controller), terrain(terrain), role(NetRole::current()), pools(poolsOf(level)) {}

void ThingMaker::makePools() {
    for (const DugPool& pool : pools)
        poolAreas[pool.thing] = makeLiquid(pool, *this);
}

bool ThingMaker::make(size_t thing) {
    // Set before the visit, so that the maker called by it can tell which thing it is making.
    index = thing;
    A99Object* object = std::visit([&](const auto& t) { return levelgen::make(t, *this); }, level.things[thing]);
    if (!object) {
        // A reason the maker gave itself is kept; this general one only fills in for silence.
        if (error.empty())
            error = std::string("a ") + kindName(level.things[thing]) + " could not be made";
        return false;
    }
    // connectSwitches reads made by the level's own indices, so things must be made from the first
    // onward with none skipped or repeated.
    made.push_back(object);
    return true;
}

bool ThingMaker::connectSwitches() {
    for (size_t i = 0; i < level.things.size(); ++i) {
        const char* works = nullptr;
        if (const Lever* lever = std::get_if<Lever>(&level.things[i]))
            works = lever->works;
        else if (const Trigger* trigger = std::get_if<Trigger>(&level.things[i]))
            works = trigger->works;
        else
            continue;
        A99Object* target = nullptr;
        // The search covers the whole list, so a target may stand before or after its switch. If
        // two things carry the same id, the later one is taken; a switch with no name matches
        // nothing.
        for (size_t j = 0; j < level.things.size(); ++j)
            if (const char* id = idOf(level.things[j]); id && works && std::string(id) == works)
                target = made[j];
        if (!target) {
            error = std::string("a switch works '") + (works ? works : "") + "', which no thing carries";
            return false;
        }
        connectSwitch(made[i], target);
    }
    return true;
}

A99Object* ThingMaker::finish(A99Object* object, float x, float y) {
    postReplicate(object);
    object->homeList->netAdd(object);
    place(object, x, y);
    return object;
}

void ThingMaker::postReplicate(QelBase* object) {
    object->netCallNetPostReplicate();
    object->netCallNetPostReplicateGlobal();
}

// A top of 300 raises highest to at least 400; a lower thing made afterwards leaves it alone.
void ThingMaker::reach(float top) { highest = std::max(highest, top + ROOM_OVER_THING); }

void ThingMaker::shapePath(BezierPath* path, float x, float y, float run, float rise) {
    place(path, x, y);
    path->addVertex(V3(0.0f, 0.0f, 0.0f));
    path->addVertex(V3(run, rise, 0.0f));
    path->onEdited();
}

void ThingMaker::reshape(BezierPath* path, const std::vector<V3>& points, bool cornered) {
    std::vector<BezierVertex*> existing;
    for (BasicLink* node = path->vertices.firstChild; node; node = node->next)
        existing.push_back(static_cast<BezierVertex*>(static_cast<QelBase*>(node)));
    for (size_t i = 0; i < points.size(); ++i) {
        if (i < existing.size()) {
            // An inner vertex gets an eighth of the way between its neighbours, an end vertex a
            // quarter of its only segment. For points at x 0, 100 and 300 the tangents are 25,
            // 37.5 and 50 long. The clamped indices keep the ends from reading outside points.
            const V3 chord = (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]) * 0.25f;
            existing[i]->setVertex(points[i]);
            existing[i]->setTangent(i > 0 && i + 1 < points.size() ? chord * 0.5f : chord);
        } else {
            path->addVertex(points[i]);
        }
    }
    // A segment between two vertices without tangents runs straight between them.
    if (cornered)
        for (BasicLink* node = path->vertices.firstChild; node; node = node->next)
            static_cast<BezierVertex*>(static_cast<QelBase*>(node))->setTangent(V3(0.0f, 0.0f, 0.0f));
    path->onEdited();
}

void ThingMaker::box(A99Object* object, float halfWidth, float halfHeight) {
    A99Object::createHull(object);
    object->pHull->addVertex(-halfWidth, halfHeight, 0.0f, true);
    object->pHull->addVertex(halfWidth, halfHeight, 0.0f, true);
    object->pHull->addVertex(halfWidth, -halfHeight, 0.0f, true);
    object->pHull->addVertex(-halfWidth, -halfHeight, 0.0f, true);
    object->pHull->closeHull();
}

A99Object* ThingMaker::picture(const char* frame, float x, float y, float sx, float sy, float angle) {
    A99Object* shown = add<A99Object>();
    shown->set(skinNamed(frame), nullptr, nullptr, nullptr);
    shown->setPosition(V3(x, y, shown->position.z));
    shown->setRotation(V3(0.0f, 0.0f, angle));
    shown->setScale(V3(sx, sy, 1.0f));
    shown->onEdited();
    return shown;
}

void ThingMaker::standUpright(A99Object* object, float x, float halfWidth, float lift) {
    // With ground at 100 and 120 under the edges and a lift of 30, the origin comes to 130. Only
    // the two edges are sampled, not the ground between them.
    const float base = std::min(ground(x - halfWidth), ground(x + halfWidth));
    place(object, x, base + lift);
}

void ThingMaker::standOnSlope(A99Object* object, float x, float halfWidth, float lift) {
    const float left = ground(x - halfWidth), right = ground(x + halfWidth);
    // Edges at 0 and 20 with a half width of 50 give about 0.197 radians. A rise of 60 would give
    // 0.54 and is held to 0.35, where the edges no longer both meet the ground.
    const float angle = std::clamp(std::atan2(right - left, 2.0f * halfWidth), -STEEPEST_REST, STEEPEST_REST);
    const float middle = (left + right) * 0.5f;
    object->setRotation(V3(0.0f, 0.0f, angle));
    // The lift is measured along the object's turned up direction, so the middle of its base stays
    // at x however far it leans.
    place(object, x - lift * std::sin(angle), middle + lift * std::cos(angle));
}

TerrainDeco* ThingMaker::earthStrip() {
    for (BasicLink* node = controller->objectList->firstChild; node; node = node->next)
        if (TerrainDeco* deco = dynamic_cast<TerrainDeco*>(static_cast<QelBase*>(node)))
            if (deco->skinFlags & TerrainDeco::FLAG_FILL)
                return deco;
    return nullptr;
}

TerrainDeco* ThingMaker::strip(const char* frame, float from, float to, int32_t flags, float nudge, float thickness) {
    TerrainDeco* deco = new TerrainDeco();
    role->registerObject(deco, 0);
    // The cast drops the fraction and one is added, so the strip is not cut short: 100 units in
    // segments of 32 give 4.
    const int32_t segments = static_cast<int32_t>((to - from) / static_cast<float>(terrain->segmentWidth)) + 1;
    deco->sendConstruct(terrain, static_cast<Quad*>(skinNamed(frame)), segments,
                        flags | TerrainDeco::FLAG_FADE_IN | TerrainDeco::FLAG_FADE_OUT);
    postReplicate(deco);
    deco->homeList->netAdd(deco);
    deco->skinNudgeAbs[1] = nudge;
    deco->skinTexScale[1] = thickness;
    // The strip is placed by its middle, after the nudge and thickness are set, so that the edit
    // call in place comes when they are in force.
    place(deco, (from + to) * 0.5f, ground((from + to) * 0.5f));
    return deco;
}

// The pointer leads into pools itself, so it holds only while that list is left unchanged.
const DugPool* ThingMaker::poolOf(size_t thing) const {
    for (const DugPool& pool : pools)
        if (pool.thing == thing)
            return &pool;
    return nullptr;
}

} // namespace levelgen
