#include "menu/items/MenuKey.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "render/FontQuad.h"

MenuKey::MenuKey(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* key)
    : MenuItem(x, y, z, caption, tooltip), pKey(key) {}

MenuKey::~MenuKey() {}

void MenuKey::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    if (!bHover)
        return;
    // The lowest key number that went down in this frame; a key held while the mouse came
    // over the item did not go down now.
    int k = qel->input->getKeyPressed();
    if (k == 0 || k == key::DIK_ESCAPE)
        return;
    for (int32_t& bound : global->hst.keys)
        if (bound == k)
            bound = 0;
    *pKey = k;
}

void MenuKey::renderValue(float x, float y, float z) {
    // The number may come from the block in memory, so it is checked before it names a key.
    const int32_t k = *pKey;
    if (k < 0 || k >= key::KEY_COUNT)
        return;
    drawTextAt(V3(x, y, z), scale, colorCurrent, FONT_CENTER | FONT_VCENTER, qel->input->keyNames[k]);
}
