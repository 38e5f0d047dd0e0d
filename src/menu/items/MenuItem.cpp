/*
 * Runs the behaviour that the menu items share. tick tests the mouse against the frame, then moves
 * the highlight strength and the wobble and mixes the text colour; render draws from that state.
 * The frame and the glow over it are separate skins that setSkin and setWidth change together.
 * Derived items call this tick first, then test bHover and mouseWentDown and report a click
 * through onClick, whose flag lasts until wasPressed takes it.
 */
#include "menu/items/MenuItem.h"

#include <cmath>

#include "audio/Sound.h"
#include "engine/Angles.h"
#include "engine/DisplayInfo.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/StretchSkin.h"
#include "menu/MenuResources.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Texture.h"
#include "scene/Context.h"

namespace {

// Strength added to or taken from the highlight per second: a full fade takes 0.25 s.
const double FADE_RATE = 4.0;
// The wobble runs its one period in 0.25 s.
const double PULSE_RATE = 4.0;

} // namespace

MenuItem::MenuItem(float x, float y, float z, const UString& caption_, const UString& tooltip_)
    : caption(caption_), tooltip(tooltip_) {
    font = findResource<FontQuad>("fontMedium");
    bHasInvXform = true;
    V3 at(x, y, z);
    set(nullptr, &at, nullptr, nullptr);
    highlight.set(nullptr, &at, nullptr, nullptr);
    // The skins must exist before setWidth, which uses both without a null check.
    setSkin("gui-game-editbox", 16, 0, 0, 16);
    setWidth(256);
}

// Both skins are marked owned, so each Renderable deletes its own.
MenuItem::~MenuItem() {}

// The cast holds because setSkin installs a StretchSkin.
StretchSkin* MenuItem::frameSkin() const { return static_cast<StretchSkin*>(pSkin); }

// The new skins do not take over the old width, so a call to setWidth has to follow, as in the
// constructors.
void MenuItem::setSkin(const char* textureName, int left, int top, int bottom, int right) {
    deleteSkin();
    highlight.deleteSkin();
    bOwnsSkin = true;
    highlight.bOwnsSkin = true;
    Texture* texture = findResource<Texture>(textureName);
    StretchSkin* frame = new StretchSkin(menuTextureFrame(texture, textureName, 0));
    StretchSkin* glow = new StretchSkin(menuTextureFrame(texture, textureName, 1));
    frame->setBorders(left, top, bottom, right);
    glow->setBorders(left, top, bottom, right);
    set(frame, nullptr, nullptr, nullptr);
    highlight.set(glow, nullptr, nullptr, nullptr);
}

void MenuItem::setWidth(int width) {
    frameSkin()->setSize(static_cast<float>(width), -1.0f);
    static_cast<StretchSkin*>(highlight.pSkin)->setSize(static_cast<float>(width), -1.0f);
    updateVisuals();
    highlight.updateVisuals();
}

// Reading the flag clears it, so a press is reported to one caller only.
bool MenuItem::wasPressed() {
    bool pressed = bPressed;
    bPressed = false;
    return pressed;
}

V3 MenuItem::mousePosition() {
    // Without a current context the mouse counts as being at the origin.
    Context* context = qel->currentContext;
    return context ? context->mouseWorldPos : V3(0.0f, 0.0f, 0.0f);
}

bool MenuItem::mouseWentDown() { return qel->input && qel->input->isMouseClicked(); }

