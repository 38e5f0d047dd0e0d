#include "NeedsDisplay.h"

#include "TestSupport.h"

namespace u3test {

namespace {

// The test whose fixture was made last with this base.
const ::testing::TestInfo* declaringTest = nullptr;

const ::testing::TestInfo* runningTest() { return ::testing::UnitTest::GetInstance()->current_test_info(); }

void skipWithoutDisplay() {
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
}

} // namespace

// GoogleTest makes the fixture once the test has started, and runs none of it when the
// constructor skipped the test.
NeedsDisplay::NeedsDisplay() {
    declaringTest = runningTest();
    skipWithoutDisplay();
}

bool NeedsDisplay::ofRunningTest() { return runningTest() && runningTest() == declaringTest; }

} // namespace u3test
