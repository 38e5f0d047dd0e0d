// Sets up the environment of every test program before anything opens a window or a sound
// device: Mesa's software renderer, SDL's silent audio driver (a test may still pick another),
// and the X server that CTest gave this test.
//
// scripts/test.sh runs one virtual X server per parallel test and lists them as the resource
// "displays"; each test asks for one slot, and CTest passes the chosen server's id (its display
// number) in the environment. Without that resource handling, DISPLAY is left as it is.
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace {

void useGivenDisplay() {
    const char* count = std::getenv("CTEST_RESOURCE_GROUP_COUNT");
    if (!count)
        return;
    int groups = std::atoi(count);
    for (int g = 0; g < groups; ++g) {
        std::string prefix = "CTEST_RESOURCE_GROUP_" + std::to_string(g);
        const char* type = std::getenv(prefix.c_str());
        if (!type || std::string(type) != "displays")
            continue;
        const char* slot = std::getenv((prefix + "_DISPLAYS").c_str());
        if (!slot)
            continue;
        // "id:<number>,slots:1"
        std::string s(slot);
        if (s.rfind("id:", 0) != 0)
            continue;
        size_t comma = s.find(',');
        std::string id = s.substr(3, comma == std::string::npos ? std::string::npos : comma - 3);
        setenv("DISPLAY", (":" + id).c_str(), 1);
        return;
    }
}

// Under the leak checker: Mesa unloads its driver when the last window closes, and the leak
// report at exit can then no longer say which library the driver's own leaks came from, so the
// suppressions (scripts/lsan.supp), which match by library, miss them. Loaded here for good,
// they stay.
void keepMesaLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
#endif
}

struct TestEnvironment {
    TestEnvironment() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        useGivenDisplay();
        keepMesaLoaded();
    }
};

const TestEnvironment testEnvironment;

} // namespace