void MenuItem::tick(double time, double dt) {
    QelBase::tick(time, dt);

    // Kept from the last tick so that the moment of entering can be told from staying inside.
    bool wasHover = bHover;
    // The frame's own rectangle at the item's place: the wobble does not move the edges.
    V3 mouse = mousePosition();
    bHover = pSkin && pSkin->isPointInside(mouse.x - position.x, mouse.y - position.y);

    hoverFade += bHover ? FADE_RATE * dt : -FADE_RATE * dt;
    if (hoverFade < 0.0)
        hoverFade = 0.0;
    if (hoverFade > 1.0)
        hoverFade = 1.0;

    // The decay comes before the restart below, so the tick in which the mouse enters ends with
    // the full value of 1.
    pulse -= static_cast<float>(PULSE_RATE * dt);
    if (pulse < 0.0f)
        pulse = 0.0f;
    if (bHover && !wasHover)
        pulse = 1.0f;

    // The scale starts and ends at 1. At pulse 0.75 the sine is 1 and s = 1 + 0.15 * 0.75 =
    // 1.1125; at 0.25 it is -1 and s = 0.9625.
    float s = static_cast<float>(1.0 + 0.15 * pulse * std::sin(-TWO_PI_D * pulse));
    // At rest s equals the scale already set, so the transform is left alone.
    if (s != scale.x) {
        // The height takes the reciprocal, so the item keeps its area while it wobbles.
        V3 squash(s, 1.0f / s, 1.0f);
        set(nullptr, nullptr, nullptr, &squash);
    }

    colorCurrent = bDisabled ? colorDisabled : lerpColor(colorNormal, colorHover, static_cast<float>(hoverFade));
}

// Offsets start at the item's centre: with a width of 256, location 4 ends the text at x = -133.
// They pass through local2world, so the caption follows the wobble.
void MenuItem::getCaptionPlacement(V3* at, int* flags) {
    float w = pSkin ? pSkin->width : 0.0f;
    float h = pSkin ? pSkin->height : 0.0f;
    V3 offset;
    switch (captionLocation) {
    case 4:
        offset = V3(-w / 2 - 5.0f, 0.0f, 0.0f);
        *flags = FONT_RIGHT | FONT_VCENTER;
        break;
    case 5:
        offset = V3(0.0f, 0.0f, 0.0f);
        *flags = FONT_CENTER | FONT_VCENTER;
        break;
    case 6:
        offset = V3(w / 2 + 5.0f, 0.0f, 0.0f);
        *flags = 2 | FONT_VCENTER;
        break;
    case 8:
        offset = V3(0.0f, h / 2 + 5.0f, 0.0f);
        *flags = FONT_CENTER | FONT_BOTTOM;
        break;
    default: QEL_ERROR("Invalid caption location.");
    }
    *at = local2world(offset);
}

void MenuItem::drawTextAt(const V3& at, const V3& textScale, UColor colour, int flags, const UString& text) {
    Renderable place;
    // The text takes the item's rotation, while place and scale come from the caller.
    V3 where = at, turn = rotation, size = textScale;
    place.set(nullptr, &where, &turn, &size);
    place.color = colour;
    font->draw(&place, flags, text);
}

void MenuItem::render() {
    if (bHidden)
        return;
    Renderable::render();

    // The strength also rises on a disabled item, so the glow has to be ruled out here.
    if (!bDisabled && hoverFade > 0.0) {
        // The glow takes the frame's current scale, so both wobble as one.
        V3 size = scale;
        highlight.set(nullptr, nullptr, nullptr, &size);
        highlight.color.a = alphaOf(hoverFade);
        highlight.render();
    }

    // The hook for derived items runs after the glow, so a value is drawn over it.
    renderValue(position.x, position.y, position.z);

    if (bHover) {
        // A disabled item shows its own message here, or nothing if that is empty, but never the
        // tooltip.
        const UString& text = bDisabled ? disabledText : tooltip;
        if (!text.empty()) {
            int halfHeight = static_cast<int>(getDisplayInfo().fovHeight) / 2;
            findResource<FontQuad>("fontSmallOutline")
                ->drawAt(0.0f, static_cast<float>(4 - halfHeight), 0.0f, UColor(255, 255, 255, 255),
                         FONT_CENTER | FONT_BOTTOM, text);
        }
    }

    V3 at;
    int flags = 0;
    getCaptionPlacement(&at, &flags);
    drawTextAt(at, scale, colorCurrent, flags, caption);
}

void MenuItem::renderValue(float, float, float) {}

// Overrides call this first to keep the pressed flag and the sound.
void MenuItem::onClick() {
    bPressed = true;
    findResource<Sound>("mouseClick")->playRandomPitch();
}
