#pragma once
// The base of the menu screens: a screen that is marked as a menu screen and adds nothing else.
#include "scene/Context.h"

class ContextMenu : public Context {
public:
    ContextMenu();
    ~ContextMenu() override;
};
