#pragma once
// A drawbridge: the object is the deck, swinging in a second between its raised and lowered
// angles when switched, with a one-segment hull that turns with it, a standing part drawn behind
// it and a chain from the standing part's hook to the deck's end. A negative x or y scale mirrors
// it (both turn it half round).
#include "game/world/A99Object.h"
#include "render/Renderable.h"

class Drawbridge : public A99Object {
    U3_DECLARE_CLASS()
public:
    // The chain hangs from the standing part's hook, here in the standing part's frame, to the
    // deck's end, a point of the deck's frame.
    static constexpr float ANCHOR_X = 22.0f;
    static constexpr float ANCHOR_Y = 327.0f;
    static constexpr float DECK_END_X = 145.0f;
    static constexpr float DECK_END_Y = 18.0f;
    // Half the hull segment's length.
    static constexpr float HALF_LENGTH = 180.0f;

    Drawbridge();
    ~Drawbridge() override;

    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;
    // Places the standing part and stretches the chain.
    void updateVisuals() override;
    void renderObject() override;
    // Turns bLowered over, with the sound of the new direction.
    void onSwitch() override;
    // Its turn is its deck's swing between the raised and lowered angles.
    UString whyNot(Reshaping reshaping) const override;
    // In the editor the deck stands as it comes to rest once played: read, edited (bLowered or
    // an angle typed) or mirrored.
    void netPostReplicate() override;
    void onEdited() override;
    void mirror(bool leftToRight) override;

    // Sends the construct call and runs it here.
    void construct();
    // The proxy and the one-segment hull.
    void local_construct();

    // Mirrored left to right or upside down, not both: the deck's angles are then used negated.
    bool isMirrored() const { return (scale.x < 0.0f) != (scale.y < 0.0f); }
    // The deck angle for a progress (0 raised, 1 lowered).
    float angleFor(float t) const;
    // The deck at the end of its swing: lowered when bLowered says so, else raised. Played, a
    // bridge starts raised and swings there in its first second.
    void standAtRest();

    Renderable staticPart;
    Renderable chain;
    bool bLowered = false;
    float raisedAngle = 1.3744467f;
    float loweredAngle = 0.0f;
    float progress = 0.0f;
    float lastProgress = -1.0f;
};
