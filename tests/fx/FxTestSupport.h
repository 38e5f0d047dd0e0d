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

// A real OpenGL window of 800 x 600 pixels under the X server of the test run, with an engine
// object current. At that size and the default view one world unit at depth 0 is one pixel.
class GLWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScopedQel engine;
};

// The fatal path prints its message on standard output; inside a death test this sends it to
// standard error, where the death test looks for it.
void fatalMessagesToStderr();

} // namespace fxtest
