/*
 * Makes the program's own folder the working directory unless the static configuration is already
 * found from the current one.
 */
#include "main/Launcher.h"

#include <climits>
#include <unistd.h>

#include "engine/Config.h"
#include "engine/Platform.h"

UString getProgramFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return UString();
    // readlink adds no terminating zero, so the length it returned sets the end of the string.
    UString path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    // A program directly under the root keeps the slash: /game gives /.
    return slash == std::string::npos ? UString() : (slash == 0 ? UString("/") : UString(path.substr(0, slash)));
}

UString enterResourceDirectory() {
    if (!fileExists(Config::getSTATICCFGfile())) {
        UString folder = getProgramFolder();
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            return UString(".");
    }
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) ? UString(cwd) : UString(".");
}
