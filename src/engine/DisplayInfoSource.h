#pragma once
// Where code below the graphics device reads the display (getDisplayInfo): the graphics device
// lives in a higher library and sets a source that reads its current values; without one, the
// defaults of an 800 x 600 window apply.
#include "engine/DisplayInfo.h"
#include "engine/Registered.h"

class DisplayInfoSource : public Registered<DisplayInfoSource> {
public:
    virtual DisplayInfo displayInfo() = 0;

protected:
    ~DisplayInfoSource() = default;
};
