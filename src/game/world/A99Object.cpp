/*
 * Gives level objects their common abilities: an optional collision hull, the pose they had at the
 * end of the previous step, ambient and one-off sounds, speech bubbles and a search for the danger
 * area they are in. The hull ties into the transform: an object with a hull must keep its inverse
 * transform, so creating or loading a hull switches that on. The tick works out whether the object
 * is on screen before it handles the ambient sound, which depends on it. Most of the methods reach
 * the rest of the level through the current GameController.
 */
#include "game/world/A99Object.h"

#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundProbe.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Random.h"
#include "fx/ContextBlender.h"
#include "game/geometry/Hull.h"
#include "game/world/GameController.h"
#include "game/world/EditorView.h"
#include "game/world/Hazard.h"
#include "net/NetRole.h"
#include "object/Event.h"
#include "object/LiveChildren.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "game/world/RPC_A99Object_createHull.h"
#include "game/world/RPC_A99Object_deleteHull.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "scene/Camera.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

U3_IMPLEMENT_CLASS_ID(A99Object, 0x1169646au, EditorObject, BasicLink)

namespace {

// The world's step: a frame the world takes in several steps keeps each step's pose.
int32_t currentFrame() { return Context::currentStep(); }

// Half the view width as a whole number: the distance at which a sound pans fully aside.
float halfViewWidth() {
    // The result is used as a divisor, so a view less than two units wide counts as 1 instead of
    // 0.
    const int32_t half = SoundChannel::viewWidth() / 2;
    return static_cast<float>(half > 0 ? half : 1);
}

} // namespace

A99Object::A99Object() { editorSkin = findResource<Skin>(GENERIC_ICON); }

A99Object::~A99Object() {
    // The object owns its ambient channel. It is stopped outright here, without the fade used when
    // the pig walks away.
    if (ambientChannel) {
        ambientChannel->stop();
        delete ambientChannel;
        ambientChannel = nullptr;
    }
}

void A99Object::addPropertiesTo(QelBase* list) {
    EditorObject::addPropertiesTo(list);
    list->add(new PropertyPointer("pHull", PROP_PAIRED, &pHull, Hull::classDescriptor()));
    list->add(new PropertyPointer("pAmbientSound", PROP_RESOURCE, &pAmbientSound, Sound::classDescriptor()));
    list->add(new PropertyFloat("minAmbientRadius", 0, &minAmbientRadius));
    list->add(new PropertyFloat("maxAmbientRadius", 0, &maxAmbientRadius));
    list->add(new PropertyEnum<MaterialEnum>("material", 0, &material, MATERIAL_COUNT));
    list->add(new PropertyRPC<RPC_A99Object_createHull, A99Object>("createHull", 0, this));
    list->add(new PropertyRPC<RPC_A99Object_deleteHull, A99Object>("deleteHull", 0, this));
}

void A99Object::updateVisuals() {
    // The copies hold the state before the first update of a frame, which is the final state of
    // the previous frame; the very first update computes a transform to copy first.
    const bool first = oldXformFrame < 0;
    if (first)
        Renderable::updateVisuals();
    const int32_t frame = currentFrame();
    // Only the first update in a step takes the copies. A later one in the same step must leave
    // them alone, or the old pose would become a pose from the middle of the step.
    if (oldXformFrame < frame || first) {
        oldXformFrame = frame;
        if (bHasInvXform)
            oldInverseXform = invXform;
        oldWorldCentre = boundsCenter;
    }
    if (!first)
        Renderable::updateVisuals();
}

// When the object has not been updated in this step, its current centre is still the one from the
// end of the last step, so that is the old position.
V3 A99Object::getOldPosition() { return oldXformFrame == currentFrame() ? oldWorldCentre : boundsCenter; }

// Takes a world point into the local frame the object had before this step's first update. Without
// an update in this step the current transform is that frame.
V3 A99Object::world2localOld(V3 p) {
    if (oldXformFrame != currentFrame())
        return world2local(p);
    // The copy of the inverse is made only while bHasInvXform is set; without it the matrix used
    // below would hold nothing meaningful.
    if (!bHasInvXform)
        qelFatalAssert("world2localOld", __FILE__, __LINE__, "Assertion failed.", "bHasInvXform");
    p = transformPoint(p, oldInverseXform);
    if (pSkin)
        p = pSkin->world2localOld(p);
    return p;
}

// Empty when a hull is possible: the object either keeps an inverse already or its transform has
// one. Otherwise the text names the object's class for the message.
UString A99Object::hullFault() const {
    if (bHasInvXform || hasInverse())
        return UString();
    return formatString("the '%s' is scaled to nothing, and a hull needs its inverse transform",
                        getRuntimeClass()->typeName.c_str());
}

