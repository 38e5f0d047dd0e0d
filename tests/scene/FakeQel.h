#pragma once
// The scene library runs below the engine hub, which defines the engine object's behaviour.
// Its tests stand in an engine object whose frame delta they set themselves.
#include "engine/Qel.h"

namespace scenetest {

// The frame delta that Qel::getFrameDelta returns.
extern double frameDelta;

// Makes an engine object current for its lifetime, with an input subsystem when asked.
class ScopedQel {
public:
    explicit ScopedQel(bool withInput = false);
    ~ScopedQel();
    Qel* operator->() { return engine; }

private:
    Qel* engine;
};

} // namespace scenetest
