#include "game/screens/SpeechBubble.h"

SpeechBubble::SpeechBubble(Renderable* ownerObject, V3 offsetFromOwner, int bubbleKind)
    : kind(bubbleKind), offset(offsetFromOwner) {
    owner.set(ownerObject);
    setText(UString(), 0.0);
}

SpeechBubble::~SpeechBubble() { owner.set(nullptr); }

void SpeechBubble::setText(const UString& newText, double duration) {
    text = newText;
    lifetime = duration;
}