void A99Object::local_createHull() {
    // A second call leaves the existing hull as it is, and an object that cannot be inverted gets
    // none.
    if (pHull || !hullFault().empty())
        return;
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    pHull = new Hull();
    NetRole::current()->registerObject(pHull, 0);
    Hull::sendConstruct(pHull, this);
    pHull->netCallNetPostReplicate();
    pHull->netCallNetPostReplicateGlobal();
    GC->hullList->netAdd(pHull);
    // The solver tests hits in the owner's local frame: from now on the inverse is kept, and it
    // is computed at once rather than at the next update. The start-of-frame copy takes it too,
    // as none was kept before.
    if (!bHasInvXform) {
        bHasInvXform = true;
        Renderable::updateVisuals();
        oldInverseXform = invXform;
    }
}

// The pointer is cleared at once, so a new hull can be created straight afterwards. The inverse
// transform stays switched on.
void A99Object::local_deleteHull() {
    if (!pHull)
        return;
    pHull->deleteMe();
    pHull = nullptr;
}

void A99Object::netSerialize(Packet* packet) {
    EditorObject::netSerialize(packet);
    // Tested after the base class has handled the packet, since pHull is among the properties it
    // covers. An object that already keeps its inverse needs no test.
    if (pHull && !bHasInvXform)
        failIfNoInverse(packet);
}

void A99Object::netPostReplicate() {
    EditorObject::netPostReplicate();
    if (!pHull)
        return;
    if (!bHasInvXform) {
        bHasInvXform = true;
        // Calls this class's own update, which on an object's very first update fills the old-pose
        // copies as well, the inverse included.
        updateVisuals();
    }
    // A level being read may not have named its hull list yet (or not at all, which its check
    // then refuses).
    if (!pHull->parent)
        if (GameController* GC = GameController::current(); GC && GC->hullList)
            GC->hullList->add(pHull);
}

// Full volume up to the inner radius, silence from the outer one, and a curve between them that
// falls slowly at first. With radii 100 and 500, a distance of 300 gives h = 0.5 and a volume of
// 0.75.
float A99Object::ambientVolume(float d) const {
    const float span = maxAmbientRadius - minAmbientRadius;
    // Equal or reversed radii leave no range to fade over, and the division below would fail or
    // turn the curve round.
    if (span <= 0.0f)
        return 1.0f;
    float h = (d - minAmbientRadius) / span;
    h = h < 0.0f ? 0.0f : (h > 1.0f ? 1.0f : h);
    return 1.0f - h * h;
}

void A99Object::tick(double time, double dt) {
    QelBase::tick(time, dt);
    if (isEditMode())
        return;
    if (Context* screen = qel ? qel->currentContext : nullptr) {
        if (Camera* camera = screen->pCamera) {
            const V3 L = camera->lookAt;
            const float s = camera->getScaleAtDepth(boundsCenter.z);
            const float dx = boundsCenter.x - L.x, dy = boundsCenter.y - L.y, dz = boundsCenter.z - L.z;
            // Compares squared distances from the point the camera looks at, which saves a square
            // root. Without a screen or camera bOnScreen keeps its last value.
            const float r = (boundsRadius + ONSCREEN_MARGIN) * s;
            bOnScreen = dx * dx + dy * dy + dz * dz < r * r;
        }
    }
    tickAmbient(time);
}

// Starts, follows and ends the looping background sound by the pig's distance from the object.
// Being on screen matters only for starting: once playing, the channel lasts until the pig leaves
// the outer radius.
void A99Object::tickAmbient(double time) {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    A99Object* pig = GC->findPig();
    if (!pAmbientSound)
        return;
    const bool pigNear = isWithinRadius(position, pig->position, maxAmbientRadius);
    if (!ambientChannel) {
        if ((bOnScreen || maxAmbientRadius > ONSCREEN_MARGIN) && pigNear) {
            ambientChannel = new SoundChannel(pAmbientSound);
            // Starts silent; the volume for the pig's distance is set by a later tick's update, so
            // the sound fades in instead of cutting in.
            ambientChannel->setVolume(0.0f, 0.0);
            ambientChannel->setPan((position.x - pig->position.x) / halfViewWidth(), 0.0);
            // A random starting point keeps objects that share a sound from playing it in unison.
            ambientChannel->setPosition(randomFraction());
            ambientChannel->play();
        }
        return;
    }
    if (!pigNear) {
        // Faded to silence and let go; the mixer ends the playback.
        ambientChannel->setVolume(0.0f, 0.2);
        delete ambientChannel;
        ambientChannel = nullptr;
        return;
    }
    // Volume and pan are refreshed at most once every 0.25 seconds, with the same 0.25 given as
    // their fade, so each change runs on into the next.
    if (time > nextAmbientUpdate) {
        ambientChannel->setVolume(ambientVolume((position - pig->position).length()), 0.25);
        ambientChannel->setPan((position.x - pig->position.x) / halfViewWidth(), 0.25);
        nextAmbientUpdate = time + 0.25;
    }
}

