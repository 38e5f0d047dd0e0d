// A test that opens a window without asking whether the program has a display, as a fixture
// that lacks NeedsDisplay would; for the CTest support.AWindowWithoutADisplayFailsItsTest only.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include "engine/Platform.h"

TEST(UnguardedWindow, OpensAWindow) {
    if (startVideo().empty())
        SDL_SetVideoMode(800, 600, 0, 0);
    SDL_Quit();
}
