/*
 * Turns the level's solid hulls, as they stand after a given set of switches, into a graph of
 * spots the pig can stand on, and searches it. Hull segments come first, then spots along the
 * floors, then edges for walking, riding platforms and simulated flights. Edges are kept forward
 * and backward, so that one breadth-first search answers both where a spot leads and what leads to
 * it. Results are marks indexed like spots, whose order must not change once the edges are built.
 * The graph for a pig without helpers differs in its flights only.
 */
#include "ReachStage.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Route.h"
#include "game/creatures/Bear.h"
#include "game/creatures/Bee.h"
#include "game/creatures/Hedgehog.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "game/mechanisms/DangerArea.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/mechanisms/Explodable.h"
#include "game/mechanisms/ExplodableCenter.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/Springboard.h"
#include "game/mechanisms/Switch.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/world/GameController.h"
#include "game/world/PathFollower.h"
#include "object/LiveChildren.h"

namespace levelgen {

namespace {

// The pig's own moves on the ground (and in the air, where it steers as on the ground); a
// flight is followed a frame at a time for at most so many frames.
const Pig::Movement& groundMovement() { return Pig::movementFor(DangerArea::AREA_NONE); }
// Flights advance by this much time at each step.
constexpr float STEP = static_cast<float>(FRAME_STEP);
constexpr int LONGEST_FLIGHT = 300;
// Spots lie this far apart along a floor; the pig walks between spots this near.
constexpr float SPOT_SPACING = 20.0f;
constexpr float WALK_ACROSS = 32.0f, WALK_UP = 24.0f;
// A wall stops the pig that walks, or that lands beside it, when it stands this high over the feet.
const V3 WALK_LIFT(0.0f, 8.0f, 0.0f);
// The room a standing pig needs over its feet, in its radii.
constexpr float HEADROOM = 1.8f;
// A flight's landing belongs to the spot this near it, and so does a place the pig sets out from.
constexpr float LANDING_NEAR = 40.0f;
// The pig's start belongs to the spot this near it.
constexpr float START_NEAR = 100.0f;
// Segments are listed by upright strips this wide, so that a wall test or a step of a flight looks
// only at the segments near it.
constexpr float COLUMN = 64.0f;
// A segment whose normal points up (or down) more steeply than this is a floor (or a ceiling).
constexpr float FLAT = 0.70710678f;
// The pig is home this near the house's centre.
constexpr float HOME = 60.0f;
// A creature's beat is looked at in so many steps along its way.
constexpr int CREATURE_BEAT_SAMPLES = 32;

// Works in the level's plane and leaves z out.
float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y; }

} // namespace

// The order matters: spots need the segments, nearestSpot needs byX, and join needs the start,
// because a flight out of the level becomes an edge to it. The reached spots are spread last, over
// the finished edges.
ReachStage::ReachStage(GameController& level, const std::set<const A99Object*>& switched, const std::vector<V3>& from) {
    const Pig* pig = static_cast<const Pig*>(level.findPig());
    pigCentre = pig->radius;
    house = level.findHouse()->position;
    bottom = level.playingArea.bottom;
    left = level.playingArea.left;
    right = level.playingArea.right;
    // Helpers are looked for in the whole cargo list, wherever they lie: the carrying graph takes
    // the pig to have them from its start.
    for (QelBase* item : liveChildren(level.cargoList)) {
        doubleJump = doubleJump || dynamic_cast<::WingedHat*>(item);
        umbrella = umbrella || dynamic_cast<::Umbrella*>(item);
    }
    collectSegments(level, switched);
    placeSpots(level);
    byX.resize(spots.size());
    for (size_t i = 0; i < spots.size(); ++i)
        byX[i] = static_cast<int>(i);
    // Holds indices into spots sorted by x, while spots itself keeps its order. Both nearestSpot
    // and the walking edges rely on this sorting.
    std::stable_sort(byX.begin(), byX.end(), [&](int a, int b) { return spots[a].at.x < spots[b].at.x; });
    // A flight out of the playing area brings the pig back to its start.
    start = nearestSpot(pig->physPoint.position, START_NEAR);
    join(carrying, true);
    // Without a hat or an umbrella the flights would come out the same, so the second graph is not
    // built.
    if (hasHelper())
        join(bare, false);
    markFainting(level);

    // A level whose start has no spot near it reaches nothing from there, but the places handed in
    // still count.
    fromStart.assign(spots.size(), 0);
    if (start >= 0)
        spread(start, carrying.forward, fromStart);
    // Spots already marked are skipped, since everything they lead to is marked as well.
    for (const V3& place : from)
        if (const int spot = nearestSpot(place, LANDING_NEAR); spot >= 0 && !fromStart[static_cast<size_t>(spot)])
            spread(spot, carrying.forward, fromStart);
}

