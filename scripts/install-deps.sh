#!/usr/bin/env bash
# Installs the Debian packages the build, the build-time tools and the tests use, only those
# that are missing. This list is the only one: scripts/check-deps.sh reads it from here
# (`install-deps.sh --list`) and fails when the configured build uses a system file from a package
# that is neither listed nor pulled in by one that is. A fresh machine has nothing else.
# Without root and without sudo it names the missing packages and stops, so the build never
# starts on a machine that cannot have them.
set -euo pipefail
packages=(
  # Compilers and build tools
  build-essential
  cmake
  pkg-config
  ccache

  # Libraries the engine links
  libsdl1.2-dev
  libgl1-mesa-dev
  libgl1-mesa-dri
  zlib1g-dev
  libjpeg62-turbo-dev
  libvorbis-dev

  # The build-time data makers: pictures from SVG sources, glyph sheets from a TrueType font
  librsvg2-dev
  libfreetype-dev
  # holds DejaVuSansCondensed-Bold.ttf, the font the game's glyph sheets are made from
  fonts-dejavu-extra

  # Fuzz harnesses (scripts/fuzz.sh): clang, and the package with clang's libFuzzer
  # (libclang_rt.fuzzer) and its sanitizer runtimes
  clang
  libclang-rt-14-dev

  # Tests and benchmarks (clang-format: the layout check)
  clang-format
  libgtest-dev
  # shares GoogleTest's CMake package folder with libgtest-dev
  libgmock-dev
  libbenchmark-dev
  xvfb
  xauth
)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps.sh: these Debian packages are missing: ${missing[*]}" >&2
    echo "install-deps.sh: there is neither root nor sudo here; as root, run:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
