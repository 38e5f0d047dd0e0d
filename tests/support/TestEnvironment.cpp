// Sets up the environment of every test program before anything opens a window or a sound
// device: Mesa's software renderer, SDL's silent audio driver (a test may still pick another),
// and the X server that CTest gave this test.
//
// Whether the program has a display at all is decided here, once, when it starts: DISPLAY
// names one (CTest's, or the one the program was started with). Without one, the tests whose
// fixtures need it skip (NeedsDisplay.h).
//
// scripts/test.sh runs one virtual X server per parallel test and lists them as the resource
// "displays"; each test asks for one slot, and CTest passes the chosen server's id (its display
// number) in the environment. Without that resource handling, DISPLAY is left as it is, and
// the test processes that share it take turns: a game window's pointer grab would otherwise make
// every other window wait. A process takes its turn when it first starts the video (or runs the
// game) and keeps it to its end.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "engine/DisplayTurn.h"
#include "engine/Platform.h"
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace {

bool givenOwnDisplay() { return std::getenv("CTEST_RESOURCE_GROUP_COUNT") != nullptr; }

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

// Taken before every start of the video: a test process's turn on a display it shares with
// others. A test that starts the video without a fixture that needs a display fails, so that the
// rule is kept where every test runs, with a display. In a program without one, only X11 is tried,
// which fails: SDL would otherwise fall back to a text-mode driver and draw on the terminal.
struct SharedDisplayTurn : DisplayTurn {
    void take() override {
        if (::testing::UnitTest::GetInstance()->current_test_info() && !u3test::NeedsDisplay::ofRunningTest())
            ADD_FAILURE() << "starts the video, but its fixture does not derive from u3test::NeedsDisplay, which "
                             "skips it in a test program without a display";
        if (!u3test::hasDisplay()) {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            return;
        }
        u3test::takeDisplayTurn();
    }
} sharedDisplayTurn;

struct TestEnvironment {
    TestEnvironment() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        useGivenDisplay();
        const char* given = std::getenv("DISPLAY");
        display = given && *given;
        DisplayTurn::set(&sharedDisplayTurn);
        keepMesaLoaded();
    }
    bool display = false;
};

const TestEnvironment testEnvironment;

} // namespace

namespace u3test {

bool hasDisplay() { return testEnvironment.display; }

void takeDisplayTurn() {
    static bool held = false;
    if (held || givenOwnDisplay())
        return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return;
    // A death test that runs the program again inherits its parent's turn with the descriptor.
    if (const char* inherited = std::getenv("U3_DISPLAY_TURN_FD")) {
        if (fcntl(std::atoi(inherited), F_GETFD) != -1) {
            held = true;
            return;
        }
    }
    std::string name = display;
    for (char& c : name)
        if (c == '/' || c == ':')
            c = '_';
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/u3-display" + name + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd == -1)
        return; // without a lock file the tests still run, only not in turns
    while (flock(fd, LOCK_EX) != 0) {
    }
    setenv("U3_DISPLAY_TURN_FD", std::to_string(fd).c_str(), 1);
    held = true;
}

} // namespace u3test