// Reads every solid hull into world segments, with closed outlines for the inside tests, the
// terrain's points for groundAt and the strips for quick lookup. Only hulls that still stand in
// this stage enter.
void ReachStage::collectSegments(GameController& level, const std::set<const A99Object*>& switched) {
    // A charge set off throws away the crates within its blast, and goes itself.
    std::set<const A99Object*> blown;
    for (const A99Object* target : switched)
        if (const ExplodableCenter* charge = dynamic_cast<const ExplodableCenter*>(target)) {
            // The charge goes in beside its crates, so that the hull loop passes over its own hull
            // too.
            blown.insert(charge);
            for (Explodable* crate : liveChildren<Explodable>(level.explodableList))
                if (isWithinRadius(crate->position, charge->position, charge->explosionRadius))
                    blown.insert(crate);
        }
    for (Hull* hull : liveChildren<Hull>(level.hullList)) {
        A99Object* owner = hull->pRef.get();
        if (!owner || hull->hullType != Hull::HULL_SOLID || blown.count(owner))
            continue;
        const bool isGround = dynamic_cast<Terrain*>(owner) != nullptr;
        // A drawbridge's deck turned to its pose in this stage for the reading of its hull, and
        // back afterwards.
        ::Drawbridge* bridge = dynamic_cast<::Drawbridge*>(owner);
        const float pose = bridge ? bridge->rotation.z : 0.0f;
        if (bridge) {
            // Switching turns the deck over from the pose it starts in: one that starts lowered
            // and is switched stands raised, and one that starts raised comes down.
            const bool lowered = bridge->bLowered != (switched.count(bridge) > 0);
            bridge->rotation.z = bridge->angleFor(lowered ? 1.0f : 0.0f);
            bridge->updateVisuals();
        }
        // A moving platform also stands at both ends of its path, and the pig rides it from the
        // one to the other; one that waits for its switch stays where it stands until switched.
        ::Platform* platform = dynamic_cast<::Platform*>(owner);
        const bool moving = platform && platform->pPath.get() &&
                            (platform->bActivated || platform->bActivatedByTouch || switched.count(platform));
        if (moving) {
            BezierPath* path = platform->pPath.get();
            const int ride = rides++;
            // Both ends get the same ride number, and ordinals start again from 0 at each end, so
            // a segment has the same pair at both and join can match their spots. The platform
            // where it stands now is read further down, like any other hull.
            for (float alpha : {0.0f, 1.0f}) {
                const V3 shift = path->position + path->evaluate(alpha, nullptr) - platform->position;
                int ordinal = 0;
                for (HullSegment* s : liveChildren<HullSegment>(&hull->segments)) {
                    if (!s->v1.get() || !s->v2.get())
                        continue;
                    const V3 mid = (s->v1.get()->vertex + s->v2.get()->vertex) * 0.5f;
                    // Turning two points and taking their difference drops the owner's position
                    // and leaves the direction alone. It is then brought to length 1, as the
                    // distances and the slope test need.
                    V3 n = owner->local2world(mid + s->normal) - owner->local2world(mid);
                    const float length = std::sqrt(n.x * n.x + n.y * n.y);
                    if (length <= 0.0f)
                        continue;
                    n = V3(n.x / length, n.y / length, 0.0f);
                    // These copies are not closed and have no outline: they carry or stop the pig
                    // but do not count as solid inside.
                    segments.push_back({owner->local2world(s->v1.get()->vertex) + shift,
                                        owner->local2world(s->v2.get()->vertex) + shift, n, n.y > FLAT, n.y < -FLAT,
                                        false, -1, ride, ordinal++});
                }
            }
        }
        bool closed = true;
        std::vector<V3> outline;
        const size_t first = segments.size();
        for (HullSegment* s : liveChildren<HullSegment>(&hull->segments)) {
            if (!s->v1.get() || !s->v2.get())
                continue;
            // One segment without a neighbour on either side leaves the whole hull open.
            closed = closed && s->prevSegment && s->nextSegment;
            const V3 mid = (s->v1.get()->vertex + s->v2.get()->vertex) * 0.5f;
            const V3 a = owner->local2world(s->v1.get()->vertex);
            const V3 b = owner->local2world(s->v2.get()->vertex);
            V3 n = owner->local2world(mid + s->normal) - owner->local2world(mid);
            const float length = std::sqrt(n.x * n.x + n.y * n.y);
            if (length <= 0.0f)
                continue;
            n = V3(n.x / length, n.y / length, 0.0f);
            segments.push_back({a, b, n, n.y > FLAT, n.y < -FLAT, false, -1});
            outline.push_back(a);
            if (isGround)
                ground.push_back(a), ground.push_back(b);
        }
        // The level's own object was turned for the reading, so its pose is put back before the
        // next hull.
        if (bridge) {
            bridge->rotation.z = pose;
            bridge->updateVisuals();
        }
        // A closed outline wound clockwise (negative area) is solid inside; the playing area's
        // boundary is wound the other way and holds the level.
        float area = 0.0f;
        // This sums twice the signed area, but only the sign is used. The square (0,0), (0,1),
        // (1,1), (1,0) runs clockwise and gives 0 - 1 - 1 + 0 = -2, so it is solid inside.
        for (size_t i = 0; i < outline.size(); ++i) {
            const V3& p = outline[i];
            const V3& q = outline[(i + 1) % outline.size()];
            area += p.x * q.y - q.x * p.y;
        }
        // The house's outline is no ledge: the pig walks in at its door.
        if (closed && outline.size() >= 3 && area < 0.0f && !dynamic_cast<House*>(owner)) {
            for (size_t i = first; i < segments.size(); ++i) {
                segments[i].closed = true;
                segments[i].outline = static_cast<int>(outlines.size());
            }
            outlines.push_back(outline);
        }
    }
    // groundAt searches these points by halves and needs them sorted by x.
    std::sort(ground.begin(), ground.end(), [](const V3& a, const V3& b) { return a.x < b.x; });
    columnLeft = left - COLUMN;
    // There is one spare strip at the left and room at the right for the edge itself. An area 640
    // wide gets 13 strips: its left edge lies in strip 1 and its right edge in strip 11.
    columns.assign(static_cast<size_t>((right - left) / COLUMN) + 3, {});
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        const int from = std::max(0, static_cast<int>((std::min(s.a.x, s.b.x) - columnLeft) / COLUMN));
        const int to = std::min(static_cast<int>(columns.size()) - 1,
                                static_cast<int>((std::max(s.a.x, s.b.x) - columnLeft) / COLUMN));
        // A segment is entered in every strip it spans, so a search over several strips may test
        // it more than once, which changes no result.
        for (int c = from; c <= to; ++c)
            columns[static_cast<size_t>(c)].push_back(static_cast<int>(i));
    }
}

