#pragma once
// The platform's clock: the system tick counter and a real sleep.
#include "engine/Clock.h"

class SystemClock : public Clock {
public:
    uint32_t now() const override;
    void sleep(uint32_t milliseconds) override;
};
