#pragma once
// An engine object for tests that run parts of the engine without its start-up. The engine
// object is the hub's, so a test program that uses this links the hub library.
#include "engine/Qel.h"

class QelInput;

namespace u3test {

// Makes a bare engine object (nothing started, no subsystem) current for its lifetime, with an
// input subsystem when asked. Its frame delta starts at 0.
class ScopedQel {
public:
    explicit ScopedQel(bool withInput = false);
    ~ScopedQel();
    ScopedQel(const ScopedQel&) = delete;
    ScopedQel& operator=(const ScopedQel&) = delete;
    Qel* operator->() { return engine; }
    QelInput& input() { return *engine->input; }
    // Places the frame limiter's last two boundaries the given seconds apart.
    void setFrameDelta(double seconds);

private:
    Qel* engine;
};

} // namespace u3test
