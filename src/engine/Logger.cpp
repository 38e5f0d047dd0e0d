/*
 * Writes a text log through one file handle that the methods test before use, so a log that could
 * not be opened or is already closed drops its lines quietly.
 */
#include "engine/Logger.h"

#include "engine/Config.h"
#include "engine/DateTime.h"
#include "engine/Platform.h"

Logger::Logger() {
    path = Config::getLOGfile();
    file = fopen(path.c_str(), "w");
    log("Application: %s version %s", Config::getEditionName(), Config::getVersion());
    log("Log file: %s", path.c_str());
    log("Log date: %s UTC", makeDateTimeStamp(DateTime()).c_str());
}

Logger::~Logger() {
    if (file)
        fclose(file);
    file = nullptr;
}

void Logger::log(const char* format, ...) {
    if (!file)
        return;
    UString text;
    va_list args;
    va_start(args, format);
    vformatString(text, format, args);
    va_end(args);
    uint32_t tick = getTickCount();
    // The unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives +32.
    if (lastTick != 0 && tick != lastTick)
        fprintf(file, "+%lu\t%s\n", static_cast<unsigned long>(static_cast<uint32_t>(tick - lastTick)), text.c_str());
    else
        fprintf(file, "\t%s\n", text.c_str());
    lastTick = tick;
}

void Logger::flush() {
    if (file)
        fflush(file);
}

void Logger::saveCrashLog() {
    if (file) {
        fflush(file);
        fclose(file);
        // With the pointer null, later log() calls return early and the destructor does not close
        // the file again.
        file = nullptr;
    }
    copyFile(path, Config::getCRASHLOGfile());
}

void Logger::saveCrashLogFromOtherThread() {
    if (file)
        fflush(file);
    copyFile(path, Config::getCRASHLOGfile());
}
