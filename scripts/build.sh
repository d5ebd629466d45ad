#!/usr/bin/env bash
# Builds every configuration: native (plain and with ASan+UBSan), and the
# Windows programs for x86_64 and i686. Usage: scripts/build.sh [native|win64|...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
jobs=$(nproc)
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
    win64 | win32)
      # The Windows build lays out its run directory with the native asset tool.
      [ -x "$build/native/tools/make_assets" ] || configure_and_build native
      arch=x86_64
      [ "$config" = win32 ] && arch=i686
      configure_and_build "$config" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
        -DVETLOMAR_ASSET_TOOL="$build/native/tools/make_assets"
      ;;
    *) echo "build: unknown configuration $config" >&2; exit 2 ;;
  esac
done
