/*
 * Redirects standard output at descriptor level, flushing first so earlier text keeps its old
 * destination.
 */
#include "FatalPath.h"

#include <unistd.h>

#include <cstdio>

namespace u3test {

void fatalOutputToStderr() {
    fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

} // namespace u3test
