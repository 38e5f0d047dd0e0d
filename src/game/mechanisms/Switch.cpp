/*
 * Lets the pig work a lever or button that calls onSwitch on its targets after a countdown. In
 * play, tick asks canBeWorked and then calls work, which flips bOn, disarms the switch and sets
 * switchTimer; tick also runs that timer down and calls fireTargets when it drops below zero. With
 * a camera trip the timer lasts as long as the blend towards target 1, and the pig's input lock
 * keeps the switch from being worked again meanwhile.
 */
#include "game/mechanisms/Switch.h"

#include <algorithm>
#include <string>

#include "audio/Sound.h"
#include "engine/DisplayInfo.h"
#include "engine/Log.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "app/ControlKeys.h"
#include "app/Global.h"
#include "game/pig/Pig.h"
#include "game/world/CameraFollowPig.h"
#include "game/world/CameraStatic.h"
#include "game/world/GameController.h"
#include "object/PropertyBool.h"
#include "object/PropertyDouble.h"
#include "object/PropertyPointer.h"
#include "object/PropertyReference.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(Switch, 0xca411e92u, TriggerArea, BasicLink)

namespace {} // namespace

Switch::Switch() = default;

Switch::~Switch() {
    // Done in the destructor body, while the Reference members that targets points to still exist.
    for (Reference<A99Object>* target : targets)
        target->set(nullptr);
}

void Switch::updateSkin() {
    Skin* skin = nullptr;
    if (!bInvisible) {
        // Once-only switches use frame 0 for off and 1 for on, repeatable ones 2 and 3.
        const int frame = 2 * (bOnceOnly ? 0 : 1) + (bOn ? 1 : 0);
        skin = findResource<Skin>("switch:" + std::to_string(frame));
    }
    if (skin == pSkin)
        return;
    pSkin = skin;
    updateVisuals();
}

void Switch::netPostReplicate() {
    TriggerArea::netPostReplicate();
    updateSkin();
    // Only a warning: such a switch still works, held back by bEntered in tick.
    if (bAutomatic && !bOnceOnly)
        qelLog("Switch", "An automatic switch should be once-only; it fires once each time the pig comes in.");
}

void Switch::onEdited() {
    updateSkin();
    TriggerArea::onEdited();
}

UString Switch::whyNotPictured() const {
    return "a switch shows the picture of bOn and bOnceOnly, and none while bInvisible (its sheet)";
}

void Switch::addPropertiesTo(QelBase* list) {
    TriggerArea::addPropertiesTo(list);
    list->add(new PropertyReference<A99Object>("target1", PROP_RAWPOINTER, &target1));
    list->add(new PropertyReference<A99Object>("target2", PROP_RAWPOINTER, &target2));
    list->add(new PropertyReference<A99Object>("target3", PROP_RAWPOINTER, &target3));
    list->add(new PropertyReference<A99Object>("target4", PROP_RAWPOINTER, &target4));
    list->add(new PropertyReference<A99Object>("target5", PROP_RAWPOINTER, &target5));
    list->add(new PropertyPointer("pActivationSound", PROP_RESOURCE, &pActivationSound, Sound::classDescriptor()));
    list->add(new PropertyBool("bAutomatic", 0, &bAutomatic));
    list->add(new PropertyBool("bInvisible", 0, &bInvisible));
    list->add(new PropertyBool("bOn", 0, &bOn));
    list->add(new PropertyBool("bOnceOnly", 0, &bOnceOnly));
    list->add(new PropertyBool("bShowTarget", 0, &bShowTarget));
    list->add(new PropertyDouble("transitionDelay", 0, &transitionDelay));
    list->add(new PropertyDouble("viewDelay", 0, &viewDelay));
}

// Kept as a flag rather than acted on here, so a pig that enters while its input is locked can
// still set off the switch once the lock ends, if it is inside then.
void Switch::onPigEnter() { bEntered = true; }

