#include "game/screens/OverlayPauseMenu.h"

U3_IMPLEMENT_CLASS_ID(OverlayPauseMenu, 0x058a88f5u, ContextOverlay, BasicLink)

OverlayPauseMenu::OverlayPauseMenu() {}

OverlayPauseMenu::~OverlayPauseMenu() {}
