/*
 * Builds a bare engine object, with a mouse-tracking input subsystem on request, and fakes its
 * frame delta by writing the limiter's two boundary times.
 */
#include "ScopedQel.h"

#include "engine/QelInput.h"

namespace u3test {

ScopedQel::ScopedQel(bool withInput) : engine(new Qel(Qel::Bare{})) {
    if (withInput) {
        engine->input = new QelInput();
        engine->input->bTrackMouse = true;
    }
}

ScopedQel::~ScopedQel() { delete engine; } // takes the input with it

void ScopedQel::setFrameDelta(double seconds) {
    engine->frameLimiter.previousFrameTime = 0.0;
    engine->frameLimiter.lastFrameTime = seconds;
}

} // namespace u3test
