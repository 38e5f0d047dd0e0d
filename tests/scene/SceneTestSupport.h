#pragma once
// The scene library runs below the engine hub, which defines the engine object's behaviour.
// Its tests stand in an engine object whose frame delta they set themselves.
#include <gtest/gtest.h>

#include "engine/Qel.h"

namespace scenetest {

// The frame delta that Qel::getFrameDelta returns.
extern double frameDelta;

// Makes an engine object current for its lifetime, with an input subsystem when asked.
class ScopedQel {
public:
    explicit ScopedQel(bool withInput = false);
    ~ScopedQel();
    Qel* operator->() { return engine; }

private:
    Qel* engine;
};

// A real OpenGL window of 800 x 600 pixels under the X server of the test run.
class GLWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace scenetest