// Marks where the pig can faint on its feet. This holds for either set of moves; falls out of the
// level depend on the flights and are kept in each graph.
void ReachStage::markFainting(GameController& level) {
    fainting.assign(spots.size(), 0);
    // Next to a hazard or acid, where the pig walks in.
    for (const V3& hazard : hazards)
        for (size_t i = 0; i < spots.size(); ++i)
            if (std::fabs(spots[i].at.x - hazard.x) <= WALK_ACROSS && std::fabs(spots[i].at.y - hazard.y) <= WALK_UP &&
                !wallBetween(spots[i].at + WALK_LIFT, hazard + WALK_LIFT))
                fainting[i] = 1;
    // Along the beat of a creature that fells the pig at a touch.
    for (A99Object* object : liveChildren<A99Object>(level.objectList)) {
        // This test also guards the cast to PathFollower below, which is not checked by itself.
        if (!IS_KIND_OF(object, ::Bear) && !IS_KIND_OF(object, ::Bee) && !IS_KIND_OF(object, ::Hedgehog))
            continue;
        // The place where the creature stands is included, so one without a path is covered too.
        std::vector<V3> beat = {object->position};
        if (BezierPath* path = static_cast<PathFollower*>(object)->pPath.get())
            for (int k = 0; k <= CREATURE_BEAT_SAMPLES; ++k)
                beat.push_back(
                    path->position +
                    path->evaluate(static_cast<float>(k) / static_cast<float>(CREATURE_BEAT_SAMPLES), nullptr));
        // A touch is judged by the same reach as a kick, see isNear.
        for (const V3& point : beat)
            for (size_t i = 0; i < spots.size(); ++i)
                if (isNear(spots[i], point))
                    fainting[i] = 1;
    }
}

