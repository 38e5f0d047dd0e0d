#!/usr/bin/env bash
# Builds the fuzz harnesses with clang's libFuzzer into build-fuzz/ and runs each for the given
# number of seconds (default 60), starting from its seed corpus (made at build time) and the
# inputs earlier runs kept in build-fuzz/corpus/<name>/. Usage: scripts/fuzz.sh [seconds] [name...]
# A crash, a leak, undefined behaviour, a timeout or a huge allocation stops that harness and
# leaves the input in build-fuzz/findings/; the script then fails. A file the engine refuses
# through its fatal path is an answer, not a finding. A harness whose coverage never grows past
# what one empty input reaches (its start-up) tests nothing, and fails too: every input it was
# given stopped at the same place before the code it is there for.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${1:-60}"
shift || true
"$root/scripts/install-deps.sh"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is not installed; no fuzzing" >&2
  exit 0
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=(archive ini tga jpeg ogg skins sealed packet level toclient toserver datagram gamelevel)
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DU3_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
# Only the harnesses asked for and the seed corpora, not the game above the hub.
targets=(u3_fuzz_corpus)
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build build-fuzz -j "${U3_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"

out="$root/build-fuzz"
mkdir -p "$out/findings" "$out/logs"
export ASAN_OPTIONS="detect_leaks=1:print_summary=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
nothing=()
empty="$(mktemp -d)"
trap 'rm -rf "$empty"' EXIT
# The last coverage figure ("cov: N") libFuzzer printed into a log, or nothing.
coverage() { grep -o 'cov: [0-9]*' "$1" | tail -1 | cut -d' ' -f2 || true; }
printf '%-10s %10s %8s %9s  %s\n' harness execs corpus coverage result
for name in "${names[@]}"; do
  corpus="$out/corpus/$name"
  mkdir -p "$corpus"
  log="$out/logs/$name.log"
  result=ok
  # The start-up: one empty input and nothing else.
  "$out/fuzz/fuzz_$name" -runs=0 -close_fd_mask=1 "$empty" >"$out/logs/$name.startup.log" 2>&1 || true
  startup="$(coverage "$out/logs/$name.startup.log")"
  # stdout is closed: the engine prints each refused file's error line there.
  if ! "$out/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -close_fd_mask=1 \
      -print_final_stats=1 -artifact_prefix="$out/findings/$name-" "$corpus" "$out/fuzz-seeds/$name" \
      >"$log" 2>&1; then
    result=FAILED
    failed+=("$name")
  fi
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  size="$(find "$corpus" -type f | wc -l)"
  reached="$(coverage "$log")"
  if [ "$result" = ok ] && { [ -z "$startup" ] || [ -z "$reached" ] || [ "$reached" -le "$startup" ]; }; then
    result="FAILED: no coverage past start-up"
    nothing+=("$name")
  fi
  printf '%-10s %10s %8s %9s  %s\n' "$name" "${execs:-?}" "$size" "${startup:-?}/${reached:-?}" "$result"
done
if [ ${#nothing[@]} -gt 0 ]; then
  echo "fuzz.sh: these harnesses reached nothing past their start-up: ${nothing[*]}" >&2
  echo "fuzz.sh: their inputs never get to the code they are for (see build-fuzz/logs/<name>.log)" >&2
fi
if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "=== fuzz_$name (log: build-fuzz/logs/$name.log)"
    grep -A40 -m1 -E '^==[0-9]+==ERROR|runtime error|^==[0-9]+== ERROR|deadly signal|Timeout|out-of-memory' \
      "$out/logs/$name.log" | head -60 || tail -40 "$out/logs/$name.log"
  done
  echo "fuzz.sh: findings in: ${failed[*]}" >&2
fi
if [ ${#failed[@]} -gt 0 ] || [ ${#nothing[@]} -gt 0 ]; then
  exit 1
fi
