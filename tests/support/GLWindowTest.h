#pragma once
#include <gtest/gtest.h>

#include <memory>

class MemoryImageFile;

namespace u3test {

// The back buffer of the current OpenGL window as the graphics device grabs a frame (RGBA,
// top row first), for a test that draws with OpenGL itself; keepPicture keeps it.
std::unique_ptr<MemoryImageFile> grabWindow(int width = 800, int height = 600);

// A real OpenGL window of 800 x 600 pixels under the X server of the test run. At that size
// and the default view one world unit at depth 0 is one pixel.
class GLWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace u3test
