#pragma once
// A score pickup placed in the level. It bobs up and down around its resting point while it is
// on screen; when the pig touches it the level's score grows by its value, one more sweet is
// counted, its value rises as text in its colour, a note sounds whose pitch rises with its type
// and the sweet goes. Sixteen types differ in picture, value and colour. In the editor keys 1 and
// 2 step its type.
#include "engine/UColor.h"
#include "engine/UString.h"
#include "engine/V3.h"
#include "game/world/A99Object.h"

class Sweet : public A99Object {
    U3_DECLARE_CLASS()
public:
    static constexpr int TYPE_COUNT = 16;
    // The height of the bob and how fast it runs (radians per second); the phase moves on by
    // BOB_PHASE_PER_UNIT along x, so a row of sweets bobs as a wave.
    static constexpr float BOB_HEIGHT = 4.0f;
    static constexpr float BOB_RATE = 4.0f;
    static constexpr float BOB_PHASE_PER_UNIT = 0.015625f;
    // The note of type NOTE_BASE_TYPE is the pickup sound's own pitch; each type above or below
    // is a semitone higher or lower.
    static constexpr int NOTE_BASE_TYPE = 8;

    Sweet();
    ~Sweet() override;

    void tick(double time, double dt) override;
    bool onEvent(Event* event) override;
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    // A sweet moved in the editor rests where it was put, and one given a type in its sheet
    // shows the type's picture.
    void onEdited() override;
    UString whyNotPictured() const override;

    // Takes the type, clamped to the frames of "sweets", with its picture, value and colour.
    void setType(int newType);
    // The pig took the sweet: its value goes to the level's score, one more sweet is counted,
    // the value rises as text (with glints at High detail), the note sounds and the sweet goes.
    // The pig is not used.
    void collect(A99Object* pig);

    // The value and colour of a type of the table; false for a type without a row.
    static bool typeInfo(int type, int* valueOut, UColor* colourOut);

    int type = 0;
    int value = 0;
    UColor colour = UColor(255, 255, 255, 255);
    V3 refPosition;
};
