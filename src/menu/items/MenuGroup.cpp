/*
 * Builds a stretched frame at a fixed place and draws it with a translucent black caption near its
 * top.
 */
#include "menu/items/MenuGroup.h"

#include "fx/StretchSkin.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Quad.h"

namespace {
const int BORDER = 36;
// The caption is centred this far below the top edge.
const float CAPTION_DROP = 30.0f;
} // namespace

MenuGroup::MenuGroup(float x, float y, float z, const UString& caption_, float width, float height, bool opaque)
    : caption(caption_) {
    V3 at(x, y, z);
    set(nullptr, &at, nullptr, nullptr);
    // Ownership makes the Renderable delete the frame together with the panel.
    bOwnsSkin = true;
    StretchSkin* frame = new StretchSkin(findResource<Quad>(opaque ? "gui-game-square-opaque:0" : "gui-game-square:0"));
    frame->setBorders(BORDER, BORDER, BORDER, BORDER);
    frame->setSize(width, height);
    set(frame, nullptr, nullptr, nullptr);
}

MenuGroup::~MenuGroup() {}

void MenuGroup::render() {
    Renderable::render();
    // The position is the panel's centre, so half the height leads to the top edge: a panel 200
    // high at y = 0 has its caption at 100 - 30 = 70.
    float h = pSkin->height;
    findResource<FontQuad>("fontMedium")
        ->drawAt(position.x, position.y + h / 2 - CAPTION_DROP, position.z, UColor(0, 0, 0, 128),
                 FONT_CENTER | FONT_VCENTER, caption);
}
