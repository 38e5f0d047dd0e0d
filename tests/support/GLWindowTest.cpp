#include "GLWindowTest.h"

#include <SDL/SDL.h>

#include <cstdlib>

#include "engine/Platform.h"

namespace u3test {

void GLWindowTest::SetUp() {
    unsetenv("SDL_VIDEODRIVER");
    UString failure = startVideo();
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr) << SDL_GetError();
}

void GLWindowTest::TearDown() { SDL_Quit(); }

} // namespace u3test
