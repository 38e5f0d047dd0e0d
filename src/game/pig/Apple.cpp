/*
 * Runs an apple through play: falling and bouncing, riding the ground, resting, flying to a basket
 * slot, or held still. Outside a slot the physics point leads and the drawn position is derived
 * from it; in a slot the drawn position leads, and leaveSlot hands it back to the physics point.
 * After moving, the tick tests for mud and acid, the bottom of the playing area and the house. A
 * spoiled apple makes one fresh apple at its start position, while a collected one scores and is
 * marked for deletion.
 */
#include "game/pig/Apple.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/Angles.h"
#include "engine/Log.h"
#include "fx/EffectGlint.h"
#include "game/geometry/Hull.h"
#include "game/geometry/Xsect.h"
#include "game/pig/BasketSlot.h"
#include "game/world/GameController.h"
#include "game/world/Hazard.h"
#include "game/world/LevelRandom.h"
#include "game/world/RenderProxy.h"
#include "net/NetRole.h"
#include "object/PropertyBool.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_ID(Apple, 0x04d78df2u, PhysicsObject, BasicLink)

namespace {

bool colourBlindMode() { return global && global->hst.bColorblind; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

Apple::Apple() {
    collisionSensitivity = 0.75f;
    pSkins = findResourceIfAny<Texture>("apple");
    setFrame(FRAME_NORMAL);
}

// The ghost goes with the apple. The slot link goes both ways and is dropped by whichever side
// goes first (a basket that goes first lets its apples out of their slots): a slot never keeps
// an apple that is gone.
Apple::~Apple() {
    // Marked and not deleted here, because the ghost also sits in the controller's ghost list.
    if (pGhost)
        pGhost->pendingDelete = true;
    // The slot may have been given to another apple since, so it is cleared only if it still
    // points here.
    if (pSlot && pSlot->apple == this)
        pSlot->apple = nullptr;
    pSlot = nullptr;
}

void Apple::setFrame(int frame) {
    Skin* skin = findResource<Skin>(formatString("apple:%d", frame));
    // The tick calls this every frame for an unspoiled apple, so the visuals are refreshed only
    // when the picture changes.
    if (pSkin != skin) {
        pSkin = skin;
        updateVisuals();
    }
}

void Apple::addPropertiesTo(QelBase* list) {
    PhysicsObject::addPropertiesTo(list);
    // Where the apple rests on its point follows its kind (takeKind).
    showOnly(list, "physPointOffset");
    list->add(new PropertyBool("bSuperApple", 0, &bSuperApple));
}

void Apple::netPostReplicate() {
    PhysicsObject::netPostReplicate();
    GameController* GC = GameController::current();
    if (GC)
        homeList = GC->appleList;
    // The kind comes before the rest because it settles the apple's scale and its offset from the
    // physics point.
    takeKind();
    // The test for an existing ghost keeps a repeated call from adding a second one.
    if (!pGhost && GC && GC->appleGhostList) {
        Renderable* ghost = new Renderable();
        ghost->color = UColor(255, 255, 255, 64);
        ghost->pSkin = pSkin;
        GC->appleGhostList->add(ghost);
        pGhost.set(ghost);
    }
    // Remembered as the place where replace() puts the next apple.
    startPosition = physPoint.position;
}

void Apple::onEdited() {
    takeKind();
    PhysicsObject::onEdited();
    // The reverse of the sum in tick. Setting the old point equal to the new one leaves no
    // leftover travel from the edit.
    physPoint.position = physPoint.oldPosition = position - physPointOffset;
}

void Apple::takeKind() {
    physPointOffset = V3(0.0f, bSuperApple ? 2.0f * LIFT : LIFT, 0.0f);
    // The scale goes back to 1 only when the apple was super until now; an ordinary apple keeps
    // the scale it has.
    if (bSuperApple)
        setScaleXY(SUPER_SIZE);
    else if (bTakenSuper)
        setScaleXY(1.0f);
    bTakenSuper = bSuperApple;
}

UString Apple::whyNot(Reshaping reshaping) const {
    // takeKind overwrites a super apple's scale but leaves its rotation alone, so turning needs no
    // objection.
    if (!bSuperApple || reshaping == TURNING)
        return UString();
    return "a super apple is twice an apple's size, unmirrored (bSuperApple, its sheet)";
}

UString Apple::whyNotPictured() const {
    return "an apple shows the picture of what befalls it in play (whole, bitten, spoiled)";
}

// Whole, as it starts to play.
Skin* Apple::ownPicture() const { return findResource<Skin>(formatString("apple:%d", FRAME_NORMAL)); }

// Each set bit rules apples out: UNSPOILED with UNSLOTTED accepts an apple that is neither spoiled
// nor in a slot, resting or not. A filter of 0 accepts everything.
bool Apple::passes(const Apple* apple, int filter) {
    return !((filter & UNSPOILED) && apple->bSpoiled) && !((filter & UNSLOTTED) && apple->pSlot) &&
           !((filter & MOVED) && apple->bResting);
}

LiveChildren<Apple> Apple::inLevel(int filter) {
    GameController* GC = GameController::current();
    return LiveChildren<Apple>(GC ? GC->appleList : nullptr, filter ? &Apple::passes : nullptr, filter);
}

Apple* Apple::create(V3 point, bool bSuper) {
    GameController* GC = GameController::current();
    NetRole* role = NetRole::current();
    QEL_ASSERT(GC != NULL && role != NULL);
    Apple* apple = new Apple();
    role->registerObject(apple, 0);
    // The point and the kind are set before the construct message and netPostReplicate: the latter
    // records the start position and works out the scale and offset from them.
    apple->physPoint.position = apple->physPoint.oldPosition = point;
    apple->bSuperApple = bSuper;
    apple->sendConstruct();
    apple->netPostReplicate();
    apple->netPostReplicateGlobal();
    GC->appleList->netAdd(apple);
    // Has to follow netPostReplicate, since the offset depends on the kind taken there.
    apple->position = point + apple->physPointOffset;
    apple->updateVisuals();
    return apple;
}

void Apple::kick(Apple* apple, A99Object* source, V3 velocity) {
    // A kick wakes a resting apple even if it has not landed yet; in that case it just starts to
    // fall.
    apple->bResting = false;
    if (!apple->bHasLanded)
        return;
    V3& v = apple->velocity;
    // A kick can speed the apple up or turn it round but not slow it in its own direction. At v.x
    // = 100, a kick of 60 changes nothing, 150 gives 150, and -20 gives -20. A zero component
    // leaves that axis alone.
    if ((velocity.x > 0.0f && velocity.x > v.x) || (velocity.x < 0.0f && velocity.x < v.x))
        v.x = velocity.x;
    if ((velocity.y > 0.0f && velocity.y > v.y) || (velocity.y < 0.0f && velocity.y < v.y))
        v.y = velocity.y;
    // Off its segment, the apple goes through fall() on the next tick and the new velocity takes
    // effect.
    apple->setGroundSegment(nullptr);
}

void Apple::tick(double time, double dt) {
    // Calls A99Object directly and not PhysicsObject, as the apple does its own moving below.
    A99Object::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode())
        return;

    if (!bSpoiled)
        setFrame(colourBlindMode() ? FRAME_HIGHLIGHTED : FRAME_NORMAL);

    if (!bHeld) {
        if (pSlot) {
            flyToSlot(dt);
        } else {
            if (!groundSegment) {
                if (!bResting)
                    fall(time, dt);
            } else {
                rideGround(); // thrown off a steep slope, it bounces down it
                // Tested again because rideGround may have let go of the segment.
                if (groundSegment)
                    meetMovingSolids(dt);
            }
            position = physPoint.position + physPointOffset;
            updateVisuals();
            if (pGhost) {
                pGhost->pSkin = pSkin;
                pGhost->setPostXform(xform);
            }
        }
    }

    // The ghost shows only for a loose, unspoiled apple.
    if (pGhost)
        pGhost->bHidden = pSlot || bSpoiled || bResting;

    // Only a loose apple is spoiled by the ground it lies in: a resting one would be replaced at
    // the same place by an apple spoiled in its turn, one new apple every frame.
    if (!bSpoiled && !bResting) {
        if (Hazard* area = findDangerArea()) {
            if (area->hazardType() == Hazard::AREA_MUD)
                spoil(SPOIL_MUD);
            else if (area->hazardType() == Hazard::AREA_ACID)
                spoil(SPOIL_ACID);
        }
    }

    if (!pSlot) {
        if (!bSpoiled && !bResting && position.y < GC->playingArea.bottom) {
            // Spoiling sets bSpoiled, so the replacement at the end of this same tick still
            // happens although the apple is already marked for deletion.
            spoil(SPOIL_LOST);
            if (pGhost)
                pGhost->pendingDelete = true;
            pendingDelete = true;
        } else if (A99Object* house = GC->houseIfAny(); house && !bResting && !bSpoiled) {
            const V3 d = house->position - position;
            // With a bounds radius of 20 and a sensitivity of 0.75, the apple adds 15 to the
            // collecting distance. Lying on the house's own hull counts as well, however far its
            // centre is.
            const float reach = boundsRadius * collisionSensitivity + COLLECT_DISTANCE;
            if (d.x * d.x + d.y * d.y + d.z * d.z < reach * reach || isLyingOn(house)) {
                collect();
                return;
            }
        }
    }

    // bReplaced limits a spoiled apple to one successor, as it may stay in the level for many more
    // ticks.
    if (bSpoiled && !bReplaced)
        replace();
}

bool Apple::isLyingOn(const A99Object* object) const {
    const HullSegment* segment = groundSegment.get();
    return segment && segment->pHull && segment->pHull->pRef.get() == object;
}

void Apple::fall(double time, double dt) {
    // Gravity changes the velocity first, and the step then uses the new velocity.
    velocity.y += GRAVITY * static_cast<float>(dt);
    physPoint.oldPosition = physPoint.position;
    physPoint.position += velocity * static_cast<float>(dt);
    const V3 from = physPoint.oldPosition, to = physPoint.position;
    Xsect solver(from.x, from.y, from.z, to.x, to.y, to.z, Xsect::FLAG_WALKTHROUGH);
    solver.considerAllHulls();
    // One step may meet several surfaces. Each response moves the solver's end point, so the
    // physics point is copied from it again after every hit.
    while (solver.checkHits()) {
        HullSegment* segment = solver.hitSegment;
        Hull* hull = segment->pHull;
        A99Object* owner = hull ? hull->pRef.get() : nullptr;
        // A walkthrough hull tells its owner about the apple but does not bend the path or count
        // as a landing.
        if (hull && hull->hullType == Hull::HULL_WALKTHROUGH) {
            solver.handleHit(Xsect::RESPONSE_PASSTHROUGH);
            physPoint.position = solver.endPointWorld;
            if (owner)
                owner->onWalkthrough(this, &solver);
            continue;
        }
        solver.handleHit(Xsect::RESPONSE_REFLECT);
        physPoint.position = solver.endPointWorld;
        bHasLanded = true;
        float v = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
        float restitution = RESTITUTION;
        // The order of the cases matters: a fast hit bounces with sound whatever the slope, a
        // slower one on a steep segment bounces with its own restitution, and only a slow hit on a
        // segment that is not steep comes to rest.
        if (v > MAX_BOUNCE_SPEED) {
            v = MAX_BOUNCE_SPEED;
            bounceSound(time, v);
        } else if (v > LOUD_BOUNCE_SPEED) {
            bounceSound(time, v);
        } else if (segment->isSteep()) {
            restitution = STEEP_RESTITUTION;
        } else if (v < LANDING_SPEED) {
            // Rest where it touched the segment, not at the end of the reflected path.
            physPoint.position = solver.hitPointWorld;
            setGroundSegment(segment);
            break;
        }
        velocity = solver.moveDirection * (v * restitution);
    }

    // Rolling to the right turns it clockwise, to the left anticlockwise.
    float omega = 4.0f * PI - 8.0f * PI * clamp01((velocity.x + 200.0f) / 400.0f);
    // At v.x = 0 omega is 0; at 100 it is -2 pi, one clockwise turn a second; from 200 upwards it
    // stays at -4 pi. A super apple turns at half that rate.
    if (bSuperApple)
        omega *= 0.5f;
    rotation.z = std::fmod(rotation.z + omega * static_cast<float>(dt), 2.0f * PI);
    if (rotation.z < 0.0f)
        rotation.z += 2.0f * PI;
}

void Apple::meetMovingSolids(double dt) {
    // A sweep that goes nowhere meets only what moved into the point since the step began.
    const V3 at = physPoint.position;
    Xsect solver(at.x, at.y, at.z, at.x, at.y, at.z, 0);
    solver.considerAllHulls();
    const Hull* ground = groundSegment->pHull;
    while (solver.checkHits()) {
        HullSegment* segment = solver.hitSegment;
        A99Object* owner = segment->pHull ? segment->pHull->pRef.get() : nullptr;
        // The apple's own ground is ignored because rideGround deals with it, and a step without
        // time is ignored because the speed below divides by dt.
        if (segment->pHull == ground || !owner || dt <= 0.0) {
            solver.handleHit(Xsect::RESPONSE_PASSTHROUGH);
            continue;
        }
        // Where the solid's face was when the step began, and where it is now.
        const V3 moved = owner->local2world(owner->world2localOld(at)) - at;
        solver.handleHit(Xsect::RESPONSE_STOP);
        // Pushed off its ground, the apple falls from the next tick on with the solid's speed.
        setGroundSegment(nullptr);
        physPoint.oldPosition = at;
        physPoint.position = solver.endPointWorld;
        // The face's shift over the step becomes a speed: 2 units in 0.02 seconds give 100 units a
        // second.
        velocity = moved * static_cast<float>(1.0 / dt);
        bHasLanded = true;
        break;
    }
}

void Apple::flyToSlot(double dt) {
    A99Object* basket = pSlot->pBasket;
    const V3 target = basket->local2world(pSlot->location);
    // The slot's world place is worked out again every tick, so the flight follows a moving
    // basket.
    slotMotion.changeTarget(target);
    slotTurn.changeTarget(basket->rotation.z);
    slotMotion.tick(0.0, dt);
    slotTurn.tick(0.0, dt);
    position = slotMotion.value;
    // The arc adds nothing at the start, the full height at t = 0.5 and nothing again from t = 1.
    // Without the limit of 1 the sine would turn negative and pull the apple below its slot.
    position.y += std::sin(PI * std::min(slotTurn.t, 1.0f)) * slotArcHeight;
    rotation.z = slotBaseAngle + slotTurn.value;
    updateVisuals();
}

void Apple::bounceSound(double time, float v) {
    if (time - lastBounceSoundTime <= BOUNCE_SOUND_INTERVAL)
        return;
    Sound* sound = findResource<Sound>(bSuperApple ? "appleBig" : "appleBounce");
    // The pitch runs from -0.5 at the landing speed to 0 at 430 above it; 215 above gives -0.25,
    // halved to -0.125 for a super apple.
    float p = clamp01((v - LANDING_SPEED) / 430.0f) * 0.5f - 0.5f;
    if (bSuperApple) {
        p *= 0.5f;
        if (GameController* GC = GameController::current())
            GC->local_shake(0.07f, 0.35f);
    }
    sound->pitchMin = sound->pitchMax = p;
    playSoundAt(sound, false);
    lastBounceSoundTime = time;
}

void Apple::leaveSlot() {
    // The apple must be in a slot here. The basket is fetched first because the link is cleared
    // below.
    A99Object* basket = pSlot->pBasket;
    if (proxy && basket)
        placeProxyBefore(basket);
    if (pSlot->apple == this)
        pSlot->apple = nullptr;
    pSlot = nullptr;
    // The flight moved only the drawn position; without this the next tick would put the apple
    // back where it entered the slot.
    physPoint.position = physPoint.oldPosition = position - physPointOffset;
    if (proxy)
        proxy->bOwnerHidden = false;
}

void Apple::spoil(int type) {
    if (type < SPOIL_BITTEN || type > SPOIL_LOST)
        QEL_ERROR("Unhandled spoil type.");
    // Set before anything else so that the tick stops testing for hazards and the house and goes
    // on to replace the apple.
    bSpoiled = true;
    if (GameController* GC = GameController::current())
        GC->levelStats.applesLost++;
    if (pSlot)
        leaveSlot();
    switch (type) {
    case SPOIL_BITTEN: {
        const uint32_t r = LevelRandom::current().below(8);
        // Of the eight draws, 0 and 1 pick the first two bitten pictures and the other six share
        // the third.
        setFrame(r == 0 ? FRAME_BITTEN_A : r == 1 ? FRAME_BITTEN_B : FRAME_BITTEN_C);
        playSoundAt(findResource<Sound>(bSuperApple ? "appleBiteBig" : "appleBite"), false);
        break;
    }
    case SPOIL_WORM:
        setFrame(FRAME_WORM);
        playSoundAt(findResource<Sound>("appleWorm"), false);
        break;
    case SPOIL_MUD:
        setFrame(FRAME_MUD);
        playSoundAt(findResource<Sound>("appleMud"), false);
        break;
    case SPOIL_ACID:
        setFrame(FRAME_ACID);
        playSoundAt(findResource<Sound>("appleAcid"), false);
        break;
    // A held apple is frozen: the tick skips all its movement.
    case SPOIL_HELD: bHeld = true; break;
    default: break;
    }
}

void Apple::collect() {
    if (pSlot)
        leaveSlot();
    if (pGhost) {
        pGhost->pendingDelete = true;
        pGhost.set(nullptr);
    }
    GameController* GC = GameController::current();
    QEL_ASSERT(GC != NULL);
    GC->levelStats.addApple();
    GC->levelStats.addScore(COLLECT_SCORE);
    pendingDelete = true;
    // The note follows the running total, this apple included: a total of 8 plays note 0 and 9
    // plays note 1.
    findResource<Sound>("appleCollect")->playNote(GC->levelStats.applesGot + GC->levelStats.bonusApplesGot - 8);
}

void Apple::putInSlot(BasketSlot* slot) {
    pSlot = slot;
    slot->apple = this;
    slotMotion.set(position);
    slotTurn.set(0.0f);
    slotBaseAngle = rotation.z;
    // These targets are placeholders; flyToSlot sets the real ones before it first advances the
    // motion.
    slotMotion.setTarget(V3(0.0f, 0.0f, 0.0f));
    slotTurn.setTarget(0.0f, 0.0f);
    A99Object* basket = slot->pBasket;
    const V3 w = basket->local2world(slot->location);
    // Lifts the middle of the flight to 18 above the basket's position. With the basket at y 100,
    // the apple at 60 and the slot at 110, the midpoint is 85 and the arc height 33. A midpoint
    // already higher gets no arc.
    slotArcHeight = std::max(0.0f, basket->position.y + 18.0f - (position.y + w.y) / 2.0f);
    bResting = false;
    if (proxy)
        proxy->bOwnerHidden = true;
    playSoundAt(findResource<Sound>("appleBasket"), false);
}

// Changes slots without restarting the flight; the next flyToSlot aims at the new place.
void Apple::moveToSlot(BasketSlot* slot) {
    if (pSlot && pSlot->apple == this)
        pSlot->apple = nullptr;
    pSlot = slot;
    slot->apple = this;
}

void Apple::replace() {
    Apple* fresh = create(startPosition, bSuperApple);
    // Both apples are of the same kind, so this apple's offset suits the fresh one.
    fresh->position = fresh->physPoint.position + physPointOffset;
    fresh->updateVisuals();
    GameController* GC = GameController::current();
    // The glint is decoration and may be left out; the fresh apple is made at any detail setting.
    if (effectsDetail() >= 1 && GC->fgEffectsList)
        GC->fgEffectsList->add(new EffectGlint(10, fresh->position.x, fresh->position.y, fresh->position.z, 15.0f,
                                               40.0f, 0.0f, 2.0f * PI, UColor(204, 0, 0, 255), 0.5));
    bReplaced = true;
}
