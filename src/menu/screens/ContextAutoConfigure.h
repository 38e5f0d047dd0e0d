#pragma once
// The first screen on top after loading: it holds the place of an automatic configuration
// step. It measures nothing and changes no setting; it closes itself the first time it is
// drawn, so it is the top for exactly one frame. Its two keys live in the engine
// configuration's section "ContextAutoConfigure" and are written there when missing.
#include "scene/Context.h"

class ContextAutoConfigure : public Context {
    U3_DECLARE_CLASS()
public:
    ContextAutoConfigure();

    void renderContents() override;
    void onDeactivate(bool closing) override;

    bool bAutoConfigure = true;
    // Set, the screen keeps the mouse pointer and Escape.
    bool bPauseAutoConfigure = false;
};
