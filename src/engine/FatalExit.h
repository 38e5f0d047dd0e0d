#pragma once
// What ends the process at the end of the fatal path, in place of the normal exit with code -1.
// The fuzz harnesses stop there, so that a file the engine refuses through the fatal path is a
// finding rather than a crash; a test's forked child leaves without the exit handlers that
// would close the display it shares. While none is set, the process ends.
#include "engine/Registered.h"

class FatalExit : public Registered<FatalExit> {
public:
    [[noreturn]] virtual void leave() = 0;

protected:
    ~FatalExit() = default;
};
