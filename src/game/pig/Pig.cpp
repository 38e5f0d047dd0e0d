#include "game/pig/Pig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/ControlKeys.h"
#include "app/Global.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "engine/Angles.h"
#include "engine/Approach.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "fx/EffectGlint.h"
#include "fx/EffectPuffSmoke.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/Xsect.h"
#include "game/mechanisms/Explodable.h"
#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/pig/Cargo.h"
#include "game/pig/Sweet.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/world/CameraFollowPig.h"
#include "game/world/CameraStatic.h"
#include "game/world/GameController.h"
#include "game/world/Hazard.h"
#include "game/world/LevelRandom.h"
#include "object/LiveChildren.h"
#include "object/Resources.h"
#include "render/QelGraphics.h"

U3_IMPLEMENT_CLASS_ID(Pig, 0x00016240u, PigVisuals, BasicLink)

namespace {

// Rows of the movement table: normal ground (also acid and hazard areas), slippery ground,
// water, mud.
const Pig::Movement NORMAL_MOVEMENT{3000.0f, 384.0f, 2500.0f, 768.0f, -2048.0f};
const Pig::Movement SLIPPERY_MOVEMENT{375.0f, 384.0f, 312.5f, 768.0f, -2048.0f};
const Pig::Movement WATER_MOVEMENT{375.0f, 192.0f, 2500.0f, 384.0f, -1024.0f};
const Pig::Movement MUD_MOVEMENT{187.5f, 96.0f, 2500.0f, 192.0f, -512.0f};

// The pig meets everything with the one point at its feet, but is drawn around it: at these
// heights above the feet its head (mouth, snout, face, hat) reaches this far ahead of them and
// its body and tail this far behind, each row the most of the 4 units around it, so that an edge
// between two rows is not missed. Lower down the body is narrow, and a lip the feet step up
// may overlap it a little; the top row stays under a tunnel's roof the pig's height up, so
// that the drawing does not stand off the mouth of a tunnel the pig walks into.
struct OutlineRow {
    float height;
    float ahead;
    float behind;
};
constexpr OutlineRow PIG_OUTLINE[] = {{24.0f, 27.0f, 39.0f}, {28.0f, 41.0f, 42.0f}, {32.0f, 45.0f, 42.0f},
                                      {36.0f, 48.0f, 42.0f}, {40.0f, 48.0f, 42.0f}, {44.0f, 48.0f, 48.0f},
                                      {48.0f, 47.0f, 48.0f}, {52.0f, 43.0f, 48.0f}, {56.0f, 41.0f, 48.0f},
                                      {60.0f, 41.0f, 17.0f}, {64.0f, 40.0f, 0.0f},  {68.0f, 36.0f, 0.0f}};
// A face steeper than this (the sine of its slope) is a wall to the drawn pig; gentler ground
// is walked up and stays below the head.
constexpr float WALL_SINE = 0.7071f;

// The drawn pig stands off the level's fixed ground (terrain, slabs, boulders, crates), not off
// what moves (platforms, seesaws, bridges), which carries it or pushes it, nor off an outline
// that nothing is drawn for (the underside that keeps the apples' bodies out of a slab lies
// below the slab's picture).
bool isFixedGround(const Hull* hull) {
    const A99Object* owner = hull->pRef.get();
    if (!owner)
        return false;
    const RuntimeClass* kind = owner->getRuntimeClass();
    return (kind == A99Object::classDescriptor() && owner->pSkin) || kind == BezierDeform::classDescriptor() ||
           kind == Explodable::classDescriptor() || IS_KIND_OF(owner, Terrain);
}

// The level's hulls of fixed ground, gathered once for all the rays of a tick.
std::vector<Hull*> fixedGround(GameController* GC) {
    std::vector<Hull*> hulls;
    for (BasicLink* node = GC->hullList->firstChild; node; node = node->next) {
        QelBase* object = static_cast<QelBase*>(node);
        if (IS_KIND_OF(object, Hull) && isFixedGround(static_cast<Hull*>(object)))
            hulls.push_back(static_cast<Hull*>(object));
    }
    return hulls;
}

// How far from `from` the way (a unit step) first meets a face of the hulls turned towards it
// that is upright (a wall) or not (a floor or a ceiling), looked for up to `length` away; length
// when there is none.
float faceDistance(const std::vector<Hull*>& hulls, const V3& from, const V3& way, float length, bool upright) {
    const V3 to = from + way * length;
    Xsect ray(from.x, from.y, from.z, to.x, to.y, to.z, 0);
    for (Hull* hull : hulls)
        ray.considerHull(hull);
    while (ray.checkHits()) {
        if ((std::fabs(std::sin(ray.hitSegment->getWorldAngle())) > WALL_SINE) == upright) {
            ray.handleHit(Xsect::RESPONSE_STOP);
            return (ray.hitPointWorld - from).length();
        }
        ray.handleHit(Xsect::RESPONSE_PASSTHROUGH);
    }
    return length;
}

int fovWidth() { return qel && qel->graphics && qel->graphics->fovWidth > 0 ? qel->graphics->fovWidth : 800; }

} // namespace

