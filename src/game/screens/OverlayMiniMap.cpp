#include "game/screens/OverlayMiniMap.h"

#include "app/Global.h"

U3_IMPLEMENT_CLASS_ID(OverlayMiniMap, 0x38d9c1cdu, ContextOverlay, BasicLink)

OverlayMiniMap::OverlayMiniMap() {
    dismissKey1 = 0;
    if (global) {
        dismissKey1 = global->hst.keys[2 * HSTblock::CONTROL_MAP];
        dismissKey2 = global->hst.keys[2 * HSTblock::CONTROL_MAP + 1];
    }
}

OverlayMiniMap::~OverlayMiniMap() {}
