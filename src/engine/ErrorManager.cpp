#include "ErrorManager.h"

#include <cstdio>
#include <cstdlib>

#include "Log.h"

// Placeholder: completed with the foundation (crash files, hooks, re-entry guard).
ErrorManager::ErrorManager() { qelLog("ErrorManager", "Starting..."); }
ErrorManager::~ErrorManager() {}
void ErrorManager::error(const char* format, ...) {
    UString s;
    va_list args;
    va_start(args, format);
    vformatString(s, format, args);
    va_end(args);
    printf("*** ERROR *** %s\n", s.c_str());
    fflush(stdout);
    exit(-1);
}
UString ErrorManager::getGLErrorString(unsigned code) {
    switch (code) {
    case 0: return "GL_NO_ERROR";
    case 0x500: return "GL_INVALID_ENUM";
    case 0x501: return "GL_INVALID_VALUE";
    case 0x502: return "GL_INVALID_OPERATION";
    case 0x503: return "GL_STACK_OVERFLOW";
    case 0x504: return "GL_STACK_UNDERFLOW";
    case 0x505: return "GL_OUT_OF_MEMORY";
    default: return "Unknown error.";
    }
}
