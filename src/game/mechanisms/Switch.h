#pragma once
// A lever or button the pig works by standing in its circle and pressing Use, or that works
// itself when the pig arrives (automatic). Working it flips bOn, sounds the lever or button and,
// after an optional camera trip to its first target (which locks the pig meanwhile), calls
// onSwitch on up to five targets. No switch works while a camera trip holds the pig, nor while
// the pig is fainted or coming back.
#include "engine/UString.h"
#include "game/mechanisms/TriggerArea.h"
#include "object/ReferenceBase.h"

class Sound;

class Switch : public TriggerArea {
    U3_DECLARE_CLASS()
public:
    enum { TARGET_COUNT = 5 };

    Switch();
    ~Switch() override;

    void tick(double time, double dt) override;
    // Sets the sprite for the stored position.
    void netPostReplicate() override;
    // And for what the sheet sets, at once, as it plays.
    void onEdited() override;
    UString whyNotPictured() const override;
    void addPropertiesTo(QelBase* list) override;
    // In the editor, arrows to the targets.
    void renderObject() override;
    // An automatic switch that may fire again does so once per entry of the pig.
    void onPigEnter() override;

    // The frame for bOnceOnly and bOn, or no skin while invisible; the visuals are updated only
    // when the skin changed.
    void updateSkin();
    // Whether the switch can be worked now: the pig inside, armed (once-only), playing and not
    // locked by a camera trip.
    bool canBeWorked();
    // Flips, sounds and starts the countdown to the targets (with the camera trip when asked).
    void work();
    // Calls onSwitch of every set target, and sounds pActivationSound at target 1.
    void fireTargets();

    Reference<A99Object> target1{this};
    Reference<A99Object> target2{this};
    Reference<A99Object> target3{this};
    Reference<A99Object> target4{this};
    Reference<A99Object> target5{this};
    Sound* pActivationSound = nullptr;
    bool bAutomatic = false;
    bool bInvisible = false;
    bool bOn = false;
    bool bOnceOnly = false;
    bool bShowTarget = false;
    // The countdown to firing the targets; negative while idle.
    double switchTimer = -1.0;
    // A once-only switch that has not been used yet.
    bool bArmed = true;
    double transitionDelay = 1.0;
    double viewDelay = 1.0;
    // A repeatable automatic switch waits for the pig to come in again.
    bool bEntered = false;

    Reference<A99Object>* targets[TARGET_COUNT] = {&target1, &target2, &target3, &target4, &target5};
};
