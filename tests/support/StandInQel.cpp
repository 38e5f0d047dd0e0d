/*
 * Defines the few engine operations that these test programs need, with a frame delta read from
 * one global variable, plus a scoped engine object and an OpenGL window fixture.
 */
#include "StandInQel.h"

#include <SDL/SDL.h>

#include <cstdlib>

#include "engine/Platform.h"
#include "engine/QelInput.h"

Qel::Qel() {}
Qel::~Qel() {}
double Qel::getFrameDelta() const { return u3test::standInFrameDelta; }

namespace u3test {

double standInFrameDelta = 0.0;

ScopedQel::ScopedQel(bool withInput) : engine(new Qel()) {
    qel = engine;
    standInFrameDelta = 0.0;
    if (withInput) {
        engine->input = new QelInput();
        engine->input->bTrackMouse = true;
    }
}

ScopedQel::~ScopedQel() {
    // The input is deleted by hand because this Qel destructor is empty, and while qel still
    // points to the engine.
    delete engine->input;
    engine->input = nullptr;
    qel = nullptr;
    delete engine;
}

void GLWindowTest::SetUp() {
    unsetenv("SDL_VIDEODRIVER");
    UString failure = startVideo();
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr) << SDL_GetError();
}

void GLWindowTest::TearDown() { SDL_Quit(); }

} // namespace u3test
