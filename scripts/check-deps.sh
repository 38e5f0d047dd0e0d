#!/usr/bin/env bash
# Checks that every system file the configured build resolved (compilers and tools, libraries,
# CMake package folders, pkg-config libraries and include folders, the glyph sheets' font) belongs to a
# Debian package that the install script's list names or that one of those depends on. A fresh
# machine has nothing else, so a file from any other package means the install script misses a
# package.
#
#   scripts/check-deps.sh [build folder] [package list file]
#
# Without a list file the list is the install script's own (scripts/install-deps.sh --list).
# Exits 1 naming each such file and its package (or "no package" for a file no package owns).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
list="${2:-}"
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "check-deps.sh: $cache does not exist; configure first" >&2; exit 2; }
source_dir="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")"
build_dir="$(cd "$build" && pwd)"
install_prefix="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$cache")"

if [ -n "$list" ]; then
  mapfile -t listed < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$list" | grep -v '^$')
else
  list="the install script"
  mapfile -t listed < <("$here/install-deps.sh" --list)
fi
[ ${#listed[@]} -gt 0 ] || { echo "check-deps.sh: $list names no package" >&2; exit 2; }

# Everything the listed packages bring, through Depends and Pre-Depends (not Recommends: an
# installation without recommended packages must build too), and the essential packages that every
# Debian system has. Virtual names stand for themselves.
declare -A closure
while read -r p; do closure[$p]=1; done < <(
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${listed[@]}" 2>/dev/null | grep -v '^ ' | sed -e 's/[<>]//g' -e 's/:.*//'
  dpkg-query -W -f '${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }')
in_closure() { [ -n "${closure[$1]:-}" ]; }

# Absolute paths that the cache's values name and that exist outside this project's folders:
# regular files and folders (package configuration folders, include and library folders).
mapfile -t found < <(grep -E '^[A-Za-z_][^:#=]*:[A-Z]+=' "$cache" | sed 's/^[^=]*=//' | tr ';' '\n' |
  grep '^/' | sort -u)
paths=()
for path in "${found[@]}"; do
  [ -e "$path" ] || continue
  case "$path" in
    "$source_dir" | "$source_dir"/* | "$build_dir" | "$build_dir"/* | /tmp/* | /proc/* | /dev/*) continue ;;
  esac
  [ -n "$install_prefix" ] && [ "$path" = "$install_prefix" ] && continue
  paths+=("$path")
done

# Where dpkg may know a path under another name: with /usr merged, /usr/bin/x is the package's
# /bin/x and the other way round; a link such as /usr/bin/c++ belongs to no package, the file it
# leads to does.
declare -A names
mapfile -t targets < <(readlink -f -- "${paths[@]}")
for i in "${!paths[@]}"; do
  path="${paths[$i]}"
  case "$path" in
    /usr/*) alias="${path#/usr}" ;;
    *) alias="/usr$path" ;;
  esac
  names[$path]="$path $alias ${targets[$i]}"
done

# One query for all of them: lines "pkg[:arch][, pkg...]: path".
declare -A owner
while IFS= read -r line; do
  case "$line" in diversion*) continue ;; esac
  file="${line##*: }"
  IFS=', ' read -ra holders <<<"${line%: *}"
  owner[$file]="$(printf '%s\n' "${holders[@]%%:*}")"
done < <(dpkg-query -S $(printf '%s\n' "${names[@]}" | tr ' ' '\n' | sort -u) 2>/dev/null || true)

problems=()
for path in "${paths[@]}"; do
  pkgs=""
  for name in ${names[$path]}; do
    pkgs="${owner[$name]:-}"
    [ -n "$pkgs" ] && break
  done
  if [ -z "$pkgs" ]; then
    problems+=("$path (no package owns it)")
  elif [ -d "$path" ]; then
    # A folder shared by many packages is fine when any of them is installed on purpose.
    ok=""
    while read -r p; do in_closure "$p" && ok=1 && break; done <<<"$pkgs"
    [ -n "$ok" ] || problems+=("$path (from $(tr '\n' ' ' <<<"$pkgs" | sed 's/ $//'))")
  else
    while read -r p; do
      in_closure "$p" || problems+=("$path (from $p)")
    done <<<"$pkgs"
  fi
done

if [ ${#problems[@]} -gt 0 ]; then
  echo "check-deps.sh: the build uses system files from packages that $list does not bring:" >&2
  printf '  %s\n' "${problems[@]}" >&2
  echo "check-deps.sh: add the package (or one that depends on it) to the list in scripts/install-deps.sh" >&2
  exit 1
fi
echo "check-deps.sh: all ${#paths[@]} system paths of the build come from the listed packages"
