#pragma once
// The libraries below the engine hub call a few of the engine object's operations; the hub
// defines them, and test programs that do not link the hub link this stand-in instead. Its
// frame delta is whatever the test sets.
#include <gtest/gtest.h>

#include "engine/Qel.h"

class QelInput;

namespace u3test {

// The frame delta that Qel::getFrameDelta returns; ScopedQel resets it to 0.
extern double standInFrameDelta;

// Makes an engine object current for its lifetime, with an input subsystem when asked.
class ScopedQel {
public:
    explicit ScopedQel(bool withInput = false);
    ~ScopedQel();
    ScopedQel(const ScopedQel&) = delete;
    ScopedQel& operator=(const ScopedQel&) = delete;
    Qel* operator->() { return engine; }
    QelInput& input() { return *engine->input; }

private:
    Qel* engine;
};

// A real OpenGL window of 800 x 600 pixels under the X server of the test run. At that size
// and the default view one world unit at depth 0 is one pixel.
class GLWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace u3test
