#pragma once
// The loader screen: loads the load list one item per frame (loadStuff) under a progress bar
// showing the items done over the item count, and closes itself after the last item, which
// has pushed the first screens above it.
#include "scene/Context.h"

class Renderable;

class Loader : public Context {
public:
    Loader();
    ~Loader() override;

    void tickContents(double time, double dt) override;

    // The menu library's progress bar, a child of the screen (which owns and ticks it).
    Renderable* progressBar = nullptr;
    int itemCount = 0;
};
