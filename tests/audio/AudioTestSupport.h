#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

// The fatal path prints its message on standard output; death tests read standard error.
#define EXPECT_FATAL(statement, regex)                                                   \
    EXPECT_EXIT(                                                                         \
        {                                                                                \
            dup2(2, 1);                                                                  \
            statement;                                                                   \
        },                                                                               \
        ::testing::ExitedWithCode(255), regex)
