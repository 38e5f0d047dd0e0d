#include "game/screens/OverlayStats.h"

#include "app/Global.h"

U3_IMPLEMENT_CLASS_ID(OverlayStats, 0x02613351u, ContextOverlay, BasicLink)

OverlayStats::OverlayStats() {
    dismissKey1 = 0;
    if (global) {
        dismissKey1 = global->hst.keys[2 * HSTblock::CONTROL_ALTFIRE];
        dismissKey2 = global->hst.keys[2 * HSTblock::CONTROL_ALTFIRE + 1];
    }
}

OverlayStats::~OverlayStats() {}
