#include "GLWindowTest.h"

#include <SDL/SDL.h>

#include <cstdlib>

namespace u3test {

void GLWindowTest::SetUp() {
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr) << SDL_GetError();
}

void GLWindowTest::TearDown() { SDL_Quit(); }

} // namespace u3test
