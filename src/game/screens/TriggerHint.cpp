/*
 * Decides on each tick whether a hint has been set off, counts down its delay and then shows its
 * text as a bubble or a panel. The path has two stages joined by bTriggered: the pig inside the
 * area sets the flag, and from then on the countdown runs even if the pig walks out. bShown
 * records that the hint has had its turn; it stops an automatic hint from repeating and releases
 * hints that name this one as their previousHint.
 */
#include "game/screens/TriggerHint.h"

#include "app/ControlKeys.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/pig/Pig.h"
#include "game/screens/OverlayHint.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "language/HintText.h"
#include "language/Language.h"
#include "net/NetRole.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertyReference.h"
#include "object/PropertyUString.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(TriggerHint, 0x5126c527u, TriggerArea, BasicLink)

namespace {

// Gives an empty text both for an unset id and before a language is loaded, so callers need only
// test for empty.
UString textNamed(const UString& idName) {
    if (idName.empty() || !qel->language)
        return UString();
    return qel->language->getTextByString(idName.c_str(), false);
}

} // namespace

TriggerHint::TriggerHint() { editorSkin = findResource<Skin>("editor_icons:2"); }

TriggerHint::~TriggerHint() = default;

void TriggerHint::addPropertiesTo(QelBase* list) {
    TriggerArea::addPropertiesTo(list);
    list->add(new PropertyUString("hintTitleID", 0, &hintTitleID));
    list->add(new PropertyUString("hintTextID", 0, &hintTextID));
    list->add(new PropertyPointer("pIconSkin", PROP_RESOURCE, &pIconSkin, Skin::classDescriptor()));
    list->add(new PropertyBool("bSpeechBubble", 0, &bSpeechBubble));
    list->add(new PropertyBool("bAutomatic", 0, &bAutomatic));
    list->add(new PropertyReference<A99Object>("originator", PROP_RAWPOINTER, &originator));
    list->add(new PropertyReference<TriggerHint>("previousHint", PROP_RAWPOINTER, &previousHint));
    list->add(PropertyContainer::vector("hintNudge", &hintNudge));
    list->add(new PropertyDouble("hintDelay", 0, &hintDelay));
}

void TriggerHint::tick(double time, double dt) {
    TriggerArea::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode())
        return;
    if (bAutomatic && bShown)
        return;
    // Until the earlier hint has been shown this one neither triggers nor counts down its delay.
    if (previousHint && !previousHint->bShown)
        return;
    if (bPigInside) {
        A99Object* pig = GC->findPig();
        // The pig must be in play and not locked: a hint is not set off while its input is held
        // back.
        const bool free = IS_KIND_OF(pig, Pig) && static_cast<Pig*>(pig)->state == Pig::STATE_PLAYING &&
                          static_cast<Pig*>(pig)->inputLockTime == 0.0;
        if (free) {
            if (bAutomatic) {
                // The tutorial setting is asked only at the moment of triggering, so switching it
                // off does not cancel an automatic hint already counting down.
                if (global && global->hst.bTutorial)
                    bTriggered = true;
            } else if (isControlPressed(HSTblock::CONTROL_FIRE)) {
                bTriggered = true;
            }
        }
    }
    if (!bTriggered)
        return;
    // The delay must fall below zero, not just reach it. With a delay of 0.05 and ticks of 0.02 it
    // goes 0.03, 0.01, -0.01 and shows on the third tick; a delay of 0 shows on the first tick
    // that takes any time.
    hintDelay -= dt;
    if (hintDelay >= 0.0)
        return;
    // A panel waits while an overlay opened earlier in this frame (statistics, map) is open: the
    // root holds one overlay at a time, and the world ticks again once that one has closed.
    if (!bSpeechBubble) {
        // Returning here leaves bTriggered set and the delay used up, so the panel is tried again
        // on the next tick.
        NetRole* role = NetRole::current();
        if (role && role->root && IS_KIND_OF(role->root, MyRootObject) &&
            static_cast<MyRootObject*>(role->root)->getOverlay())
            return;
    }
    show();
}

UString TriggerHint::expandedText() const {
    const UString text = textNamed(hintTextID);
    if (text.empty())
        return text;
    int32_t bindings[HINT_CONTROL_COUNT] = {};
    // The key table holds two entries for each control and the first is the one named in the text:
    // control 3 reads entry 6. Without the global state the bindings stay 0.
    if (global)
        for (int c = 0; c < HINT_CONTROL_COUNT; ++c)
            bindings[c] = global->hst.keys[2 * c];
    return replaceKeyPlaceholders(text, bindings);
}

void TriggerHint::show() {
    const UString text = expandedText();
    if (!text.empty()) {
        GameController* GC = GameController::current();
        if (bSpeechBubble) {
            // The last argument picks the bubble's kind: 2 for another speaker, 1 for the pig.
            A99Object* speaker = originator ? originator.get() : GC->findPig();
            speaker->showSpeechBubble(text, hintNudge, static_cast<bool>(originator));
        } else {
            NetRole* role = NetRole::current();
            QEL_ASSERT(role!=NULL);
            OverlayHint* panel = new OverlayHint();
            role->registerObject(panel, 0);
            panel->construct(textNamed(hintTitleID), text, pIconSkin);
            panel->netCallNetPostReplicate();
            panel->netCallNetPostReplicateGlobal();
            QEL_ASSERT(role->root!=NULL && IS_KIND_OF(role->root, MyRootObject));
            static_cast<MyRootObject*>(role->root)->sendAddOverlay(panel);
        }
    }
    // A manual hint is made ready for the next key press. An automatic one can keep its flag, as
    // bShown stops its ticks from here on.
    if (!bAutomatic)
        bTriggered = false;
    // Set even when the text was empty and nothing appeared, so a hint without text does not block
    // the ones waiting for it.
    bShown = true;
}
