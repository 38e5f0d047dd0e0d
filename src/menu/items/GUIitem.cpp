/*
 * Builds and draws a widget from three stretched skins, one of which is picked by the item's
 * state. A style is applied in a fixed order: the theme's sizes are copied, the theme may then
 * change them and call setSkin, and sizeSkins runs last because fresh skins have no size yet. tick
 * refreshes the hover state, the fade and the text colour, and render picks the skin and draws
 * from those values. updateVisuals carries the item's matrix on to its children.
 */
#include "menu/items/GUIitem.h"

#include <algorithm>

#include "app/Global.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "fx/StretchSkin.h"
#include "menu/items/GUItheme.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

const int UNLIMITED_WIDTH = 9999;

StretchSkin* makeSkin(Texture* texture, size_t frame, const GUIitem& item) {
    // The cast gives null for a frame that is not a Quad, which the assertion catches before the
    // skin is built on it.
    Quad* source = dynamic_cast<Quad*>(texture->skins[frame]);
    QEL_ASSERT(source);
    StretchSkin* skin = new StretchSkin(source);
    // Bottom comes before right in this call. The borders are read from the item, not the theme,
    // so a style has to change them before its skins are made.
    skin->setBorders(item.borderLeft, item.borderTop, item.borderBottom, item.borderRight);
    return skin;
}

} // namespace

GUIitem::GUIitem(GUItheme* theme_, int style) : theme(theme_) {
    QEL_ASSERT(theme);
    // The event manager's hit tests need the inverse transform.
    bHasInvXform = true;
    font = theme->font;
    // This must precede setStyle, which may overwrite the copied borders and frame width for one
    // style.
    copyThemeSizes();
    theme->setStyle(this, style);
    sizeSkins();
}

GUIitem::~GUIitem() { dropSkins(); }

void GUIitem::copyThemeSizes() {
    frameWidth = theme->frameWidth;
    borderLeft = theme->borderLeft;
    borderTop = theme->borderTop;
    borderRight = theme->borderRight;
    borderBottom = theme->borderBottom;
}

void GUIitem::dropSkins() {
    pSkin = nullptr;
    delete skinNormal;
    delete skinFocused;
    delete skinDisabled;
    skinNormal = skinFocused = skinDisabled = nullptr;
}

void GUIitem::sizeSkins() {
    // The three skins are created and deleted together, so testing one of them is enough.
    if (!skinNormal)
        return;
    // An inner width of 100 with a frame width of 1 gives skins 102 wide; with a frame width of 2
    // they are 104.
    float w = (float)(width + 2 * frameWidth), h = (float)(height + 2 * frameWidth);
    skinNormal->setSize(w, h);
    skinFocused->setSize(w, h);
    skinDisabled->setSize(w, h);
    // The bounds and hit area follow the new size at once.
    if (pSkin)
        updateVisuals();
}

void GUIitem::setSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    sizeSkins();
}

void GUIitem::setSkin(Texture* texture) {
    QEL_ASSERT(texture && texture->skins.size() >= 3);
    // When this is null, the tests below must not match: an item without skins has a null
    // skinNormal too, and would count as showing it.
    Skin* current = pSkin;
    StretchSkin* normal = makeSkin(texture, 1, *this);
    StretchSkin* disabled = makeSkin(texture, 0, *this);
    StretchSkin* focused = makeSkin(texture, 2, *this);
    // The item may be on screen: its current skin moves to the new skin of the same look
    // before the old one is deleted.
    if (current == skinNormal && current)
        pSkin = normal;
    else if (current == skinFocused && current)
        pSkin = focused;
    else if (current == skinDisabled && current)
        pSkin = disabled;
    // dropSkins clears pSkin, so the choice made above is held here and put back once the old
    // skins are gone.
    Skin* kept = pSkin;
    pSkin = nullptr;
    dropSkins();
    skinNormal = normal;
    skinDisabled = disabled;
    skinFocused = focused;
    pSkin = kept;
    skinsGiven = true;
}

void GUIitem::addChild(GUIitem* child) {
    addLast(child);
    updateVisuals();
}

void GUIitem::updateVisuals() {
    Renderable::updateVisuals();
    // Children already marked for deletion get no new transform.
    for (BasicLink* node = firstChild; node; node = node->next) {
        if (node->pendingDelete)
            continue;
        // Every child of an item is a renderable placed on it.
        if (Renderable* child = dynamic_cast<Renderable*>(static_cast<QelBase*>(node)))
            child->setPostXform(xform);
    }
}

