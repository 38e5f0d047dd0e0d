#pragma once
// The alternative key of each of the seven controls, laid out like the primary keys' page.
#include "menu/screens/ContextMenu.h"

class ContextOptionsControls2 : public ContextMenu {
public:
    ContextOptionsControls2();
    ~ContextOptionsControls2() override;
};