const Pig::Movement Pig::UMBRELLA_MOVEMENT{3000.0f, 384.0f, 2500.0f, 768.0f, -256.0f};

Pig::Pig() {
    bUndeletable = true;
    bUnduplicatable = true;
    bHasInvXform = true;
}

Pig::~Pig() {
    pCarried.set(nullptr);
    pDangerArea.set(nullptr);
}

const Pig::Movement& Pig::movementFor(int areaType) {
    // Explicit tests: a type read from a level file outside the table walks on normal ground.
    if (areaType == Hazard::AREA_SLIPPERY)
        return SLIPPERY_MOVEMENT;
    if (areaType == Hazard::AREA_WATER)
        return WATER_MOVEMENT;
    if (areaType == Hazard::AREA_MUD)
        return MUD_MOVEMENT;
    return NORMAL_MOVEMENT;
}

const Pig::Movement& Pig::currentMovement() {
    Hazard* area = dangerArea();
    if (!area && bHasUmbrella && state == STATE_PLAYING && velocity.y <= 0.0f)
        return UMBRELLA_MOVEMENT;
    return movementFor(Hazard::typeOf(area));
}

void Pig::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;
    GameController* GC = GameController::current();

    const Movement& movement = currentMovement();
    // The umbrella opens at the top of a jump.
    if (&movement == &UMBRELLA_MOVEMENT && airTime > JUMP_GRACE && lastVelocity.y > 0.0f)
        playSoundAt(findResource<Sound>("umbrellaOpen"), false);

    lastVelocity = velocity;
    physPoint.oldPosition = physPoint.position;
    bWalking = false;

    HullSegment* startGround = groundSegment.get();
    Hull* startHull = startGround ? startGround->pHull : nullptr;
    float c = 1.0f;
    float s = 0.0f;
    if (startGround)
        rideGround(startGround, c, s);

    if (!GC || GC->state != GameController::STATE_PLAYING)
        bInputReady = false;

    bool jumpTick = false;
    const bool pushing = applyControls(movement, dt, c, s, jumpTick);
    integrate(movement, dt, startGround, pushing, jumpTick);

    bInputReady = true;
    airTime += dt;

    sweep(dt);

    animate(time, dt);
    drawShift = state == STATE_PLAYING ? standOff() : 0.0f;
    carriedPress = state == STATE_PLAYING && bHasMagicHat ? hatPress() : 0.0f;

    touchGround(startGround, startHull);

    Hazard* area = findDangerArea();
    pDangerArea.set(area ? area->hazardObject() : nullptr);

    runTimers(dt);

    if (state == STATE_PLAYING) {
        bumpApples();
        eatSweets();
        testHazards();
        if (GC && position.y < GC->playingArea.bottom)
            faint(nullptr, true);
    }
}

