#pragma once
// The game's first screen until its main menu exists: a plain coloured screen that Escape
// closes, which ends the program.
#include "scene/Context.h"

class ContextPlaceholder : public Context {
public:
    ContextPlaceholder();
};
