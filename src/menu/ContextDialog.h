#pragma once
// The modal message box: a screen that shows an opaque panel with an optional title, a message
// of one or more lines and up to two buttons over a still picture of the screen beneath it.
// As a question it writes the number of the pressed button into an integer its caller owns and
// polls: -1 closed without a button (set by setup), 0 the first button, 1 the second. With
// fewer than two buttons FIRE or a click anywhere also closes it; Escape always does.
//
// Set the fields, call setup once, then push the dialog; the stack deletes it once it closes.
#include "engine/UString.h"
#include "engine/V3.h"
#include "scene/Context.h"

class MenuButton;

class ContextDialog : public Context {
public:
    ContextDialog();
    ~ContextDialog() override;

    // Lays out the panel, texts and buttons from the fields and writes -1 into *result.
    void setup();

    void onActivate(bool firstTime) override;
    void tickContents(double time, double dt) override;
    // The screen beneath first (drawn, not ticked), then the dialog's own children.
    void renderContents() override;

    V3 centre = V3(0.0f, 0.0f, 0.0f);
    UString title;
    // "|" breaks lines, long lines wrap at spaces, colour markup is kept.
    UString message;
    // No button for an empty caption; the first is "OK" unless changed.
    UString firstCaption;
    UString secondCaption;
    int32_t* result = nullptr;
    MenuButton* firstButton = nullptr;
    MenuButton* secondButton = nullptr;
};
