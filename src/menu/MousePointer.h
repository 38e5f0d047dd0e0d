#pragma once
// The mouse cursor: a picture that follows the mouse in the world of the layer it lives on
// (the screen stack's pointer layer), whatever camera the top screen uses. Its picture is frame
// 1 of the texture resource "mousePointer", or frame 0 while the debug lock is open; that
// texture must be registered before a pointer is made.
#include "render/Renderable.h"

class Texture;

class MousePointer : public Renderable {
public:
    MousePointer();

    void tick(double time, double dt) override;

    Texture* texture = nullptr; // a registered resource, not owned
};
