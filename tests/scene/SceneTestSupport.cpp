#include "SceneTestSupport.h"

#include <SDL/SDL.h>

#include <cstdlib>

#include "engine/QelInput.h"

// The engine object's operations that the scene library calls; the rest belongs to the hub,
// which these tests do not link.
Qel::Qel() {}
Qel::~Qel() {}
double Qel::getFrameDelta() const { return scenetest::frameDelta; }

namespace scenetest {

double frameDelta = 0.0;

ScopedQel::ScopedQel(bool withInput) : engine(new Qel()) {
    qel = engine;
    frameDelta = 0.0;
    if (withInput) {
        engine->input = new QelInput();
        engine->input->bTrackMouse = true;
    }
}

ScopedQel::~ScopedQel() {
    delete engine->input;
    qel = nullptr;
    delete engine;
}

void GLWindowTest::SetUp() {
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr) << SDL_GetError();
}

void GLWindowTest::TearDown() { SDL_Quit(); }

} // namespace scenetest