// Riding: the contact point goes wherever the ground's owner has moved it; c and s become the
// cosine and sine of the ground's slope, along which the pig walks.
void Pig::rideGround(HullSegment* ground, float& c, float& s) {
    Hull* hull = ground->pHull;
    QEL_ASSERT(hull != NULL && hull->pRef);
    physPoint.position = hull->pRef->local2world(contactLocal);
    // A floor gives the pig its jumps again; a wall it slides along does not: pressed against a
    // wall while it rises, it could otherwise jump again off the wall, as often as a frame rate's
    // steps happened to leave it touching the wall with its input free.
    if (!ground->isSteep())
        jumpCount = 0;
    const float angle = ground->getWorldAngle();
    c = std::cos(angle);
    s = std::sin(angle);
}

bool Pig::applyControls(const Movement& movement, double dt, float c, float s, bool& jumpTick) {
    const float h = static_cast<float>(dt);
    bool pushing = false;
    if (state == STATE_PLAYING) {
        if (bInputReady) {
            const float dv = movement.acceleration * h;
            if (isControlHeld(HSTblock::CONTROL_RIGHT)) {
                facing = 1;
                velocity.x += c * dv;
                velocity.y += s * dv;
                bWalking = true;
                pushing = velocity.x > 0.0f;
            } else if (isControlHeld(HSTblock::CONTROL_LEFT)) {
                facing = -1;
                velocity.x -= c * dv;
                velocity.y -= s * dv;
                bWalking = true;
                pushing = velocity.x < 0.0f;
            }
            if (isControlPressed(HSTblock::CONTROL_UP) &&
                ((jumpCount == 0 && airTime < JUMP_GRACE) || (jumpCount == 1 && bHasMagicHat)))
                jump(movement, dt);
            jumpTick = jumpedThisTick;
            pushing = pushing || jumpTick;
        }
        if (isControlPressed(HSTblock::CONTROL_DOWN)) {
            if (pCarried)
                dropCargo();
            else
                pickUpCargo();
        }
    }
    jumpedThisTick = false;
    return pushing;
}

void Pig::integrate(const Movement& movement, double dt, HullSegment* startGround, bool pushing, bool jumpTick) {
    const float h = static_cast<float>(dt);
    velocity.x = std::clamp(velocity.x, -movement.maxSpeed, movement.maxSpeed);
    if (startGround && !startGround->isSteep() && !pushing) {
        velocity.x = towardsZero(velocity.x, movement.deceleration * h);
        velocity.y = towardsZero(velocity.y, movement.deceleration * h);
    }
    if (!jumpTick)
        velocity.y += movement.gravity * h;
}

// The ground reached after the sweep: its owner feels the pig's weight and touch, and a hard
// landing on another hull than the one the tick started on sounds a footstep of its material
// (not in water, mud or worse).
void Pig::touchGround(HullSegment* startGround, Hull* startHull) {
    HullSegment* ground = groundSegment.get();
    if (!ground)
        return;
    A99Object* owner = ground->pHull ? ground->pHull->pRef.get() : nullptr;
    if (owner) {
        const V3 p = physPoint.position;
        owner->applyForceToHull(this, p, p - V3(0.0f, 1.0f, 0.0f));
        owner->onPigTouch();
    }
    const int areaType = Hazard::typeOf(dangerArea());
    if (std::fabs(lastImpactSpeed) > FOOTSTEP_IMPACT &&
        (areaType == Hazard::AREA_NONE || areaType == Hazard::AREA_SLIPPERY) && lastHitHull &&
        (!startGround || startHull != lastHitHull) && lastHitHull->pRef)
        playFootstepSound(lastHitHull->pRef->material, false);
}

// The protection after a respawn, the input lock, and the sweet being eaten.
void Pig::runTimers(double dt) {
    protectionTime = std::max(0.0, protectionTime - dt);
    inputLockTime = std::max(0.0, inputLockTime - dt);
    if (inputLockTime > 0.0)
        bInputReady = false;

    if (sweetTime > 0.0) {
        sweetTime -= dt;
        if (sweetTime <= 0.0) {
            playSoundAt(findResource<Sound>("pigSlurp"), false);
            startSlurp();
            startWag();
        }
    }
}

