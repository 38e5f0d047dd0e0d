/*
 * Drives a piglet by two timed states and a movement step in each played tick. onStateChange picks
 * a target on entering the walk and schedules the pause, which schedules the next walk, so the two
 * keep each other going once netPostReplicateGlobal has started the first. tick turns the state
 * and targetX into velocity, sweeps the physics point against the hulls and stores the ground
 * segment that the next tick and isNearHouse read. Targets, pauses and hops draw from one
 * generator, so adding or reordering draws shifts later ones.
 */
#include "game/pig/Piglet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/Sound.h"
#include "engine/Approach.h"
#include "engine/Log.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/Xsect.h"
#include "game/pig/House.h"
#include "game/world/GameController.h"
#include "game/world/LevelRandom.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Piglet, 0xc2431325u, PigVisuals, BasicLink)

namespace {

// A piglet's walks and hops are the level's course: they draw from its gameplay generator.
double levelFraction() { return LevelRandom::current().fraction(); }

float distanceSquared(V3 a, V3 b) {
    const V3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

constexpr float HOME_LIFT = 10.0f;
constexpr float PIG_NEAR_HOUSE = 600.0f;
// Compared with the speed into the surface, not along it; a hop landing at its starting height
// comes down at about 384 and stays below this.
constexpr float HARD_LANDING = 500.0f;
constexpr double WALK_TIME = 8.0;
constexpr double START_DELAY = 2.0;

} // namespace

Piglet::Piglet() = default;

Piglet::~Piglet() = default;

bool Piglet::isNearHouse() {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    A99Object* house = GC->findHouse();
    if (distanceSquared(position, house->position) < House::NEAR_DISTANCE * House::NEAR_DISTANCE)
        return true;
    // A piglet that hopped or was knocked onto the roof stays there: its walk home ends right
    // above the door. Standing on the house itself it is home, or the level could never end.
    HullSegment* ground = groundSegment.get();
    return ground && ground->pHull && ground->pHull->pRef.get() == house;
}

// With a fraction of 0.5 the waits are 1.55, 45 and 20 seconds for types 2, 3 and 4.
double Piglet::hopDelay() {
    switch (type) {
    case 2: return 0.1 + 2.9 * levelFraction();
    case 3: return 30.0 + 30.0 * levelFraction();
    case 4: return 10.0 + 20.0 * levelFraction();
    default: return 0.0;
    }
}

float Piglet::chooseTargetX() {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    A99Object* house = GC->findHouse();
    A99Object* pig = GC->findPig();
    float x;
    if (IS_KIND_OF(house, House) && static_cast<House*>(house)->bPigInside) {
        x = house->position.x;
    } else if (distanceSquared(pig->position, house->position) < PIG_NEAR_HOUSE * PIG_NEAR_HOUSE) {
        // The offset is drawn before the side: a fraction of 0.5 gives 55 units left or right of
        // the pig.
        const float offset = static_cast<float>(30.0 + 50.0 * levelFraction());
        x = LevelRandom::current().below(2) ? pig->position.x + offset : pig->position.x - offset;
    } else {
        x = house->position.x + static_cast<float>(2.0 * levelFraction() - 1.0) * 300.0f;
    }
    // Clamped with the left margin winning in a playing area too narrow for both.
    return std::max(GC->playingArea.left + AREA_MARGIN, std::min(x, GC->playingArea.right - AREA_MARGIN));
}

void Piglet::netPostReplicate() {
    PigVisuals::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->pigletList;
}

void Piglet::netPostReplicateGlobal() {
    PigVisuals::netPostReplicateGlobal();
    dropRefusedReshapings(ownScale());
    // Edited, a piglet stands where the designer put it, with or without a house in the level;
    // played, it starts at the house, which a played level has.
    GameController* GC = GameController::current();
    A99Object* house = GC && !GC->isEditMode() ? GC->houseIfAny() : nullptr;
    if (!house)
        return;
    const V3 home = house->position + V3(0.0f, HOME_LIFT, 0.0f);
    // Both positions are set so that the jump home leaves no movement between old and new.
    physPoint.position = home;
    physPoint.oldPosition = home;
    setState(STATE_WALKING, START_DELAY, false);
}

UString Piglet::whyNot(Reshaping) const {
    return "a piglet stands at its own size, leaning with the ground and facing the way it walks, as it plays";
}

// The base call comes first because a newly typed figure is built there; the physics point is then
// derived from the edited position, with old and new equal.
void Piglet::onEdited() {
    PigVisuals::onEdited();
    physPoint.position = position - physPointOffset;
    physPoint.oldPosition = physPoint.position;
}

void Piglet::onStateChange() {
    if (state == STATE_WALKING) {
        targetX = chooseTargetX();
        // The walk ends on time, not on arrival; tick turns the piglet round whenever it passes
        // targetX.
        setState(STATE_PAUSING, WALK_TIME, false);
    } else if (state == STATE_PAUSING) {
        if (type == TYPE_PIGLET_B)
            startWag();
        GameController* GC = GameController::current();
        QEL_ASSERT(GC!=NULL);
        const bool pigNear =
            distanceSquared(GC->findPig()->position, GC->findHouse()->position) < PIG_NEAR_HOUSE * PIG_NEAR_HOUSE;
        // A fraction of 0.5 pauses 0.75 s with the pig near the house and 3 s otherwise.
        setState(STATE_WALKING, pigNear ? 0.5 + 0.5 * levelFraction() : 1.0 + 4.0 * levelFraction(), false);
    }
}

void Piglet::tick(double time, double dt) {
    PigVisuals::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode())
        return;
    const float fdt = static_cast<float>(dt);

