#pragma once
// A speech bubble beside a level object, at an offset from the owner's position. Kind 1 is the
// pig's bubble, kind 2 another speaker's. Its drawing, layout and timing come with the hints.
#include "engine/UString.h"
#include "engine/V3.h"
#include "object/ReferenceBase.h"
#include "render/Renderable.h"

class SpeechBubble : public Renderable {
public:
    SpeechBubble(Renderable* owner, V3 offset, int kind);
    ~SpeechBubble() override;

    // Sets the text; an empty text leaves the bubble without text.
    void setText(const UString& text, double duration);

    Reference<Renderable> owner{this};
    int kind;
    V3 offset;
    double lifetime = 0.0;
    UString text;
};
