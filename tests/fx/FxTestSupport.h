#pragma once
// The effects library's tests run on a bare engine object, whose frame delta they set.
#include "GLWindowTest.h"
#include "ScopedQel.h"
#include "render/RenderClasses.h"

namespace fxtest {

// A real OpenGL window (see u3test::GLWindowTest) with an engine object current, and cameras
// and screens drawing through the render library.
class GLWindowTest : public u3test::GLWindowTest {
protected:
    void SetUp() override {
        u3test::GLWindowTest::SetUp();
        registerRenderClasses();
    }
    u3test::ScopedQel engine;
};

} // namespace fxtest
