/*
 * Keeps one graphics pointer without owning it; set returns the previous one for restoring.
 */
#include "SceneGraphics.h"

static SceneGraphics* registered = nullptr;

SceneGraphics* SceneGraphics::set(SceneGraphics* graphics) {
    SceneGraphics* previous = registered;
    registered = graphics;
    return previous;
}

SceneGraphics* SceneGraphics::get() { return registered; }
