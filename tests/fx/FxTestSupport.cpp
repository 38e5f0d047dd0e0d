#include "FxTestSupport.h"

#include <unistd.h>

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

void fatalMessagesToStderr() { dup2(STDERR_FILENO, STDOUT_FILENO); }

} // namespace fxtest
