#pragma once
// The effects library runs below the engine hub, which defines the engine object's behaviour.
// Its tests stand in an engine object whose frame delta and frame counter they set themselves.
#include <gtest/gtest.h>

#include "engine/Qel.h"

namespace fxtest {

// The frame delta that Qel::getFrameDelta returns.
extern double frameDelta;

// Makes an engine object current for its lifetime.
class ScopedQel {
public:
    ScopedQel();
    ~ScopedQel();
    Qel* operator->() { return engine; }

private:
    Qel* engine;
};

// The fatal path prints its message on standard output; inside a death test this sends it to
// standard error, where the death test looks for it.
void fatalMessagesToStderr();

} // namespace fxtest