void Pig::jump(const Movement& movement, double dt) {
    playSoundAt(findResource<Sound>("pigJump"), false);
    float vy = movement.jumpSpeed;
    if (groundSegment && dt > 0.0) {
        const float groundRise = static_cast<float>((physPoint.position.y - physPoint.oldPosition.y) / dt);
        if (groundRise > 0.0f)
            vy += groundRise;
        vy = std::min(vy, MAX_JUMP_SPEED);
    }
    velocity.y = vy;
    ++jumpCount;
    if (jumpCount > 1) {
        // The somersault of the second jump.
        startSomersault();
        playSoundAt(findResource<Sound>("magicHat"), false);
        if (effectsDetail() >= 1 && GameController::current()) {
            const V3 p = physPoint.position;
            GameController::current()->fgEffectsList->add(
                new EffectGlint(10, p.x, p.y, p.z, 1.0f, 100.0f, 1.5f * PI, PI, UColor(255, 255, 255, 255), 0.5));
        }
    }
    jumpedThisTick = true;
}

void Pig::sweep(double dt) {
    const float h = static_cast<float>(dt);
    physPoint.position = physPoint.position + velocity * h;
    const V3 from = physPoint.oldPosition;
    const V3 to = physPoint.position;
    Xsect solver(from.x, from.y, from.z, to.x, to.y, to.z, Xsect::FLAG_PIGONLY | Xsect::FLAG_WALKTHROUGH);
    solver.considerAllHulls();
    int steepHits = 0;
    int otherHits = 0;
    lastHitHull = nullptr;
    while (solver.checkHits()) {
        HullSegment* segment = solver.hitSegment;
        Hull* hull = segment->pHull;
        if (hull && hull->hullType == Hull::HULL_WALKTHROUGH) {
            solver.handleHit(Xsect::RESPONSE_PASSTHROUGH);
            if (A99Object* owner = hull->pRef.get())
                owner->onWalkthrough(this, &solver);
            continue;
        }
        const bool steep = segment->isSteep();
        if (steep)
            ++steepHits;
        else
            ++otherHits;
        const float a = segment->getWorldAngle();
        const float impact = velocity.x * std::cos(a + 0.5f * PI) + velocity.y * std::sin(a + 0.5f * PI);
        if (std::fabs(impact) > SQUASH_IMPACT)
            squash = 1.0f;
        if (velocity.x != 0.0f || steep) {
            solver.handleHit(Xsect::RESPONSE_SLIDE);
            const float along = velocity.x * std::cos(a) + velocity.y * std::sin(a);
            velocity = V3(along * std::cos(a), along * std::sin(a), 0.0f);
        } else {
            // Landing straight down on a floor: stop dead instead of creeping along it.
            solver.handleHit(Xsect::RESPONSE_STOP);
            velocity = V3(0.0f, 0.0f, 0.0f);
        }
        physPoint.position = solver.endPointWorld;
        setGroundSegment(segment);
        if (!steep)
            airTime = 0.0;
        lastImpactSpeed = impact;
        lastHitHull = hull;
    }
    // While it slides down a slope the pig can neither walk nor jump.
    if (steepHits > 0 && otherHits == 0)
        bInputReady = false;
    // Passing a walk-through hull is no footing: with no solid hit the pig is airborne.
    if (steepHits + otherHits == 0)
        setGroundSegment(nullptr);
}

float Pig::standOff() {
    GameController* GC = GameController::current();
    if (!GC || !GC->hullList)
        return 0.0f;
    const std::vector<Hull*> hulls = fixedGround(GC);
    const V3 feet = physPoint.position;
    float intoRight = 0.0f, intoLeft = 0.0f;
    for (const OutlineRow& row : PIG_OUTLINE) {
        const V3 from = feet + V3(0.0f, row.height, 0.0f);
        const float reachRight = facing > 0 ? row.ahead : row.behind;
        const float reachLeft = facing > 0 ? row.behind : row.ahead;
        if (reachRight > 0.0f)
            intoRight =
                std::max(intoRight, reachRight - faceDistance(hulls, from, V3(1.0f, 0.0f, 0.0f), reachRight, true));
        if (reachLeft > 0.0f)
            intoLeft =
                std::max(intoLeft, reachLeft - faceDistance(hulls, from, V3(-1.0f, 0.0f, 0.0f), reachLeft, true));
    }
    // Between two walls closer than the pig is long it is drawn midway.
    if (intoRight > 0.0f && intoLeft > 0.0f)
        return 0.5f * (intoLeft - intoRight);
    return intoLeft - intoRight;
}

