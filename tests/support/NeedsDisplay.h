#pragma once
// The one rule for tests that open a window or start OpenGL: they need an X server. In a test
// program started without one (hasDisplay()), such a test is skipped with "needs an X server"
// and the program runs the rest.
#include <gtest/gtest.h>

namespace u3test {

// A further base of every fixture whose tests open a window, start the engine with its OpenGL
// device or run the game (`class ScreenTest : public ::testing::Test, NeedsDisplay`). Without a
// display its constructor skips the test: then neither SetUp(), the test nor TearDown() runs, so
// no tear-down meets an engine or window that its set-up never made. A test of any other fixture
// that starts the video fails, display or not (the test environment sees to it).
class NeedsDisplay {
public:
    // Whether a test is running whose fixture is one.
    static bool ofRunningTest();

protected:
    NeedsDisplay();
};

} // namespace u3test
