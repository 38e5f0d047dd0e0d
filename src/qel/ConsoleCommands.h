#pragma once
// The console commands of the libraries above the hub (the level designers' "edit"), asked
// about a line that is none of the console's own. The game sets them when it registers its
// classes; without them such a line is an unknown command.
#include "engine/Registered.h"
#include "engine/UString.h"

class Console;

class ConsoleCommands : public Registered<ConsoleCommands> {
public:
    // True when the line was one of these commands (and is done).
    virtual bool execute(Console* console, const UString& commandLine) = 0;

protected:
    ~ConsoleCommands() = default;
};