float Pig::hatPress() {
    GameController* GC = GameController::current();
    Cargo* hat = pCarried.get();
    if (!GC || !GC->hullList || !hat)
        return 0.0f;
    // From the drawn body up to the hat's crown. The hat follows the head smoothly, from where
    // it is drawn now to where the head holds it: its crown is no higher than the higher of them.
    const V3 head(physPoint.position.x + drawShift, position.y, physPoint.position.z);
    const float held = Cargo::getCarriedParams(hat).position.y;
    const float crown = std::max(hat->position.y, held) + WingedHat::CROWN - head.y;
    if (crown <= 0.0f)
        return 0.0f;
    return std::max(0.0f, crown - faceDistance(fixedGround(GC), head, V3(0.0f, 1.0f, 0.0f), crown, false));
}

void Pig::netPostReplicate() {
    PigVisuals::netPostReplicate();
    GameController* GC = GameController::current();
    if (GC)
        homeList = GC->pigList;
    if (!isEditMode())
        setState(STATE_PLAYING, 0.0, false);
    if (state == STATE_PLAYING)
        respawnPoint = physPoint.position;
}

void Pig::netPostReplicateGlobal() {
    PigVisuals::netPostReplicateGlobal();
    dropRefusedReshapings(ownScale());
}

UString Pig::whyNot(Reshaping) const {
    return "the pig stands at its own size, leaning with the ground and facing the way it walks, as it plays";
}

void Pig::onEdited() {
    PigVisuals::onEdited();
    physPoint.position = physPoint.oldPosition = position - restOffset();
    if (isEditMode())
        standOnGroundAbove();
}

bool Pig::standOnGroundAbove() {
    GameController* GC = GameController::current();
    if (!GC || !GC->hullList)
        return false;
    const V3 feet = physPoint.position;
    // Something below to land on: the pig is where the designer wants it.
    const float bottom = GC->playingArea.bottom - 1.0f;
    if (feet.y > bottom) {
        Xsect below(feet.x, feet.y, feet.z, feet.x, bottom, feet.z, Xsect::FLAG_PIGONLY);
        below.considerAllHulls();
        if (below.checkHits())
            return false;
    }
    // Nothing: put down inside the ground (dragged sideways into a slope), the pig would fall
    // through it and out of the level when played, faint and come back at the same place for
    // ever. It goes onto the nearest ground above it instead, looked for within its own height
    // first and then ever higher. A pig whose feet are not below its middle (a level may hold
    // any offset) looks from one unit up: a reach of nothing, or below, would never grow.
    float start = 2.0f * physPointOffset.y;
    if (!(start >= 1.0f))
        start = 1.0f;
    for (float reach = start; reach <= MAX_GROUND_REACH; reach *= 2.0f) {
        Xsect above(feet.x, feet.y + reach, feet.z, feet.x, feet.y, feet.z, Xsect::FLAG_PIGONLY);
        above.considerAllHulls();
        if (!above.checkHits())
            continue;
        above.handleHit(Xsect::RESPONSE_STOP);
        const V3 ground = above.endPointWorld;
        physPoint.position = physPoint.oldPosition = ground;
        position = ground + restOffset();
        updateVisuals();
        return true;
    }
    return false;
}

bool Pig::canFaint() { return state == STATE_PLAYING && protectionTime <= 0.0 && inputLockTime <= 0.0; }

