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
# The files in batches side by side (one clang-format start per batch); only when a batch fails
# are the files checked one by one, side by side, to name those that deviate.
if printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 clang-format --dry-run --Werror >/dev/null 2>&1; then
  echo "format-check.sh: ${#files[@]} files follow .clang-format"
  exit 0
fi
mapfile -t deviating < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 1 sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' check | sort)
for f in "${deviating[@]}"; do
  echo "format-check.sh: $f deviates from .clang-format:" >&2
  clang-format --dry-run "$f" 2>&1 | head -n 6 >&2
done
[ ${#deviating[@]} -eq 0 ] && echo "format-check.sh: clang-format failed on a batch but on no single file" >&2
exit 1