// Plays a sound once, with volume and pan taken from the point the camera looks at, not from the
// pig as for the ambient sound. Without a camera the world's origin stands in.
void A99Object::playSoundAt(Sound* sound, bool bForce) {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    Context* game = GC->contextGame;
    V3 C(0.0f, 0.0f, 0.0f);
    if (game && game->pCamera)
        C = game->pCamera->lookAt;
    const float d = (position - C).length();
    // The ambient radii also set the reach of one-off sounds. Beyond the outer one only a forced
    // sound is played.
    if (d >= maxAmbientRadius && !bForce)
        return;
    float volume = ambientVolume(d);
    // A forced sound never falls below half volume: 0.75 becomes 0.875, and 0 becomes 0.5.
    if (bForce)
        volume = 0.5f + 0.5f * volume;
    const float pan = (position.x - C.x) / halfViewWidth();
    SoundProbe::reportPlayAt(this, sound, volume, pan, bForce);
    SoundChannel channel(sound);
    channel.setVolume(volume, 0.0);
    channel.setPan(pan, 0.0);
    channel.setFrequency(sound->randomRatio(), 0.0);
    channel.play();
}

void A99Object::playFootstepSound(int which, bool bForce) {
    // Indexed by the material's number, so the names must stay in the order of MaterialEnum.
    static const char* const names[] = {nullptr,        "footstepDirt",   "footstepStone",
                                        "footstepWood", "footstepLeaves", "footstepSnow"};
    if (which < MATERIAL_DIRT || which > MATERIAL_SNOW)
        return;
    playSoundAt(findResource<Sound>(names[which]), bForce);
}

void A99Object::showSpeechBubble(const UString& text, V3 offset, bool bAltStyle) {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL && GameController::screens!=NULL);
    // Right of the view's centre the bubble grows to the left, into the view.
    Context* game = GC->contextGame;
    const bool mirrored = game && game->pCamera && position.x > game->pCamera->position.x;
    Renderable* bubble = GameController::screens->newSpeechBubble(this, offset, bAltStyle ? 2 : 1, mirrored, text);
    // The level shows one bubble at a time: whoever spoke last replaces the bubble of any other
    // speaker.
    GC->speechBubbleList->deleteChildren();
    GC->speechBubbleList->add(bubble);
    findResource<Sound>("pop")->playRandomPitch();
}

// Of the areas that pass the test, returns the one with the highest hazard type; among equals the
// first in the list wins. Types 1, 3, 3 give the second area. The test is a plain function pointer
// and cannot capture, so the object and the point are handed to it as arguments.
Hazard* A99Object::findDangerAreaWith(bool (*contains)(Hazard*, A99Object*, V3), V3 point) {
    GameController* GC = GameController::current();
    if (!GC || !GC->dangerAreaList)
        return nullptr;
    Hazard* best = nullptr;
    int bestType = 0;
    for (QelBase* child : liveChildren(GC->dangerAreaList)) {
        Hazard* area = dynamic_cast<Hazard*>(child);
        if (!area || !contains(area, this, point))
            continue;
        const int type = area->hazardType();
        // Testing best as well as the type lets the first match count even when its type is 0.
        if (!best || type > bestType) {
            best = area;
            bestType = type;
        }
    }
    return best;
}

// Null in edit mode, off screen, or without a controller or a pig, so callers must test the
// result. Whether the object is on screen is as of its last tick.
A99Object* A99Object::pigWhileOnScreen() {
    if (isEditMode() || !bOnScreen)
        return nullptr;
    GameController* GC = GameController::current();
    return GC ? GC->pigIfAny() : nullptr;
}

Hazard* A99Object::findDangerArea() {
    // Tests the object itself; the point is only there to fill the argument and is ignored.
    return findDangerAreaWith([](Hazard* area, A99Object* self, V3) { return area->containsObject(self); },
                              V3(0.0f, 0.0f, 0.0f));
}

Hazard* A99Object::findDangerAreaAt(V3 point) {
    return findDangerAreaWith([](Hazard* area, A99Object*, V3 p) { return area->containsPoint(p); }, point);
}

bool A99Object::onEvent(Event* event) {
    if (event->code == EVENT_KEY && qel && qel->input && isEditMode()) {
        const QelInput* input = qel->input;
        // Acts only on the press, not while the key is held, and only with Ctrl as the sole
        // modifier.
        if (input->keys[key::DIK_H] && !input->oldKeys[key::DIK_H] && input->modifiers == QelInput::MOD_CTRL) {
            if (const UString fault = hullFault(); !fault.empty() && !pHull)
                qelConsole("Not run: the hull key: %s.", fault.c_str());
            // Does nothing when there is a hull already, so the same key then opens the existing
            // hull for editing.
            local_createHull();
            if (GameController* GC = GameController::current())
                if (GC->editor)
                    GC->editor->edit(pHull);
            if (qel->eventManager)
                qel->eventManager->setFocus(pHull);
            return true;
        }
    }
    return EditorObject::onEvent(event);
}

void A99Object::renderObject() {
    EditorObject::renderObject();
    if (!pAmbientSound || !isEditMode())
        return;
    if (!triggerAreasShown())
        return;
    const UColor magenta(255, 0, 255, 255);
    drawEditorCircle(position, maxAmbientRadius, magenta);
    // An inner radius of 16 or less is not drawn.
    if (minAmbientRadius > 16.0f)
        drawEditorCircle(position, minAmbientRadius, magenta);
}
