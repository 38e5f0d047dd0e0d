#!/usr/bin/env bash
# Fails on every C++ source or header of the project that deviates from .clang-format, naming
# it and the first lines clang-format would change. `clang-format -i <file>` mends one.
# Usage: format-check.sh <source folder>
set -uo pipefail
cd "$1" || exit 1
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format-check.sh: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests tools fuzz -name '*.cpp' -o -name '*.h' | sort)
fi
status=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "format-check.sh: $f deviates from .clang-format:" >&2
    clang-format --dry-run "$f" 2>&1 | head -n 6 >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "format-check.sh: ${#files[@]} files follow .clang-format"
exit $status
