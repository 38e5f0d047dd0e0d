#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/ and runs
# the whole suite there, the way scripts/test.sh runs it (arguments go to ctest). Any finding
# fails the test that met it: undefined behaviour stops the program, and a leak at exit makes
# it fail. scripts/lsan.supp lists the only leaks let through, those of the X11 libraries and
# of Mesa's drivers, and the font cache that the data tools' SVG library keeps.
# The build there also compiles every source file on its own, without the batches of eight of the
# normal build (U3_UNITY_BUILD off) and without the test code's precompiled headers, so that a file
# that uses a header it does not include fails here rather than compiling only because a file
# before it in its batch, or the precompiled set, brought that header in.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
"$root/scripts/install-deps.sh"
# -O1 keeps the build and the run quick enough for CI while the reports keep their lines.
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DU3_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DU3_UNITY_BUILD=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
# The build runs our data tools, sanitized too, so the same options hold for it.
# intercept_tls_get_addr=0: in a window test that restarts its presentation, the runtime's record
# of the dynamic TLS blocks of the libraries the GL driver loads now and then comes out corrupt
# (a block from 0xb98 to 0x1800001c9a, say), and the leak check at exit crashes reading it
# ("Tracer caught signal 11") after the test has passed: four runs in five of the GraphicsDevice
# tests, eight at once. Our own thread-locals are static TLS, which the leak check still scans.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:print_summary=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:print_summary=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
cmake --build build-san -j "${U3_BUILD_JOBS:-$(nproc)}"

# Every test program must list its tests under the sanitizers before any runs: one that meets
# a fault while it names its tests would make CTest stop with nothing run, and a run that ran
# nothing checks nothing.
listing="$(mktemp)"
trap 'rm -f "$listing"' EXIT
programs=0
while IFS= read -r program; do
  programs=$((programs + 1))
  if ! "$program" --gtest_list_tests >"$listing" 2>&1 || ! grep -q '^  ' "$listing"; then
    echo "sanitize.sh: ${program#"$root"/} cannot list its tests under the sanitizers:" >&2
    tail -40 "$listing" >&2
    exit 1
  fi
done < <(find "$root/build-san/tests" -type f -name 'tests_*' -perm -u+x | sort)
if [ "$programs" -eq 0 ]; then
  echo "sanitize.sh: no test program was built in build-san/tests" >&2
  exit 1
fi

# No test at all (a filter that matches nothing, say) is a failure too, not a clean run.
if ! U3_BUILD_DIR=build-san "$root/scripts/test.sh" --no-tests=error "$@"; then
  echo "sanitize.sh: the sanitized suite failed (or ran no test); its reports are above" >&2
  exit 1
fi
