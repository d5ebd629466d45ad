#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine, and nothing
# that is already there. Usage: scripts/setup.sh [--missing]   (--missing only
# prints what it would install, one line, empty when nothing)
set -euo pipefail

packages=(
  cmake ninja-build g++ libgtest-dev googletest   # native build and tests
  zlib1g-dev libz-mingw-w64-dev                    # zlib for the archive reader, native and Windows
  clang libclang-rt-dev                            # fuzzing
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64  # Windows builds
  wine wine64 xvfb x11-utils imagemagick xdotool  # running Windows programs, screenshots
  chromium python3                                 # the results page in a real browser
  ghostscript                                      # the printed page's first page read back
  nodejs                                           # the results page's script checked and tested
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if [ "${1:-}" = --missing ]; then
  echo "${missing[*]}"
  exit 0
fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  # With the recommended packages: Wine draws its text with fonts it only recommends.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
