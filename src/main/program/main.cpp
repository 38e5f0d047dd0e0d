// The program: the launcher's part of the platform layer, then the event loop.
#include "main/EventLoop.h"
#include "main/Launcher.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// Sanitizer builds only: Mesa unloads its driver when the window closes, and the leak report at
// exit can then no longer name the library that the driver's own leaks came from, so the
// suppressions, which match by library, miss them. Loaded here for good, the driver stays.
static void keepMesaLoaded() {
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}
#endif

int main(int, char**) {
#if defined(__SANITIZE_ADDRESS__)
    keepMesaLoaded();
#endif
    enterResourceDirectory();
    return SDL_main();
}
