#include "FxTestSupport.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdlib>

// The engine object's operations that the libraries below the hub call; the rest belongs to
// the hub, which these tests do not link.
Qel::Qel() {}
Qel::~Qel() {}
double Qel::getFrameDelta() const { return fxtest::frameDelta; }

namespace fxtest {

double frameDelta = 0.0;

ScopedQel::ScopedQel() : engine(new Qel()) {
    qel = engine;
    frameDelta = 0.0;
}

ScopedQel::~ScopedQel() {
    qel = nullptr;
    delete engine;
}

void GLWindowTest::SetUp() {
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr) << SDL_GetError();
}

void GLWindowTest::TearDown() { SDL_Quit(); }

void fatalMessagesToStderr() { dup2(STDERR_FILENO, STDOUT_FILENO); }

} // namespace fxtest
