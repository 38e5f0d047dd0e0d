#pragma once
#include <gtest/gtest.h>

namespace u3test {

// A real OpenGL window of 800 x 600 pixels under the X server of the test run. At that size
// and the default view one world unit at depth 0 is one pixel.
class GLWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace u3test
