#pragma once
// The in-game command console: every line printed since start, an input line typed with the
// keyboard and a few developer commands. Left Shift with the grave-accent key opens and closes
// it; while it is open, and while that key is held, what is typed goes to it alone (the engine
// hides the keyboard from the screens meanwhile). Subsystems below the hub print into it through
// qelConsole() (engine/Log.h), for which the console registers itself.
#include <vector>

#include "engine/UString.h"
#include "object/QelBase.h"

class QelInput;

class Console : public QelBase {
    U3_DECLARE_CLASS()
public:
    Console();
    ~Console() override;

    void print(const char* format, ...) U3_PRINTF(2, 3);
    // Keyboard handling; the arguments are not used.
    void tick(double time, double dt) override;
    // Draws the input line and the lines above it with the engine's debug font, on a dim band
    // that keeps them readable over any screen.
    void render() override;
    virtual void executeCommand(UString commandLine);
    // Whether this frame's keyboard is the console's: while it is open, and while its own key
    // (Left Shift with the grave accent) is held, so that opening or closing it types nothing
    // into a screen, neither in that frame nor by the held key's repeats.
    bool ownsKeyboard(const QelInput* input) const;

    std::vector<UString> lines;
    int32_t viewIndex = -1;
    UString inputLine;
    bool bOpen = false;
    int32_t visibleLines = 40;
};
