/*
 * Points standard output at standard error, so printed messages arrive there too.
 */
#include "FxTestSupport.h"

#include <unistd.h>

namespace fxtest {

void fatalMessagesToStderr() { dup2(STDERR_FILENO, STDOUT_FILENO); }

} // namespace fxtest