// Gives the spots where a faint can happen at once. To find those from which the pig can get to
// one, the caller passes these marks to leadingTo.
ReachStage::Marks ReachStage::faints(Moves moves) const {
    Marks marks = fainting;
    const Marks& falls = graph(moves).fallsOut;
    for (size_t i = 0; i < marks.size(); ++i)
        marks[i] = marks[i] || falls[i];
    return marks;
}

// Height of the terrain at x, drawn straight between the points on either side: from (0, 10) to
// (20, 30), x = 5 gives 15. Beyond the ends the last height runs on, and with no terrain the
// result lies so low that nothing counts as below ground.
float ReachStage::groundAt(float x) const {
    if (ground.empty())
        return -1e9f;
    if (x <= ground.front().x)
        return ground.front().y;
    if (x >= ground.back().x)
        return ground.back().y;
    // The two tests above leave x strictly between the ends, so there is a point before this one
    // and this one exists.
    auto next = std::lower_bound(ground.begin(), ground.end(), x, [](const V3& p, float v) { return p.x < v; });
    const V3& b = *next;
    const V3& a = *(next - 1);
    return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
}

// The ground is given 2 units of slack, so that points resting on it are not taken as buried. With
// the ground at 100, a point at 98.5 is outside and one at 97 is inside.
bool ReachStage::insideSolid(const V3& point) const {
    if (groundAt(point.x) > point.y + 2.0f)
        return true;
    return underLedge(point);
}

// Counts how often a line from the point to the right crosses the outline; an odd number means
// inside. Only closed outlines are looked at, not the terrain's height.
bool ReachStage::underLedge(const V3& point) const {
    for (const std::vector<V3>& outline : outlines) {
        bool inside = false;
        for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const V3& p = outline[i];
            const V3& q = outline[j];
            // The first test lets through only edges whose ends lie on different sides of the
            // point's height, so the division is never by zero.
            if ((p.y > point.y) != (q.y > point.y) && point.x < (q.x - p.x) * (point.y - p.y) / (q.y - p.y) + p.x)
                inside = !inside;
        }
        if (inside)
            return true;
    }
    return false;
}

