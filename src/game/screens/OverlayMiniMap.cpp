#include "game/screens/OverlayMiniMap.h"

U3_IMPLEMENT_CLASS_ID(OverlayMiniMap, 0x38d9c1cdu, ContextOverlay, BasicLink)

OverlayMiniMap::OverlayMiniMap() {}

OverlayMiniMap::~OverlayMiniMap() {}
