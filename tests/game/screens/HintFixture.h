#pragma once
// A pig level (see PigFixture.h) with what hints, bubbles, secret areas and the level map look
// up: the bubble picture, the panel frame, the fonts, the sounds, the editor icons and the map
// pictures. Use is bound to Space (alone); the pig stands at x 0 and plays.
#include <memory>
#include <string>
#include <vector>

#include "PigFixture.h"
#include "engine/UString.h"
#include "game/screens/GameLevelScreens.h"

class FontQuad;
class OverlayHint;
class Quad;
class ResourceImage;
class SpeechBubble;
class TriggerHint;

namespace gametest {

class HintLevel : public PigLevel {
protected:
    // Line heights of the fonts.
    static constexpr int SMALL_HEIGHT = 20;
    static constexpr int TINY_HEIGHT = 10;
    // The panel titles' font, the application's small code-page font: the small font.
    static constexpr int TITLE_HEIGHT = SMALL_HEIGHT;

    void SetUp() override;
    void TearDown() override;

    // A hint at the position with the text id name, automatic or manual, bubble or panel, in
    // the object list.
    TriggerHint* addHint(V3 at, const char* textID, bool automatic, bool bubble = true);
    // The bubble on show, or null.
    SpeechBubble* bubble();
    // The open hint panel, or null.
    OverlayHint* panel();
    // A map picture of the size for the level number, every pixel the colour (red, green, blue,
    // alpha in memory order).
    ResourceImage* addMapPicture(int level, int width = 256, int height = 192, uint32_t pixel = 0xff336699u);

    FontQuad* fontSmall = nullptr;
    FontQuad* fontTiny = nullptr;
    FontQuad* fontTitle = nullptr;
    // Every text given to a bubble, in order.
    std::vector<UString> bubbleTexts;

private:
    // The game's screens, with every bubble's text noted first.
    struct NotedBubbles : GameLevelScreens {
        explicit NotedBubbles(HintLevel* level) : level(level) {}
        Renderable* newSpeechBubble(Renderable* owner, V3 offset, int kind, bool mirrored,
                                    const UString& text) override;
        HintLevel* level;
    };
    NotedBubbles notedBubbles{this};
    LevelScreens* gameScreens = nullptr;
    std::vector<std::unique_ptr<QelBase>> owned;
};

} // namespace gametest
