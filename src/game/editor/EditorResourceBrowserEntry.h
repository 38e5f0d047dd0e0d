#pragma once
// One picture of the resource browser's grid: a registered resource shown by its own skin (or
// the generic editor icon when it is not a skin), the corner of its grid cell and whether the
// mouse is over it.
#include <cstdint>

#include "engine/UString.h"
#include "engine/V3.h"
#include "object/QelBase.h"
#include "render/Renderable.h"

class EditorResourceBrowserEntry : public QelBase {
public:
    explicit EditorResourceBrowserEntry(const UString& name);
    ~EditorResourceBrowserEntry() override;

    // Updates mouseInside from the browser's mouse; a hidden picture is never under the mouse.
    void tick(double time, double dt) override;
    void render() override;

    Renderable picture;
    // The top-left corner of the entry's grid cell.
    V3 slot = V3(0.0f, 0.0f, 0.0f);
    UString resourceName;
    uint8_t mouseInside = 0;
};
