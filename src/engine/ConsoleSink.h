#pragma once
// Where console output of subsystems below the console goes (qelConsole: the transport's
// connection lines, for example). The console sets itself when it starts; while none is set the
// text goes nowhere.
#include "engine/Registered.h"
#include "engine/UString.h"

class ConsoleSink : public Registered<ConsoleSink> {
public:
    virtual void printLine(const UString& line) = 0;

protected:
    ~ConsoleSink() = default;
};