// Goes through the floors in the order of the segments and fills both spots and hazards. A spot
// lies at the pig's feet; tests that need its middle add pigCentre.
void ReachStage::placeSpots(GameController& level) {
    std::vector<DangerArea*> areas;
    for (DangerArea* area : liveChildren<DangerArea>(level.dangerAreaList))
        areas.push_back(area);
    std::vector<::Springboard*> boards;
    for (::Springboard* board : liveChildren<::Springboard>(level.objectList))
        boards.push_back(board);
    for (const Segment& s : segments) {
        if (!s.floor)
            continue;
        const float length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        // The floor is cut into equal pieces with a spot in the middle of each. A length of 70
        // gives 3 pieces, with spots at about 11.7, 35 and 58.3; a floor shorter than the spacing
        // still gets one.
        const int count = std::max(1, static_cast<int>(length / SPOT_SPACING));
        for (int i = 0; i < count; ++i) {
            const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            // Raised half a unit, so that the spot lies on the free side of its own floor.
            const V3 at(s.a.x + (s.b.x - s.a.x) * f, s.a.y + (s.b.y - s.a.y) * f + 0.5f, 0.0f);
            // The pig stands there only outside every solid (a floor may run on inside one, as
            // the ground does under a slab that lies on it) and with room over its back: not
            // where a ledge hangs lower.
            if (at.y < bottom || at.x < left || at.x > right || insideSolid(at) ||
                insideSolid(at + V3(0.0f, 3.0f, 0.0f)) || underLedge(at + V3(0.0f, HEADROOM * pigCentre, 0.0f)))
                continue;
            const Pig::Movement& walking = groundMovement();
            Spot spot{at, walking.jumpSpeed, walking.gravity, walking.maxSpeed, 0.0f};
            spot.ride = s.ride;
            // Names the same spot at both ends of a ride, as long as a segment has fewer than 1000
            // spots: segment 2, spot 3 gives 2003.
            spot.place = s.ordinal * 1000 + i;
            int type = 0;
            for (DangerArea* area : areas)
                if (area->containsPoint(V3(at.x, at.y + pigCentre, 0.0f)))
                    type = std::max(type, static_cast<int>(area->getAreaType()));
            if (type == DangerArea::AREA_ACID || type == DangerArea::AREA_HAZARD) {
                // The pig cannot stand here, so no spot is made and no edge leads here;
                // markFainting uses the place to mark the spots beside it.
                hazards.push_back(at);
                continue;
            }
            if (type == DangerArea::AREA_WATER || type == DangerArea::AREA_MUD) {
                const Pig::Movement& wading = Pig::movementFor(type);
                // Jump, fall and top speed are those of the area the pig stands in, and its
                // flights from here keep them.
                spot.jump = wading.jumpSpeed, spot.gravity = wading.gravity, spot.speed = wading.maxSpeed;
            }
            for (::Springboard* board : boards) {
                const V3 d = board->position - (at + V3(0.0f, pigCentre, 0.0f));
                // Measured from the pig's middle. If several boards are this near, the last one in
                // the list sets the launch.
                if (d.x * d.x + d.y * d.y < 80.0f * 80.0f)
                    spot.launch = board->force;
            }
            spots.push_back(spot);
        }
    }
}

// Whether a wall stops the way from a to b. Walls stop from the side their normal points to, so
// the answer may differ for the way back, and callers must give the points in the direction of the
// move.
bool ReachStage::wallBetween(const V3& a, const V3& b) const {
    const int c0 = std::max(0, static_cast<int>((std::min(a.x, b.x) - columnLeft) / COLUMN));
    const int c1 =
        std::min(static_cast<int>(columns.size()) - 1, static_cast<int>((std::max(a.x, b.x) - columnLeft) / COLUMN));
    for (int c = c0; c <= c1; ++c)
        for (int index : columns[static_cast<size_t>(c)]) {
            const Segment& s = segments[static_cast<size_t>(index)];
            // Floors carry the pig, and a ceiling lets it pass under wherever it stands: the
            // pig's own underside of a slab lies just its height lower.
            if (s.floor || s.ceiling)
                continue;
            const float d0 = dot(a - s.a, s.normal), d1 = dot(b - s.a, s.normal);
            if (d0 >= 0.0f && d1 < 0.0f) {
                // The distances to the wall's line give the crossing: 6 in front and 2 behind puts
                // it at 6 / 8, three quarters of the way. It counts only if it falls between the
                // segment's ends.
                const V3 p = a + (b - a) * (d0 / (d0 - d1));
                const V3 along = s.b - s.a;
                const float t = dot(p - s.a, along) / std::max(dot(along, along), 1e-6f);
                if (t >= 0.0f && t <= 1.0f)
                    return true;
            }
        }
    return false;
}