    bWalking = false;
    // Taken before the ground carries the point, so the sweep below also covers the ground's own
    // movement.
    const V3 previous = physPoint.position;
    V3 direction(1.0f, 0.0f, 0.0f);
    HullSegment* ground = groundSegment.get();
    if (ground) {
        if (A99Object* owner = ground->pHull ? ground->pHull->pRef.get() : nullptr)
            physPoint.position = owner->local2world(contactLocal);
        hopCount = 0;
        const float angle = ground->getWorldAngle();
        direction = V3(std::cos(angle), std::sin(angle), 0.0f);
    }

    bool pushing = false;
    if (state == STATE_WALKING) {
        if (targetX > physPoint.position.x) {
            facing = 1;
            velocity += direction * (ACCELERATION * fdt);
            bWalking = true;
            // Still sliding the other way does not count as pushing, so on ground that is not
            // steep friction helps the piglet turn round.
            pushing = velocity.x > 0.0f;
        } else if (targetX < physPoint.position.x) {
            facing = -1;
            velocity -= direction * (ACCELERATION * fdt);
            bWalking = true;
            pushing = velocity.x < 0.0f;
        }
    }

    bool hopTick = false;
    // The timer is renewed even when the hop is refused, after an earlier hop without a landing or
    // near the house; a delay of 0 leaves it unscheduled.
    if (time > nextHopTime) {
        // The first pass only schedules.
        if (hopCount == 0 && nextHopTime > 0.0 &&
            distanceSquared(position, GC->findHouse()->position) >= NO_HOP_DISTANCE * NO_HOP_DISTANCE) {
            velocity.y = HOP_SPEED;
            ++hopCount;
            playSoundAt(findResource<Sound>("pigletJump"), false);
            // Counts as pushing, or friction would take 2500 * dt off the fresh upward speed, 25
            // at a dt of 0.01.
            pushing = true;
            hopTick = true;
        }
        const double delay = hopDelay();
        if (delay > 0.0)
            nextHopTime = time + delay;
    }

    velocity.x = std::clamp(velocity.x, -MAX_SPEED, MAX_SPEED);
    if (ground && !ground->isSteep() && !pushing) {
        velocity.x = towardsZero(velocity.x, DECELERATION * fdt);
        velocity.y = towardsZero(velocity.y, DECELERATION * fdt);
    }
    // Gravity acts on the ground too, pressing the piglet into it so that the sweep can find the
    // segment again.
    if (!hopTick)
        velocity.y += GRAVITY * fdt;

    physPoint.oldPosition = previous;
    physPoint.position += velocity * fdt;
    Xsect solver(previous.x, previous.y, previous.z, physPoint.position.x, physPoint.position.y, physPoint.position.z,
                 Xsect::FLAG_PIGONLY);
    solver.considerAllHulls();
    HullSegment* landed = nullptr;
    while (solver.checkHits()) {
        HullSegment* segment = solver.hitSegment;
        const float angle = segment->getWorldAngle();
        const V3 along(std::cos(angle), std::sin(angle), 0.0f);
        const V3 normal(-along.y, along.x, 0.0f);
        // Must be measured before velocity is projected onto the segment below, which removes the
        // part across the surface.
        if (std::fabs(velocity.x * normal.x + velocity.y * normal.y) > HARD_LANDING)
            squash = 1.0f;
        solver.handleHit(Xsect::RESPONSE_SLIDE);
        const float speed = velocity.x * along.x + velocity.y * along.y;
        velocity = V3(along.x * speed, along.y * speed, 0.0f);
        physPoint.position = solver.endPointWorld;
        landed = segment;
    }
    // The last segment hit becomes the ground; without a hit it is null and the next tick treats
    // the piglet as airborne.
    setGroundSegment(landed);

    animate(time, dt);
    protectionTime = std::max(0.0, protectionTime - dt);
}