// A repeatable switch ignores bArmed, although work clears it for both kinds.
bool Switch::canBeWorked() {
    if (!bPigInside || (bOnceOnly && !bArmed))
        return false;
    GameController* GC = GameController::current();
    A99Object* pig = GC ? GC->pigIfAny() : nullptr;
    if (!pig || !IS_KIND_OF(pig, Pig))
        return false;
    Pig* p = static_cast<Pig*>(pig);
    // Any lock time other than exactly 0 blocks the switch.
    return p->state == Pig::STATE_PLAYING && p->inputLockTime == 0.0;
}

void Switch::tick(double time, double dt) {
    TriggerArea::tick(time, dt);
    if (isEditMode())
        return;

    if (canBeWorked()) {
        // A repeatable automatic switch (against the rule on the data) must not flip on every
        // tick: it waits for the pig to come in again.
        const bool automaticReady = bAutomatic && (bOnceOnly || bEntered);
        if (automaticReady || (!bAutomatic && isControlPressed(HSTblock::CONTROL_FIRE))) {
            bEntered = false;
            work();
        }
    }

    // Stands outside the test above, so the targets fire even if the pig has left by then.
    // Dropping below zero both fires them and marks the timer idle, so one use fires once.
    if (switchTimer >= 0.0) {
        switchTimer -= dt;
        if (switchTimer < 0.0)
            fireTargets();
    }
}

void Switch::work() {
    bOn = !bOn;
    updateSkin();
    bArmed = false;
    // Just enough to count as running: with a dt of 0.02 it falls to -0.019 and the targets fire
    // later in this same tick.
    switchTimer = 0.001;

    A99Object* first = target1.get();
    GameController* GC = GameController::current();
    if (first && bShowTarget && GC && GC->contextGame && GC->contextGame->pCamera) {
        // The cast to int makes this a whole-number halving: a fovWidth of 1025 gives a depth of
        // -512.
        const float depth = -static_cast<float>(static_cast<int>(getDisplayInfo().fovWidth) / 2);
        CameraStatic* view = new CameraStatic(first->boundsCenter.x, first->boundsCenter.y, depth);
        view->blendDuration = transitionDelay;
        CameraFollowPig* back = new CameraFollowPig();
        back->blendDuration = transitionDelay;
        // The return waits for the way there and the rest at the target, 2 seconds with the
        // defaults.
        back->delay = viewDelay + transitionDelay;
        GC->contextGame->pCamera->add(view);
        GC->contextGame->pCamera->add(back);
        // The unchecked cast relies on canBeWorked having found a Pig just before.
        Pig* pig = static_cast<Pig*>(GC->findPig());
        // The lock covers both blends and the rest, 3 seconds with the defaults; max keeps a
        // longer lock already running.
        pig->inputLockTime = std::max(pig->inputLockTime, 2.0 * transitionDelay + viewDelay);
        switchTimer = transitionDelay;
    }

    // bOn is already flipped here, so the sound matches the new position.
    if (!bInvisible)
        playSoundAt(findResource<Sound>(bOnceOnly ? "switchButton" : bOn ? "switchRaise" : "switchLower"), false);
}

void Switch::fireTargets() {
    if (A99Object* first = target1.get()) {
        first->onSwitch();
        if (pActivationSound)
            first->playSoundAt(pActivationSound, false);
    }
    // Starts at 1 because target 1 was handled above. Each reference is read just before its call,
    // so one emptied by an earlier onSwitch is skipped.
    for (int i = 1; i < TARGET_COUNT; ++i)
        if (A99Object* target = targets[i]->get())
            target->onSwitch();
}

void Switch::renderObject() {
    TriggerArea::renderObject();
    if (!isEditMode())
        return;
    for (Reference<A99Object>* target : targets)
        if (A99Object* object = target->get())
            drawEditorArrow(position, object->position, UColor(128, 255, 0, 255));
}
