#include "Log.h"

#include <cstdio>
#include <cstdlib>

#include "ErrorManager.h"
#include "Logger.h"
#include "Qel.h"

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
    static const char* const form = "Error: %s\n Function: %s()\n File: %s\n Line: %d";
    if (qel && qel->errorManager)
        qel->errorManager->error(form, message.c_str(), function, file, line);
    // Before the error manager exists: the same message and exit code, without crash files.
    printf("*** ERROR *** ");
    printf(form, message.c_str(), function, file, line);
    printf("\n");
    fflush(stdout);
    exit(-1);
}

void qelFatalAssert(const char* function, const char* file, int line, const char* message,
                    const char* statement) {
    static const char* const form = "Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d";
    if (qel && qel->errorManager)
        qel->errorManager->error(form, message, statement, function, file, line);
    printf("*** ERROR *** ");
    printf(form, message, statement, function, file, line);
    printf("\n");
    fflush(stdout);
    exit(-1);
}

static ConsoleSink consoleSink = nullptr;

void setConsoleSink(ConsoleSink sink) { consoleSink = sink; }

void qelConsole(const char* format, ...) {
    if (!consoleSink)
        return;
    UString line;
    va_list args;
    va_start(args, format);
    vformatString(line, format, args);
    va_end(args);
    consoleSink(line);
}
