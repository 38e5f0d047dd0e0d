#pragma once
// The menus' foreground layer: snow falling over the screen. Like the background layer it is
// not on the stack; screens show it through their foreground hook. The snow is the game's
// weather, a library above the menus, so the game fills makeSnow when it registers its
// classes; without it the layer stays empty.
#include "scene/Context.h"

class Camera;

class ContextPost : public Context {
public:
    ContextPost();
    ~ContextPost() override;

    // Makes a snowfall over a camera's view (area scale in views, density 1.0 = 128 flakes),
    // ticked and drawn as a child.
    static QelBase* (*makeSnow)(Camera* camera, float areaScale, float density);
};
