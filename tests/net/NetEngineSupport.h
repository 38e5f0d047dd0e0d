#pragma once
// An engine object with only an input service, for the keys the roles read.
#include "engine/Qel.h"
#include "engine/QelInput.h"

namespace nettest {

struct ScopedInput {
    ScopedInput() {
        qel = &engine;
        engine.input = new QelInput();
    }
    ~ScopedInput() {
        delete engine.input;
        engine.input = nullptr;
        qel = nullptr;
    }
    QelInput& input() { return *engine.input; }
    Qel engine;
};

} // namespace nettest
