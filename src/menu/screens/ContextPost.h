#pragma once
// The menus' foreground layer: snow falling over the screen. Like the background layer it is
// not on the stack; screens show it through their foreground hook. The snow comes from the
// registered ForegroundSnow; without one the layer stays empty.
#include "scene/Context.h"

class ContextPost : public Context {
public:
    ContextPost();
    ~ContextPost() override;
};