// Follows one flight step by step until it lands, falls below the playing area or runs out of
// steps. steer is -1, 0 or 1; with steerAtTop it waits until the pig stops rising. Flights without
// helpers ignore the hat and the umbrella even when the level has them.
ReachStage::Landing ReachStage::fly(V3 from, float vx, float vy, int steer, bool steerAtTop, const Spot& spot,
                                    bool helpers) const {
    const Pig::Movement& moves = groundMovement();
    // Starts a little above the floor, so that the first step does not begin on the floor's line.
    V3 at = from + V3(0.0f, 1.0f, 0.0f);
    // secondJump tells that the jump is spent, so it starts as true when there is none to use.
    bool topped = false, secondJump = !(doubleJump && helpers);
    const bool floats = umbrella && helpers;
    // The pig counts as in water or mud when its spot's gravity differs from the ground's, and the
    // umbrella then does nothing.
    const bool inArea = spot.gravity != moves.gravity;
    for (int step = 0; step < LONGEST_FLIGHT; ++step) {
        topped = topped || vy <= 0.0f;
        if (steer != 0 && (!steerAtTop || topped))
            vx = std::clamp(vx + static_cast<float>(steer) * moves.acceleration * STEP, -spot.speed, spot.speed);
        // The second jump comes at the top of the first, or at once when the pig only steps off an
        // edge. Clearing topped makes late steering wait for the new top.
        if (!secondJump && topped) {
            vy = moves.jumpSpeed;
            secondJump = true;
            topped = false;
        }
        const float gravity = floats && !inArea && vy <= 0.0f ? Pig::UMBRELLA_MOVEMENT.gravity : spot.gravity;
        vy += gravity * STEP;
        const V3 next = at + V3(vx * STEP, vy * STEP, 0.0f);
        // The first segment the step crosses from its free side.
        float first = 2.0f;
        const Segment* hit = nullptr;
        const int c0 = std::max(0, static_cast<int>((std::min(at.x, next.x) - columnLeft) / COLUMN));
        const int c1 = std::min(static_cast<int>(columns.size()) - 1,
                                static_cast<int>((std::max(at.x, next.x) - columnLeft) / COLUMN));
        for (int c = c0; c <= c1; ++c)
            for (int index : columns[static_cast<size_t>(c)]) {
                const Segment& s = segments[static_cast<size_t>(index)];
                const float d0 = dot(at - s.a, s.normal), d1 = dot(next - s.a, s.normal);
                // A segment is met from its free side only, so the pig can rise through a floor
                // from below.
                if (!(d0 >= 0.0f && d1 < 0.0f))
                    continue;
                const float t = d0 / (d0 - d1);
                const V3 p = at + (next - at) * t;
                const V3 along = s.b - s.a;
                const float u = dot(p - s.a, along) / std::max(dot(along, along), 1e-6f);
                // A little slack past both ends keeps the pig from slipping through where two
                // segments meet. The smallest t wins, as the pig meets that segment first.
                if (u >= -0.01f && u <= 1.01f && t < first) {
                    first = t;
                    hit = &s;
                }
            }
        if (hit) {
            const V3 p = at + (next - at) * first;
            // A floor met while still rising, as on an uphill run, is no landing; it is slid along
            // like a wall.
            if (hit->floor && vy <= 0.0f)
                return {true, false, p};
            // A wall or a ceiling: the pig slides along it.
            at = p + hit->normal * 0.5f;
            // Takes away the part of the speed that goes into the surface. At speed (5, -3)
            // against a wall with normal (-1, 0), into is -5, so vx becomes 0 and vy stays -3. The
            // rest of this step is dropped.
            const float into = vx * hit->normal.x + vy * hit->normal.y;
            vx -= hit->normal.x * into;
            vy -= hit->normal.y * into;
            continue;
        }
        at = next;
        if (at.y < bottom)
            return {false, true, at};
    }
    // Still in the air after the last step: neither landed nor fallen out, so join adds no edge.
    return {};
}

// Finds the closest spot nearer than within that no wall parts from the place, or -1 if there is
// none. The sorted byX limits the search to spots within that distance across.
int ReachStage::nearestSpot(const V3& at, float within) const {
    int best = -1;
    float bestDistance = within * within;
    auto from = std::lower_bound(byX.begin(), byX.end(), at.x - within,
                                 [&](int spot, float x) { return spots[static_cast<size_t>(spot)].at.x < x; });
    for (auto it = from; it != byX.end() && spots[static_cast<size_t>(*it)].at.x <= at.x + within; ++it) {
        const V3 d = spots[static_cast<size_t>(*it)].at - at;
        const float distance = d.x * d.x + d.y * d.y;
        // The distance is compared first, so that the dearer wall test runs only for a spot that
        // would win.
        if (distance < bestDistance && !wallBetween(at + WALK_LIFT, spots[static_cast<size_t>(*it)].at + WALK_LIFT)) {
            bestDistance = distance;
            best = *it;
        }
    }
    return best;
}

