#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window and OpenGL tests run in
# virtual X servers with Mesa's software renderer; audio runs on SDL's dummy driver.
#
# Every test that runs at the same time gets an X server of its own. On a shared server, the
# pointer grab of one game window (full screen, or the mouse captured in play) makes every
# other window that wants it wait until it is released, so parallel engine tests stalled one
# another. CTest hands out the servers as resources: each test takes one display slot, and the
# test programs point DISPLAY at the one they were given.
#
# U3_BUILD_JOBS and U3_TEST_JOBS cap the build's and the suite's parallel jobs (default: one per
# core), for several checkouts building and testing on one machine at once.
# U3_BUILD_DIR names another, already built, build folder to test (scripts/sanitize.sh uses it);
# without it the normal build is made first. Afterwards, when asked:
#   U3_TEST_SANITIZE=1  the whole suite once more under the sanitizers (scripts/sanitize.sh);
#   U3_TEST_FUZZ=1      each fuzz harness built and run for a few seconds (scripts/fuzz.sh).
# CI (CI=true) runs the fuzz smoke run only when the normal build and suite left room for it
# within its 20 minutes; the sanitizer run, whose build compiles every file on its own (some 1.7
# times as long as the batched build, which took some 20 minutes on CI's two cores), only when
# asked.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${U3_BUILD_DIR:-build}"
if [ -z "${U3_BUILD_DIR:-}" ]; then
  "$root/scripts/build.sh"
fi
# A fresh machine has only what the install script installs: every system file the build uses
# must come from those packages.
"$root/scripts/check-deps.sh" "$build"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
cd "$build"

jobs="${U3_TEST_JOBS:-$(nproc)}"
servers=$(( jobs < 16 ? jobs : 16 ))
runtime="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# -displayfd lets each server take a free display number and report it once it accepts
# clients; -noreset keeps a server up when its last client leaves, so the next test can connect.
# The screen is larger than the largest window a test opens (1024x768 with its frame): the
# graphics device falls back to 800x600 for a window that does not fit on the desktop.
displays=()
for i in $(seq 1 "$servers"); do
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$runtime/display$i" \
    >"$runtime/xvfb$i.log" 2>&1 &
  pids+=("$!")
done
for i in $(seq 1 "$servers"); do
  for _ in $(seq 1 300); do
    [ -s "$runtime/display$i" ] && break
    sleep 0.1
  done
  number="$(tr -dc '0-9' <"$runtime/display$i")"
  if [ -z "$number" ]; then
    echo "Xvfb $i did not start:" >&2
    cat "$runtime/xvfb$i.log" >&2
    exit 1
  fi
  displays+=("$number")
done

{
  printf '{"version":{"major":1,"minor":0},"local":[{"displays":['
  sep=""
  for number in "${displays[@]}"; do
    printf '%s{"id":"%s","slots":1}' "$sep" "$number"
    sep=","
  done
  printf ']}]}\n'
} >"$runtime/resources.json"

# Anything started outside CTest's resource handling still finds a server.
export DISPLAY=":${displays[0]}"
ctest --output-on-failure -j "$jobs" --timeout 600 --resource-spec-file "$runtime/resources.json" "$@"

# The extra runs, only after the normal suite and never from inside one of them.
if [ -z "${U3_BUILD_DIR:-}" ]; then
  cleanup
  trap - EXIT
  if [ "${U3_TEST_SANITIZE:-}" = 1 ]; then
    "$root/scripts/sanitize.sh" "$@"
  fi
  fuzz="${U3_TEST_FUZZ:-}"
  if [ -z "$fuzz" ] && [ "${CI:-}" = true ]; then
    # From a cold compiler cache the fuzz build (the libraries once more, with clang) takes
    # some 15 minutes on CI's two cores; it runs only when what came before was quick enough
    # (a warm cache) to leave that room.
    if [ "$SECONDS" -le "${U3_FUZZ_SMOKE_AFTER:-300}" ]; then
      fuzz=1
    else
      echo "test.sh: no fuzz smoke run: the build and the suite took ${SECONDS} s, no room left in CI's time"
    fi
  fi
  if [ "$fuzz" = 1 ]; then
    "$root/scripts/fuzz.sh" "${U3_FUZZ_SMOKE_SECONDS:-3}"
  fi
fi
