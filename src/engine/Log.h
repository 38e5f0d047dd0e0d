#pragma once
// Short ways into the engine's logger and fatal path for every subsystem. They work with or
// without a running engine object: without one, log lines are dropped and a fatal error
// still prints its message and ends the process with exit code -1.
#include "UString.h"

// Logs "<who>(): <message>" through the engine's logger, when there is one.
void qelLog(const char* who, const char* format, ...) U3_PRINTF(2, 3);

// The fatal path with the error form; never returns.
[[noreturn]] void qelFatal(const char* function, const char* file, int line, const UString& message);
// The fatal path with the failed-assertion form; never returns.
[[noreturn]] void qelFatalAssert(const char* function, const char* file, int line, const char* message,
                                 const char* statement);

// QEL_ERROR("Could not find resource '%s'.", name.c_str());
#define QEL_ERROR(...) ::qelFatal(__func__, __FILE__, __LINE__, ::formatString(__VA_ARGS__))
// QEL_ASSERT(map.find(key)==map.end());
#define QEL_ASSERT(expr)                                                                                               \
    do {                                                                                                               \
        if (!(expr))                                                                                                   \
            ::qelFatalAssert(__func__, __FILE__, __LINE__, "Assertion failed.", #expr);                                \
    } while (0)

// Console output for subsystems below the console (the transport's connection lines, for
// example), through the ConsoleSink that is set; without one the text goes nowhere.
void qelConsole(const char* format, ...) U3_PRINTF(1, 2);
