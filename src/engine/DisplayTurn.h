#pragma once
// Taken once before every start of the video (startVideo): test processes that share one
// display with other test processes wait there for their turn. While none is set, the video
// starts at once.
#include "engine/Registered.h"

class DisplayTurn : public Registered<DisplayTurn> {
public:
    virtual void take() = 0;

protected:
    ~DisplayTurn() = default;
};
