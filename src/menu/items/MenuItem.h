#pragma once
// The base of the menu widgets: a framed line of a menu screen with a caption, a tooltip and an
// optional value drawn on the frame. It follows the mouse itself every frame (not through the
// event manager): a highlight fades in while the mouse is over the frame, the item squashes and
// stretches once when the mouse enters, the tooltip (or the disabled text) shows at the bottom
// of the screen, and a click sets a flag that the owning screen reads once per frame with
// wasPressed. A plain item never reacts to clicks; screens use it as a label line.
//
// The item's own skin is the frame, a nine-slice skin of frame 0 of a texture; the highlight
// is frame 1 of the same texture with the same borders. The item owns both. Disabled is the
// object's own bDisabled flag.
#include "engine/UColor.h"
#include "engine/UString.h"
#include "render/Renderable.h"

class FontQuad;
class StretchSkin;

class MenuItem : public Renderable {
public:
    MenuItem(float x, float y, float z, const UString& caption, const UString& tooltip);
    ~MenuItem() override;

    void tick(double time, double dt) override;
    void render() override;

    // Draws the item's value centred on a world point; nothing here.
    virtual void renderValue(float x, float y, float z);
    // The click response: the pressed flag and the click sound. Overrides call it first.
    virtual void onClick();

    // Replaces frame and highlight by nine-slice skins of frames 0 and 1 of the texture
    // resource, with the borders in pixels for each side, in the stretch skin's order (left,
    // top, bottom, right) and handed to it as they are: the items' (16, 0, 0, 16) and the
    // buttons' (36, 0, 0, 36) keep both rounded ends at their pixel size.
    void setSkin(const char* textureName, int left, int top, int bottom, int right);
    // Both skins `width` wide at their frames' own height.
    void setWidth(int width);
    // Whether the item was clicked since the last call; clears the flag.
    bool wasPressed();

    // Where the caption is drawn this frame: the world point and the font flags of
    // captionLocation. A location other than 4, 5, 6 or 8 is fatal.
    void getCaptionPlacement(V3* at, int* flags);

    // Numeric keypad direction of the caption: 4 left of the frame, 5 on it, 6 right of it,
    // 8 above it.
    int32_t captionLocation = 4;
    bool bHover = false;
    UString caption;
    UString disabledText;
    bool bPressed = false;
    double hoverFade = 0.0;
    UColor colorNormal = UColor(0, 0, 0, 128);
    UColor colorHover = UColor(255, 255, 255, 255);
    UColor colorCurrent = UColor(0, 0, 0, 128);
    UColor colorDisabled = UColor(0, 0, 0, 64);
    UString tooltip;
    FontQuad* font = nullptr;
    Renderable highlight;
    // The phase of the enter wobble: 1 as the mouse enters, falling to 0 in 0.25 s.
    float pulse = 0.0f;

protected:
    StretchSkin* frameSkin() const;
    // Draws a text with the item's font at a world point, turned like the item, with a scale
    // and colour.
    void drawTextAt(const V3& at, const V3& textScale, UColor colour, int flags, const UString& text);
    // The mouse in the world of the screen being ticked or drawn.
    static V3 mousePosition();
    // Whether a mouse button went down in this frame.
    static bool mouseWentDown();
};
