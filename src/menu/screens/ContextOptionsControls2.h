#pragma once
// The alternative key of each of the seven controls, laid out like the primary keys' page.
#include "scene/Context.h"

class ContextOptionsControls2 : public Context {
public:
    ContextOptionsControls2();
    ~ContextOptionsControls2() override;
};