bool Pig::faint(A99Object* source, bool force) {
    if (!force && !canFaint())
        return false;
    if (source) {
        const V3 d = position - source->position;
        const float length = d.length();
        velocity = length > 0.0f ? d * (FAINT_THROW_SPEED / length) : V3(0.0f, 0.0f, 0.0f);
    }
    setState(STATE_FAINTED, 0.0, false);
    return true;
}

void Pig::setRespawnPoint(float x, float y, float z) {
    if (state == STATE_PLAYING)
        respawnPoint = V3(x, y, z);
}

void Pig::onStateChange() {
    GameController* GC = GameController::current();
    switch (state) {
    case STATE_FAINTED: {
        fadeMusic(0.01f, 0.25);
        findResource<Sound>("soundLose")->playRandomPitch();
        playSoundAt(findResource<Sound>("pigFaint"), false);
        Cargo* item = pCarried.get();
        if (item && !IS_KIND_OF(item, WingedHat) && !IS_KIND_OF(item, Umbrella))
            dropCargo();
        startFaint();
        if (GC)
            GC->levelStats.livesLost++;
        setState(STATE_RESPAWN_VIEW, FAINT_TIME, false);
        break;
    }
    case STATE_RESPAWN_VIEW:
        if (GC)
            GC->addCamera(new CameraStatic(respawnPoint.x, respawnPoint.y, -0.65f * static_cast<float>(fovWidth())),
                          1.0);
        findResource<Sound>("pigSpawn")->playRandomPitch();
        setState(STATE_PLACED, RESPAWN_VIEW_TIME, false);
        break;
    case STATE_PLACED: {
        setGroundSegment(nullptr);
        physPoint.position = physPoint.oldPosition = respawnPoint;
        velocity = V3(0.0f, 0.0f, 0.0f);
        protectionTime = PROTECTION_TIME;
        returnCarriedItems();
        resetPose();
        fadeMusic(1.0f, 1.0);
        if (GC) {
            GC->addCamera(new CameraFollowPig(), 1.0);
            if (effectsDetail() >= 1) {
                const V3 p(respawnPoint.x, respawnPoint.y + radius, respawnPoint.z);
                GC->fgEffectsList->add(new EffectPuffSmoke(15, p.x, p.y, p.z, 50.0f, 150.0f, 0.0f, 2.0f * PI, 0.5, 1.0,
                                                           2.0f, 4.0f, UColor(255, 204, 204, 255)));
                GC->fgEffectsList->add(new EffectGlint(25, p.x, p.y, p.z, 50.0f, 100.0f, 0.0f, 2.0f * PI,
                                                       UColor(255, 128, 128, 255), 1.0));
            }
        }
        setState(STATE_PLAYING, 0.0, false);
        break;
    }
    default: break;
    }
}

