#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ConsoleSink.h"
#include "engine/ErrorManager.h"
#include "engine/Logger.h"
#include "engine/Qel.h"

void qelLog(const char* who, const char* format, ...) {
    if (!qel || !qel->logger)
        return;
    UString message;
    va_list args;
    va_start(args, format);
    vformatString(message, format, args);
    va_end(args);
    qel->logger->log("%s(): %s", who, message.c_str());
}

void qelFatal(const char* function, const char* file, int line, const UString& message) {
    // Before the error manager exists (SDL failing to start, say) the same routine still gives
    // the message, the crash log when a log exists, and the exit code.
    ErrorManager::fatal(
        formatString("Error: %s\n Function: %s()\n File: %s\n Line: %d", message.c_str(), function, file, line));
}

void qelFatalAssert(const char* function, const char* file, int line, const char* message, const char* statement) {
    ErrorManager::fatal(formatString("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", message,
                                     statement, function, file, line));
}

void qelConsole(const char* format, ...) {
    ConsoleSink* sink = ConsoleSink::get();
    if (!sink)
        return;
    UString line;
    va_list args;
    va_start(args, format);
    vformatString(line, format, args);
    va_end(args);
    sink->printLine(line);
}
