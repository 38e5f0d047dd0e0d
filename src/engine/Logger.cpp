#include "Logger.h"

// Placeholder: completed with the foundation (path, header lines, tick prefixes, crash copy).
Logger::Logger() { path = "./BramboXmasdemo.log"; file = fopen(path.c_str(), "w"); }
Logger::~Logger() { if (file) fclose(file); }
void Logger::log(const char* format, ...) {
    if (!file) return;
    UString s;
    va_list args;
    va_start(args, format);
    vformatString(s, format, args);
    va_end(args);
    fprintf(file, "\t%s\n", s.c_str());
}
void Logger::saveCrashLog() { if (file) fclose(file); file = nullptr; }
