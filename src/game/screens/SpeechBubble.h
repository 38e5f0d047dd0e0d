#pragma once
// A speech bubble beside a level object, at an offset from the owner's position. Kind 1 is the
// pig's bubble (right of and above the pig), kind 2 another speaker's (above the speaker); the
// kind is also the frame of the bubble picture. The bubble lives for a time that grows with the
// length of its text, or as long as it is told, and goes as soon as its owner goes. Mirrored
// (x scale negative) it grows to the left.
#include "engine/UString.h"
#include "engine/V3.h"
#include "object/ReferenceBase.h"
#include "render/Renderable.h"

class FontQuad;
class TextParagraph;
struct ViewRect;

class SpeechBubble : public Renderable {
public:
    // The picture "gui-game-speechBubble" and the font "fontTiny" are required.
    SpeechBubble(Renderable* owner, V3 offset, int kind);
    ~SpeechBubble() override;

    // An empty text ends the bubble (lifetime 0) and keeps everything else. Otherwise the bubble
    // lives `duration` seconds when that is positive, else 0.1 s per byte of text and at least
    // 2.5 s, and is sized around the text laid out at most a third of the view wide.
    void setText(const UString& text, double duration);

    // Follows the owner on whole units of the view, kept wholly inside the level's view; marks
    // itself for deletion when the owner has gone or its time has run out.
    void tick(double t, double dt) override;
    // Places the bubble beside the point (px, py) at the kind's offset (dx, dy), wholly inside
    // the view: on its given side while it fits there, else mirrored to the other side; above
    // the point, else turned upside down below it; then pushed in where it still sticks out. A
    // point outside the view keeps the bubble beside it as given.
    void keepInView(const ViewRect& view, float px, float py, float dx, float dy);
    // The bubble and its text, while it has time left.
    void render() override;

    // The colour of text outside any colour mark.
    static constexpr UColor DEFAULT_TEXT_COLOUR = UColor(0, 0, 0, 128);
    // The smallest bubble.
    static constexpr float MIN_WIDTH = 55.0f;
    static constexpr float MIN_HEIGHT = 60.0f;
    // The room kept between the bubble and the edges of the view.
    static constexpr float VIEW_MARGIN = 4.0f;

    Reference<Renderable> owner{this};
    TextParagraph* paragraph = nullptr;
    int kind;
    FontQuad* font = nullptr;
    V3 offset;
    double lifetime = 0.0;
    // The text last given.
    UString text;
};
