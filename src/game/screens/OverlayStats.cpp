#include "game/screens/OverlayStats.h"

U3_IMPLEMENT_CLASS_ID(OverlayStats, 0x02613351u, ContextOverlay, BasicLink)

OverlayStats::OverlayStats() {}

OverlayStats::~OverlayStats() {}
