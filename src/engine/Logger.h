#pragma once
// The program's single text log: "BramboXmasdemo.log" in the user data folder (flag off),
// created empty at every start. Each line is prefixed by "+<ms since the previous line>\t", or
// by a tab alone for the first line and for a line in the same millisecond as the one before.
#include <cstdint>
#include <cstdio>

#include "engine/UString.h"

class Logger {
public:
    Logger();
    virtual ~Logger();
    void log(const char* format, ...) U3_PRINTF(2, 3);
    // Writes what is buffered to the file, so that it can be read while the log stays open.
    void flush();
    // Flushes and closes the log (nothing more is written), then copies it to the crash log.
    void saveCrashLog();
    // The crash copy for a fatal error on another thread: the file stays open (the main thread
    // may still be writing to it) but is flushed before the copy.
    void saveCrashLogFromOtherThread();
    const UString& getPath() const { return path; }
    bool isOpen() const { return file != nullptr; }

private:
    UString path;
    FILE* file = nullptr;
    uint32_t lastTick = 0;
};
