#pragma once
// The single exit for every unrecoverable condition and failed assertion.
#include "UString.h"

class ErrorManager {
public:
    ErrorManager();
    virtual ~ErrorManager();
    [[noreturn]] void error(const char* format, ...) U3_PRINTF(2, 3);
    static UString getGLErrorString(unsigned code);
};
