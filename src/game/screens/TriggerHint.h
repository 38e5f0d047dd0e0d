#pragma once
// A hint: a trigger area that shows a text of the language table, naming the player's own keys,
// in a speech bubble beside the pig (or another speaker) or in a hint panel over the frozen
// level. An automatic hint shows once, when the pig arrives while in-game help is on; a manual
// one (a sign) shows whenever the player presses Use inside it. A hint may wait for another to
// have been shown first, and may wait a while between being triggered and showing.
#include "engine/UString.h"
#include "engine/V3.h"
#include "game/mechanisms/TriggerArea.h"
#include "object/ReferenceBase.h"

class Skin;

class TriggerHint : public TriggerArea {
    U3_DECLARE_CLASS()
public:
    TriggerHint();
    ~TriggerHint() override;

    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;

    // The hint's text with its key placeholders filled in, or empty when the hint has none.
    UString expandedText() const;

    // Text id names (such as HINTSWITCH) of the panel's title and of the text.
    UString hintTitleID;
    UString hintTextID;
    // The panel's icon; a resource.
    Skin* pIconSkin = nullptr;
    // Who speaks the bubble; the pig when none.
    Reference<A99Object> originator{this};
    // The hint that must have been shown before this one can trigger.
    Reference<TriggerHint> previousHint{this};
    // The bubble's offset from its speaker.
    V3 hintNudge;
    // Seconds between triggering and showing; used up in place, so once a hint has shown it
    // shows at once.
    double hintDelay = 0.0;
    bool bSpeechBubble = true;
    bool bAutomatic = true;
    // Waiting to be shown; not saved.
    bool bTriggered = false;
    // Shown at least once in this level; not saved.
    bool bShown = false;

private:
    void show();
};
