/*
 * Opens a real OpenGL window for each test, reads its back buffer into a picture, and can hide
 * drawing by scissoring. Grabbing and hiding both act on the current context, so they need the
 * window that SetUp makes.
 */
#include "GLWindowTest.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/MemoryImageFile.h"
#include "engine/Platform.h"

namespace u3test {

std::unique_ptr<MemoryImageFile> grabWindow(int width, int height) {
    auto image = std::make_unique<MemoryImageFile>(width, height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels);
    // OpenGL reads bottom up.
    const size_t rowBytes = (size_t)width * 4;
    std::vector<unsigned char> row(rowBytes);
    unsigned char* bytes = reinterpret_cast<unsigned char*>(image->pixels);
    // Swaps rows from the outside in; with an odd height the middle row stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        memcpy(row.data(), bytes + (size_t)top * rowBytes, rowBytes);
        memcpy(bytes + (size_t)top * rowBytes, bytes + (size_t)bottom * rowBytes, rowBytes);
        memcpy(bytes + (size_t)bottom * rowBytes, row.data(), rowBytes);
    }
    return image;
}

UnseenDrawing::UnseenDrawing() : wasEnabled(glIsEnabled(GL_SCISSOR_TEST)) {
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
}

UnseenDrawing::~UnseenDrawing() {
    // The box is restored even if the test was off, because OpenGL keeps the two separately.
    glScissor(box[0], box[1], box[2], box[3]);
    if (!wasEnabled)
        glDisable(GL_SCISSOR_TEST);
}

void GLWindowTest::SetUp() {
    // A driver named in the environment, such as SDL's dummy one, could keep a real window from
    // opening.
    unsetenv("SDL_VIDEODRIVER");
    UString failure = startVideo();
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr) << SDL_GetError();
}

void GLWindowTest::TearDown() { SDL_Quit(); }

} // namespace u3test
