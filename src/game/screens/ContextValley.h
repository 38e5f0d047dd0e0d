#pragma once
// The valley map from which the player picks a level. For now a plain screen that Escape
// closes, back to the main menu; the map itself is still to be built.
#include "scene/Context.h"

class ContextValley : public Context {
public:
    ContextValley();
    ~ContextValley() override;
};
