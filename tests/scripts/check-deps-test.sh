#!/usr/bin/env bash
# The dependency check fails, naming the file and the package, when the package list loses a
# package the build uses; and passes on the list as it is.
#   check-deps-test.sh <source folder> <build folder>
set -uo pipefail
source_dir="$1"
build_dir="$2"
check="$source_dir/scripts/check-deps.sh"
tmp="$(mktemp)"
list="$(mktemp)"
trap 'rm -f "$tmp" "$list"' EXIT
"$source_dir/scripts/install-deps.sh" --list >"$list"
failures=0

if ! "$check" "$build_dir" >/dev/null; then
  echo "FAIL: the check refuses the project's own package list"
  failures=$((failures + 1))
fi

# package removed, and a file of it that the build uses
for case in "fonts-dejavu-extra DejaVuSansCondensed-Bold.ttf" "librsvg2-dev librsvg-2.so" "libsdl1.2-dev /usr/include/SDL"; do
  set -- $case
  grep -vx "$1" "$list" >"$tmp"
  out="$("$check" "$build_dir" "$tmp" 2>&1)"
  rc=$?
  if [ $rc -ne 1 ] || ! grep -q "$2.*(from $1)" <<<"$out"; then
    echo "FAIL: without $1 the check exits $rc and says:"
    echo "$out"
    failures=$((failures + 1))
  fi
done
echo "$failures failed"
[ $failures -eq 0 ]
