/*
 * Only empty bodies: a menu screen's behaviour comes from Context.
 */
#include "menu/screens/ContextMenu.h"

ContextMenu::ContextMenu() {}

ContextMenu::~ContextMenu() {}
