#pragma once
// A framed panel drawn behind a group of items, with its caption centred near the top edge:
// the box of the dialog and of some option and player screens. It ignores the mouse.
#include "engine/UString.h"
#include "render/Renderable.h"

class MenuGroup : public Renderable {
public:
    // An opaque panel uses the opaque frame; the panel owns its nine-slice skin.
    MenuGroup(float x, float y, float z, const UString& caption, float width, float height, bool opaque);
    ~MenuGroup() override;

    void render() override;

    UString caption;
};
