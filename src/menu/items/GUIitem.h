#pragma once
// A small themed widget of the level editor: a frame cut from the theme's texture (normal,
// focused and disabled looks, stretched around the item), a caption in the theme's font that
// lights up while the mouse is over the item, a tooltip at the bottom of the screen, and child
// items that ride on the item's transform. Focus and hover come from the event manager.
#include "engine/UColor.h"
#include "engine/UString.h"
#include "render/Renderable.h"

class FontQuad;
class GUItheme;
class StretchSkin;
class Texture;

class GUIitem : public Renderable {
public:
    // The theme must outlive the item. The style is the theme's (a bad one is fatal there).
    GUIitem(GUItheme* theme, int style);
    ~GUIitem() override;

    void tick(double time, double dt) override;
    // Nothing at all while hidden; else the frame, the tooltip when hovered, the caption, then
    // the children.
    void render() override;
    // Also hands the item's world matrix to every child as its post-transform.
    void updateVisuals() override;

    // The inner size; the skins are the inner size plus the frame width on every side.
    void setSize(int width, int height);
    // New skins from the texture's frames 1 (normal), 0 (disabled) and 2 (focused), unsized.
    // A current skin among the old ones is replaced by the new skin of the same look, so the
    // item never draws a skin that is gone.
    void setSkin(Texture* texture);
    void addChild(GUIitem* child);
    void setTexts(const UString& caption, const UString& tooltip, const UString& disabledTooltip);
    // The theme's sizes again, then the new style, sized as before; a style without a texture
    // leaves the item without skins.
    void restyle(int style);

    // Where the caption goes for the current skin: its anchor relative to the item, the font
    // flags and the width it is cut to. A location outside the table is fatal.
    struct CaptionPlace {
        float x = 0.0f;
        float y = 0.0f;
        int flags = 0;
        int maxWidth = 0;
    };
    CaptionPlace captionPlace() const;

    int32_t captionLocation = 5;
    bool hovered = false;
    UString caption;
    UString disabledTooltip;
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameWidth = 0;
    int32_t borderLeft = 0;
    int32_t borderTop = 0;
    int32_t borderRight = 0;
    int32_t borderBottom = 0;
    GUItheme* theme; // not owned
    StretchSkin* skinNormal = nullptr;
    StretchSkin* skinFocused = nullptr;
    StretchSkin* skinDisabled = nullptr;
    double hoverFade = 0.0;
    UColor colourNormal = UColor(116, 122, 128, 255);
    UColor colourHighlight = UColor(204, 139, 0, 255);
    UColor colourCurrent = UColor(255, 255, 255, 255);
    UColor colourDisabled = UColor(116, 122, 128, 128);
    UString tooltip;
    FontQuad* font = nullptr; // not owned

private:
    void copyThemeSizes();
    void sizeSkins();
    // Forgets the current skin and deletes the three skins.
    void dropSkins();

    bool skinsGiven = false; // setSkin ran during the last setStyle
};
