#pragma once
// The effects library's tests run on a bare engine object, whose frame delta they set.
#include "GLWindowTest.h"
#include "ScopedQel.h"

namespace fxtest {

// A real OpenGL window (see u3test::GLWindowTest) with an engine object current.
class GLWindowTest : public u3test::GLWindowTest {
protected:
    u3test::ScopedQel engine;
};

} // namespace fxtest