// Builds one set of moves from nothing. The same edge may be entered several times, by walking and
// by different flights; the searches skip spots already marked, so this does no harm.
void ReachStage::join(Graph& graph, bool helpers) const {
    graph.forward.assign(spots.size(), {});
    graph.backward.assign(spots.size(), {});
    graph.fallsOut.assign(spots.size(), 0);
    const auto edge = [&](int from, int to) {
        // Takes the -1 of nearestSpot or of a missing start and adds nothing for it, nor for a
        // move that ends where it began.
        if (from != to && to >= 0) {
            graph.forward[static_cast<size_t>(from)].push_back(to);
            graph.backward[static_cast<size_t>(to)].push_back(from);
        }
    };
    for (size_t k = 0; k < byX.size(); ++k)
        for (size_t m = k + 1; m < byX.size() && spots[byX[m]].at.x - spots[byX[k]].at.x <= WALK_ACROSS; ++m) {
            const Spot& a = spots[byX[k]];
            const Spot& b = spots[byX[m]];
            if (std::fabs(a.at.y - b.at.y) > WALK_UP)
                continue;
            // Each way is tested by itself, because walls stop from one side only.
            if (!wallBetween(a.at + WALK_LIFT, b.at + WALK_LIFT))
                edge(byX[k], byX[m]);
            if (!wallBetween(b.at + WALK_LIFT, a.at + WALK_LIFT))
                edge(byX[m], byX[k]);
        }

    // A ride: the same place on a platform at both ends of its path.
    std::vector<int> riding;
    for (size_t i = 0; i < spots.size(); ++i)
        if (spots[i].ride >= 0)
            riding.push_back(static_cast<int>(i));
    for (size_t k = 0; k < riding.size(); ++k)
        for (size_t m = k + 1; m < riding.size(); ++m) {
            const Spot& a = spots[static_cast<size_t>(riding[k])];
            const Spot& b = spots[static_cast<size_t>(riding[m])];
            // The ride number tells the platform and place the spot on it, so each spot is joined
            // to its own copy at the other end, in both directions.
            if (a.ride == b.ride && a.place == b.place) {
                edge(riding[k], riding[m]);
                edge(riding[m], riding[k]);
            }
        }

    for (size_t i = 0; i < spots.size(); ++i) {
        const Spot& spot = spots[i];
        const auto land = [&](float vx, float vy, int steer, bool atTop) {
            const Landing landing = fly(spot.at, vx, vy, steer, atTop, spot, helpers);
            if (landing.fellOut) {
                // Kept beside the edge to the start, because the edge is left out when there is no
                // start or this is the start, while the faint still counts.
                graph.fallsOut[i] = 1;
                edge(static_cast<int>(i), start);
            } else if (landing.landed)
                edge(static_cast<int>(i), nearestSpot(landing.at, LANDING_NEAR));
        };
        // A launch of 0 is a step off an edge; the others are the jump and, near a springboard,
        // its throw.
        std::vector<float> launches = {0.0f, spot.jump};
        if (spot.launch > 0.0f)
            launches.push_back(spot.launch);
        for (float vy : launches)
            for (int side : {-1, 1}) {
                // Five flights to each side: running and steering on, from a stand steering at
                // once or from the top, and running at full or half speed without steering. That
                // makes 20 flights from a spot, 30 at a springboard.
                land(side * spot.speed, vy, side, false);
                land(0.0f, vy, side, false);
                land(0.0f, vy, side, true);
                land(side * spot.speed, vy, 0, false);
                land(side * spot.speed * 0.5f, vy, 0, false);
            }
    }
}

// Breadth-first search that adds to marked without clearing it. It does not go on from spots
// marked before, so those must already have been spread over the same edges. from must be a real
// spot, not -1.
void ReachStage::spread(int from, const std::vector<std::vector<int>>& edges, Marks& marked) const {
    std::deque<int> queue = {from};
    marked[static_cast<size_t>(from)] = 1;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (int next : edges[static_cast<size_t>(at)])
            if (!marked[static_cast<size_t>(next)]) {
                marked[static_cast<size_t>(next)] = 1;
                queue.push_back(next);
            }
    }
}

// Whether the pig at this spot can kick or jump at the point. The reach is measured from its feet,
// equal to both sides but with limits of its own above and below.
bool ReachStage::isNear(const Spot& spot, const V3& point) const {
    const V3 d = point - spot.at;
    return std::fabs(d.x) < KICK_ACROSS && d.y > -KICK_BELOW && d.y < KICK_ABOVE;
}