void GUIitem::setTexts(const UString& newCaption, const UString& newTooltip, const UString& newDisabledTooltip) {
    caption = newCaption;
    tooltip = newTooltip;
    disabledTooltip = newDisabledTooltip;
}

void GUIitem::restyle(int style) {
    // The previous style may have changed the item's own copies. Going from the standard theme's
    // style 3 to style 2 brings the frame width back from 2 to 1.
    copyThemeSizes();
    skinsGiven = false;
    theme->setStyle(this, style);
    // A style without a texture has no frame, whatever the item had before.
    if (!skinsGiven)
        dropSkins();
    sizeSkins();
}

void GUIitem::tick(double time, double dt) {
    QelBase::tick(time, dt);
    hovered = isUnderMouse();
    // The fade moves by 4 per second, so a tick of 0.1 s takes it from 0 to 0.4 and a full fade
    // lasts 0.25 s. It keeps running while the item is disabled, though the colour then ignores
    // it.
    hoverFade = std::clamp(hoverFade + (hovered ? 4.0 : -4.0) * dt, 0.0, 1.0);
    if (isDisabled())
        colourCurrent = colourDisabled;
    else
        colourCurrent = lerpColor(colourNormal, colourHighlight, (float)hoverFade);
}

// Positive locations other than 5 lie outside the frame and negative ones inside it, where the
// text is cut to the inner width less the spacing on both sides. With a width of 100, a frame
// width of 1 and a spacing of 3, location 4 ends the text at x = -54, while -4 starts it at -48
// and cuts it to 94.
GUIitem::CaptionPlace GUIitem::captionPlace() const {
    const float w = pSkin ? pSkin->width : 0.0f;
    const float h = pSkin ? pSkin->height : 0.0f;
    const float s = (float)theme->captionSpacing;
    const int inside = width - 2 * theme->captionSpacing;
    switch (captionLocation) {
    case 5: return {0.0f, 0.0f, FONT_CENTER | FONT_VCENTER, UNLIMITED_WIDTH};
    case 4: return {-w / 2 - s, 0.0f, FONT_RIGHT | FONT_VCENTER, UNLIMITED_WIDTH};
    case 6: return {w / 2 + s, 0.0f, 2 | FONT_VCENTER, UNLIMITED_WIDTH};
    case 8: return {0.0f, h / 2 + s, FONT_CENTER | FONT_BOTTOM, UNLIMITED_WIDTH};
    case -4: return {-w / 2 + s, 0.0f, 2 | FONT_VCENTER, inside};
    case -6: return {w / 2 - s, 0.0f, FONT_RIGHT | FONT_VCENTER, inside};
    case -8: return {0.0f, h / 2 - s, FONT_CENTER | 1, inside};
    default: qelFatal("render", __FILE__, __LINE__, "Invalid caption location.");
    }
}

void GUIitem::render() {
    if (bHidden)
        return;
    // Disabled wins over focused. After a style without a texture all three are null, so no skin
    // is chosen.
    StretchSkin* chosen = isDisabled() ? skinDisabled : hasFocus() ? skinFocused : skinNormal;
    if (chosen != pSkin) {
        pSkin = chosen;
        updateVisuals();
    }
    Renderable::render();

    if (hovered) {
        FontQuad* small = global ? global->fontSmall : nullptr;
        // The origin is the middle of the view: a view height of 480 puts the tooltip at 4 - 240 =
        // -236, just above the bottom edge.
        const float y = (float)(4 - (qel && qel->graphics ? qel->graphics->fovHeight / 2 : 0));
        const UColor white(255, 255, 255, 255);
        const int flags = FONT_CENTER | FONT_BOTTOM;
        if (!isDisabled()) {
            if (small && !tooltip.empty())
                small->drawShadowedAt(0.0f, y, 0.0f, white, flags, tooltip, 0.0f, -1.0f, 0.0f, UColor(0, 0, 0, 255));
        } else if (small && !disabledTooltip.empty()) {
            small->drawAt(0.0f, y, 0.0f, white, flags, disabledTooltip);
        }
    }

    if (!caption.empty() && font) {
        CaptionPlace place = captionPlace();
        // A temporary renderable carries the caption's place. Taking the item's matrix as its
        // post-transform makes the offset relative to the item, and updateVisuals has to follow
        // once both are set.
        Renderable at;
        at.bSkipVisibility = true;
        at.postXform = xform;
        at.position = V3(place.x, place.y, 0.0f);
        at.color = colourCurrent;
        at.updateVisuals();
        font->drawClipped(&at, place.flags, caption, place.maxWidth);
    }

    QelBase::render();
}
