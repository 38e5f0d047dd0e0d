#pragma once
// The maker's splash: the maker's logo fades in on black, stays, fades out after 2 s and the
// screen closes when its own time passes 3.5 s. FIRE, a click or Escape skips it.
#include "scene/Context.h"

class ContextWrenLogo : public Context {
public:
    ContextWrenLogo();
    ~ContextWrenLogo() override;
};
