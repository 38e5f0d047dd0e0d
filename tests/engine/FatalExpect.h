#pragma once
// The fatal path prints its message on standard output; death tests match standard error, so
// the dying child sends both to the same place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#define EXPECT_FATAL(statement, regex)                                                    \
    EXPECT_EXIT(                                                                          \
        {                                                                                 \
            fflush(stdout);                                                               \
            dup2(2, 1);                                                                   \
            statement;                                                                    \
        },                                                                                \
        testing::ExitedWithCode(255), regex)