void Pig::pickUpCargo() {
    GameController* GC = GameController::current();
    if (!GC || !GC->cargoList)
        return;
    Cargo* nearest = nullptr;
    float nearestDistance = 1e8f;
    for (BasicLink* node = GC->cargoList->firstChild; node; node = node->next) {
        QelBase* object = static_cast<QelBase*>(node);
        if (object->pendingDelete || !IS_KIND_OF(object, Cargo))
            continue;
        Cargo* item = static_cast<Cargo*>(object);
        if (item->carriedBy || !collide(item))
            continue;
        const V3 d = item->position - position;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < nearestDistance) {
            nearest = item;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return;
    pCarried.set(nearest);
    Cargo::setCarriedBy(nearest, this);
    bHasMagicHat = IS_KIND_OF(nearest, WingedHat);
    bHasUmbrella = IS_KIND_OF(nearest, Umbrella);
    playSoundAt(findResource<Sound>("pigCarry"), false);
    if (bHasMagicHat)
        hideHat();
}

void Pig::dropCargo() {
    if (!pCarried)
        qelFatalAssert(__func__, __FILE__, __LINE__, "Assertion failed.", "pCarried!=NULL");
    Cargo::setCarriedBy(pCarried.get(), nullptr);
    pCarried.set(nullptr);
    bHasMagicHat = false;
    bHasUmbrella = false;
    showHat();
}

void Pig::testHazards() {
    if (canFaint() && Hazard::isDeadlyType(Hazard::typeOf(dangerArea())))
        faint(pDangerArea.get(), false);
}

// Every object of the level controller's dangerAreaList is a hazard; the cast crosses from the
// object to the interface it also is.
Hazard* Pig::dangerArea() const { return dynamic_cast<Hazard*>(pDangerArea.get()); }

void Pig::returnCarriedItems() {
    GameController* GC = GameController::current();
    if (!GC || !GC->cargoList)
        return;
    for (BasicLink* node = GC->cargoList->firstChild; node; node = node->next) {
        QelBase* object = static_cast<QelBase*>(node);
        if (object->pendingDelete || !(IS_KIND_OF(object, WingedHat) || IS_KIND_OF(object, Umbrella)))
            continue;
        Cargo* item = static_cast<Cargo*>(object);
        if (item->carriedBy || !item->bMoved)
            continue;
        const V3 d = item->physPoint.position - item->startPosition;
        if (d.x * d.x + d.y * d.y + d.z * d.z < 100.0f * 100.0f)
            continue;
        item->physPoint.position = item->physPoint.oldPosition = respawnPoint;
        item->setGroundSegment(nullptr);
    }
}

void Pig::startSomersault() {
    spin.set(static_cast<float>(facing) * 2.0f * PI);
    spin.setTarget(0.0f, 0.0f);
}

void Pig::hideHat() { hatAmount.setTarget(0.0f, 0.0f); }

void Pig::showHat() { hatAmount.setTarget(1.0f, 0.0f); }

void Pig::bumpApples() {
    const float reach = 1.25f * radius;
    for (Apple* apple : Apple::inLevel(Apple::UNSPOILED | Apple::UNSLOTTED)) {
        const V3 d = apple->position - position;
        if (d.x * d.x + d.y * d.y + d.z * d.z >= reach * reach)
            continue;
        kickApple(apple);
    }
}

void Pig::kickApple(Apple* apple) {
    // The kick comes from a point between the feet (an apple at the pig's bottom or below) and
    // the body's centre (an apple at its height or above).
    const float u = std::clamp(world2local(apple->position).y / radius, 0.0f, 1.0f);
    const V3 origin = physPoint.position + (position - physPoint.position) * u;
    const float r = LevelRandom::current().fraction();
    float angle =
        std::atan2(apple->position.y - origin.y, apple->position.x - origin.x) + (2.0f * r - 1.0f) * PI / 32.0f;
    if (isControlHeld(HSTblock::CONTROL_FIRE)) {
        // Aimed: relative to the body's lean, a kick upwards-forward goes out flat at pi/8, one
        // upwards-backward at 7pi/8.
        float relative = std::remainder(angle - tilt.value, 2.0f * PI);
        if (relative >= 0.5f * PI && relative < 7.0f * PI / 8.0f)
            relative = 7.0f * PI / 8.0f;
        else if (relative > PI / 8.0f && relative < 0.5f * PI)
            relative = PI / 8.0f;
        angle = relative + tilt.value;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float speed = std::clamp(1.35f * (velocity.x * c + velocity.y * s), 250.0f, 768.0f);
    Apple::kick(apple, this, V3(speed * c, speed * s, 0.0f));
    Cargo* carried = pCarried.get();
    apple->setProxyParent(carried ? static_cast<EditorObject*>(carried) : this);
    // An apple bumped while the pig carries a basket may land straight in it.
    if (carried && IS_KIND_OF(carried, Basket))
        Basket::takeApple(static_cast<Basket*>(carried), apple);
}

void Pig::eatSweets() {
    GameController* GC = GameController::current();
    if (!GC || !GC->sweetList)
        return;
    for (Sweet* sweet : liveChildren<Sweet>(GC->sweetList)) {
        if (sweet->bHidden || !collide(sweet))
            continue;
        sweet->collect(this);
        sweetTime = 0.5;
    }
}