ReachStage::Marks ReachStage::near(const V3& point) const {
    Marks marks(spots.size(), 0);
    for (size_t i = 0; i < spots.size(); ++i)
        marks[i] = isNear(spots[i], point);
    return marks;
}

ReachStage::Marks ReachStage::home() const {
    Marks marks(spots.size(), 0);
    // Compares the pig's middle, not its feet, with the house, across and up separately, so the
    // reach is a square.
    for (size_t i = 0; i < spots.size(); ++i)
        marks[i] = std::fabs(spots[i].at.x - house.x) < HOME && std::fabs(spots[i].at.y + pigCentre - house.y) < HOME;
    return marks;
}

ReachStage::Marks ReachStage::atSwitch(const Switch& lever) const {
    Marks marks(spots.size(), 0);
    for (size_t i = 0; i < spots.size(); ++i)
        marks[i] = lever.isPigAt(spots[i].at + V3(0.0f, pigCentre, 0.0f), pigCentre);
    return marks;
}

// Starts from each marked spot not yet covered by an earlier start, so a spot is queued at most
// once overall. The marked spots themselves are part of the result.
ReachStage::Marks ReachStage::spreadAll(const Marks& marked, const std::vector<std::vector<int>>& edges) const {
    Marks marks(spots.size(), 0);
    for (size_t i = 0; i < spots.size(); ++i)
        if (marked[i] && !marks[i])
            spread(static_cast<int>(i), edges, marks);
    return marks;
}

// Runs from the goal along the backward edges, so one search finds every spot that gets there.
ReachStage::Marks ReachStage::leadingTo(Moves moves, const Marks& goal) const {
    return spreadAll(goal, graph(moves).backward);
}

ReachStage::Marks ReachStage::leadingFrom(Moves moves, const Marks& from) const {
    return spreadAll(from, graph(moves).forward);
}

// Numbers the strongly connected parts from 0, each after the parts it leads to. With edges 0 to
// 1, 1 to 0 and 1 to 2, spot 2 is part 0 and spots 0 and 1 are part 1.
std::vector<int> ReachStage::parts(Moves moves) const {
    // Tarjan's algorithm, without recursion.
    const std::vector<std::vector<int>>& forward = graph(moves).forward;
    const int n = static_cast<int>(spots.size());
    std::vector<int> index(spots.size(), -1), low(spots.size(), 0), part(spots.size(), -1);
    Marks onStack(spots.size(), 0);
    std::vector<int> stack;
    int counter = 0, parts = 0;
    for (int root = 0; root < n; ++root) {
        if (index[static_cast<size_t>(root)] >= 0)
            continue;
        // Takes the place of the call stack: each entry is a spot and the number of its next edge
        // to look at.
        std::vector<std::pair<int, size_t>> calls = {{root, 0}};
        while (!calls.empty()) {
            // These refer into calls, and a push may move its entries, so neither is used again
            // after one in the same round.
            auto& [v, next] = calls.back();
            const size_t vi = static_cast<size_t>(v);
            if (next == 0 && index[vi] < 0) {
                index[vi] = low[vi] = counter++;
                stack.push_back(v);
                onStack[vi] = 1;
            }
            if (next < forward[vi].size()) {
                const int w = forward[vi][next++];
                const size_t wi = static_cast<size_t>(w);
                if (index[wi] < 0)
                    calls.push_back({w, 0});
                else if (onStack[wi])
                    low[vi] = std::min(low[vi], index[wi]);
                continue;
            }
            // Nothing on the stack above this spot leads further back than to it, so it and all
            // above it make up one part.
            if (low[vi] == index[vi]) {
                for (int w = -1; w != v;) {
                    w = stack.back();
                    stack.pop_back();
                    onStack[static_cast<size_t>(w)] = 0;
                    part[static_cast<size_t>(w)] = parts;
                }
                ++parts;
            }
            // Copied before the pop, which ends the life of the entry that v refers to.
            const int done = v;
            calls.pop_back();
            if (!calls.empty()) {
                const size_t ci = static_cast<size_t>(calls.back().first);
                // Hands what the finished spot could lead back to on to the spot it was visited
                // from.
                low[ci] = std::min(low[ci], low[static_cast<size_t>(done)]);
            }
        }
    }
    return part;
}

} // namespace levelgen
