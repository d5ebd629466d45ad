#!/usr/bin/env bash
# Builds every configuration: native (plain and with ASan+UBSan), and the
# Windows programs for x86_64 and i686, each of which makes its own asset
# generator for the build machine. Usage: scripts/build.sh [native|asan|win64|win32...]
# CMAKE_BUILD_PARALLEL_LEVEL=N builds with N jobs instead of one a core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(native asan win64 win32)

configure_and_build() {
  local name=$1
  shift
  cmake -S "$root" -B "$build/$name" -G Ninja "$@" >/dev/null
  cmake --build "$build/$name" -j "$jobs"
}

for config in "${wanted[@]}"; do
  echo "build: $config"
  case $config in
    native) configure_and_build native ;;
    asan) configure_and_build asan -DVETLOMAR_SANITIZE=ON ;;
    win64) configure_and_build win64 --toolchain "$root/cmake/mingw-x86_64.cmake" ;;
    win32) configure_and_build win32 --toolchain "$root/cmake/mingw-i686.cmake" ;;
    *) echo "build: unknown configuration $config" >&2; exit 2 ;;
  esac
done
