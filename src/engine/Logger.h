#pragma once
// The program's single text log.
#include <cstdint>
#include <cstdio>

#include "UString.h"

class Logger {
public:
    Logger();
    virtual ~Logger();
    void log(const char* format, ...) U3_PRINTF(2, 3);
    void saveCrashLog();

private:
    UString path;
    FILE* file = nullptr;
    uint32_t lastTick = 0;
};
