#pragma once
// Menu widgets on the real screen stack: the screen-test fixture with what the widgets draw and
// play registered under the names they look for. The fonts, the sounds and the group panels
// ("gui-game-square" and "gui-game-square-opaque") come from the game's archive; the item
// frames are small pictures made here in flat colours, so that a test can tell frame,
// highlight and white text apart by their pixels:
//
// - "gui-game-editbox" and "gui-game-button": frame 0 light blue, frame 1 (the highlight) red;
//   64 x 32 and 96 x 48 pixels.
//
// The mouse is given in world units of a screen with the default view (origin at the centre).
#include <string>

#include "ScreenTest.h"
#include "engine/UColor.h"

class Context;
class Sound;

namespace u3test {

inline constexpr UColor FRAME_COLOUR = UColor(90, 140, 200, 255);
inline constexpr UColor HIGHLIGHT_COLOUR = UColor(200, 0, 0, 255);

class MenuTest : public ScreenTest {
protected:
    void SetUp() override;

    // A plain screen that the stack deletes when it closes, pushed and activated by one frame.
    Context* pushScreen();
    // Places the mouse at a world point.
    void mouseAt(float x, float y);
    // One frame in which the left button goes down at the point; the button is released after.
    void clickAt(float x, float y);
    // How long the mouse rests on a point: SETTLED lets the highlight fill and the wobble end
    // (the wobble moves an item's hit points); NOTICED is one frame, in which an item only
    // notices the pointer.
    struct Rest {
        int frames;
        double seconds;
    };
    static constexpr Rest SETTLED{6, 0.05};
    static constexpr Rest NOTICED{1, 0.02};
    // Rests the mouse on a point for the frames of the rest.
    void hover(float x, float y, Rest rest = SETTLED);
    // hover, then clickAt the same point.
    void hoverAndClick(float x, float y, Rest rest = SETTLED);
    // One frame in which Escape goes down; released after.
    void pressEscape();
    // Whether the sound was played since the last call.
    bool played(const char* soundName);

    Sound* clickSound = nullptr;
    Sound* popSound = nullptr;
};

// Whether a pixel is (nearly) the colour.
bool near(UColor pixel, UColor colour, int tolerance = 3);
// Whether a pixel is bright like white text.
bool whitish(UColor pixel);

} // namespace u3test
