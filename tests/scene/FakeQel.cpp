#include "FakeQel.h"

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

} // namespace scenetest
