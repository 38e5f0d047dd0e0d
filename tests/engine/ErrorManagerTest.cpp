#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>

#include "FatalPath.h"
#include "TestSupport.h"
#include "engine/ErrorManager.h"
#include "engine/FatalPathSteps.h"
#include "engine/Log.h"

// These run without an engine object: the fatal path still prints, calls the hooks of the
// subsystems that exist and ends with exit code -1. The full path with the log and the crash
// log is tested with the engine object.

TEST(ErrorManagerDeath, ErrorFormWithoutEngine) {
    EXPECT_FATAL(QEL_ERROR("Could not find resource '%s'.", "mousePointer"),
                 "\\*\\*\\* ERROR \\*\\*\\* Error: Could not find resource 'mousePointer'\\.\n");
}

TEST(ErrorManagerDeath, MessageForms) {
    // The bodies are lambdas, so the function the message names is "operator()".
    struct Case {
        void (*body)();
        const char* pattern;
    };
    const Case cases[] = {
        {[] { QEL_ERROR("Could not find resource '%s'.", "%s%n"); },
         "\\*\\*\\* ERROR \\*\\*\\* Error: Could not find resource '%s%n'.\n Function: operator\\(\\)\\(\\)\n"
         " File: .*ErrorManagerTest.cpp\n Line: [0-9]+\n"},
        {[] { QEL_ASSERT(1 + 1 == 3); },
         "\\*\\*\\* ERROR \\*\\*\\* Error: Assertion failed.\n Statement: 1 \\+ 1 == 3\n Function: "
         "operator\\(\\)\\(\\)\n File: .*ErrorManagerTest.cpp\n Line: [0-9]+\n"},
    };
    for (const Case& c : cases)
        EXPECT_FATAL(c.body(), c.pattern);
}

namespace {
// The input's step and the window's, added as two subsystems add theirs.
struct InputSteps : FatalPathSteps {
    void releaseInput() override { printf("release-input\n"); }
} inputSteps;
struct WindowSteps : FatalPathSteps {
    void saveCrashScreenshot(const UString& path) override { printf("screenshot %s\n", path.c_str()); }
    void leaveFullScreen() override {
        printf("leave-full-screen\n");
        // A fatal error inside the fatal path skips the steps and goes on to the exit.
        QEL_ERROR("%s", "second error");
    }
} windowSteps;
} // namespace

TEST(ErrorManagerDeath, HooksRunOnceAndReentryGoesStraightToTheExit) {
    EXPECT_FATAL(
        ([] {
            ErrorManager::markMainThread();
            ErrorManager::addSteps(&windowSteps);
            ErrorManager::addSteps(&inputSteps);
            QEL_ERROR("%s", "first error");
        })(),
        "release-input\nscreenshot .*crash.BramboXmasdemo.jpg\nleave-full-screen\n\\*\\*\\* ERROR \\*\\*\\* Error: "
        "second error\n(.|\n)*$");
}

TEST(ErrorManagerDeath, OtherThreadSkipsTheWindowHooks) {
    EXPECT_FATAL(([] {
                     ErrorManager::markMainThread();
                     ErrorManager::addSteps(&inputSteps);
                     ErrorManager::addSteps(&windowSteps);
                     std::thread audio([] { QEL_ASSERT(2 <= 1); });
                     audio.join();
                     for (;;)
                         pause();
                 })(),
                 "^\\*\\*\\* ERROR \\*\\*\\* Error: Assertion failed.\n Statement: 2 <= 1\n");
}

TEST(ErrorManager, GLErrorNames) {
    const std::pair<unsigned, const char*> table[] = {{0, "GL_NO_ERROR"},
                                                      {0x500, "GL_INVALID_ENUM"},
                                                      {0x501, "GL_INVALID_VALUE"},
                                                      {0x502, "GL_INVALID_OPERATION"},
                                                      {0x503, "GL_STACK_OVERFLOW"},
                                                      {0x504, "GL_STACK_UNDERFLOW"},
                                                      {0x505, "GL_OUT_OF_MEMORY"},
                                                      {1286, "Unknown error."},
                                                      {0xFFFFFFFFu, "Unknown error."}};
    for (auto& [code, name] : table)
        EXPECT_EQ(ErrorManager::getGLErrorString(code), name) << code;
}
