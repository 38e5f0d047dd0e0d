#!/usr/bin/env bash
# The dependency check fails, naming the file and the package, when the package list loses a
# package the build uses; and passes on the list as it is.
#   check-deps-test.sh <source folder> <build folder>
set -uo pipefail
source_dir="$1"
build_dir="$2"
check="$source_dir/scripts/check-deps.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$source_dir/scripts/install-deps.sh" --list >"$work/list"

# The cases run side by side (each check is mostly waiting for apt-cache and dpkg-query), each
# writing its exit code and output into files of its own: the list as it is, then with a package
# removed whose file the build uses.
cases=("fonts-dejavu-extra DejaVuSansCondensed-Bold.ttf" "librsvg2-dev librsvg-2.so" "libsdl1.2-dev /usr/include/SDL")
"$check" "$build_dir" >"$work/own.out" 2>&1 &
own_pid=$!
for i in "${!cases[@]}"; do
  set -- ${cases[$i]}
  grep -vx "$1" "$work/list" >"$work/list$i"
  { "$check" "$build_dir" "$work/list$i" >"$work/out$i" 2>&1; echo $? >"$work/rc$i"; } &
done
own=0
wait "$own_pid" || own=$?
wait

failures=0
if [ $own -ne 0 ]; then
  echo "FAIL: the check refuses the project's own package list"
  cat "$work/own.out"
  failures=$((failures + 1))
fi
for i in "${!cases[@]}"; do
  set -- ${cases[$i]}
  rc="$(cat "$work/rc$i")"
  if [ "$rc" -ne 1 ] || ! grep -q "$2.*(from $1)" "$work/out$i"; then
    echo "FAIL: without $1 the check exits $rc and says:"
    cat "$work/out$i"
    failures=$((failures + 1))
  fi
done
echo "$failures failed"
[ $failures -eq 0 ]
