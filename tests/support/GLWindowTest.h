#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "NeedsDisplay.h"

class MemoryImageFile;

namespace u3test {

// The back buffer of the current OpenGL window as the graphics device grabs a frame (RGBA,
// top row first), for a test that draws with OpenGL itself; keepPicture keeps it.
std::unique_ptr<MemoryImageFile> grabWindow(int width = 800, int height = 600);

// While it lives, nothing drawn in the current OpenGL context reaches a pixel: the scissor test
// with an empty box cuts away every fragment and every clear. Everything else of the drawing
// happens as in the game (every OpenGL call, texture upload, visibility test and statistic), so
// the frames a test runs but never looks at cost little: with a software renderer, filling the
// window is nearly all of a frame's cost. A test looks at a picture it draws outside one.
class UnseenDrawing {
public:
    UnseenDrawing();
    ~UnseenDrawing();
    UnseenDrawing(const UnseenDrawing&) = delete;
    UnseenDrawing& operator=(const UnseenDrawing&) = delete;

private:
    bool wasEnabled;
    int box[4];
};

// A real OpenGL window of 800 x 600 pixels under the X server of the test run. At that size
// and the default view one world unit at depth 0 is one pixel.
class GLWindowTest : public ::testing::Test, NeedsDisplay {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace u3test
