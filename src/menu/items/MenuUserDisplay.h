#pragma once
// The main menu's greeting: "Hello, <name>!" for the current player with a hint line below.
// A click on either line opens the player list; while the current profile slot is empty it
// opens the new-player screen by itself, each time the main menu is on top.
#include "engine/UString.h"
#include "engine/V3.h"
#include "object/QelBase.h"

class RenderableText;

class MenuUserDisplay : public QelBase {
public:
    MenuUserDisplay();
    ~MenuUserDisplay() override;

    void tick(double time, double dt) override;

    // The greeting format (a "%s" stands for the name) with the name put in as plain text: a
    // name is data, never a format.
    static UString greeting(const UString& format, const UString& name);

    // Whether a point of the screen lies on the two lines, where a click opens the player list.
    bool isUnder(const V3& mouse) const;

    RenderableText* nameText = nullptr;
    RenderableText* hintText = nullptr; // "Click here to change players."
};
