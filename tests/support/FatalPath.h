#pragma once
// Death tests of the engine's fatal path. The fatal path prints its "*** ERROR ***" message on
// standard output and ends the process with exit code 255; a death test matches standard
// error, so the dying child sends standard output there first.
#include <gtest/gtest.h>

namespace u3test {

// Flushes standard output and sends it to standard error from here on; the first thing a
// death test's child does.
void fatalOutputToStderr();

} // namespace u3test

// Runs the statement in a child process and expects it to end through the fatal path with a
// message matching the regular expression.
#define EXPECT_FATAL(statement, regex)                                                                                 \
    EXPECT_EXIT(                                                                                                       \
        {                                                                                                              \
            u3test::fatalOutputToStderr();                                                                             \
            statement;                                                                                                 \
        },                                                                                                             \
        ::testing::ExitedWithCode(255), regex)
