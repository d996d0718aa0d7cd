#!/usr/bin/env bash
# Builds the native core with its tests, the 32-bit Snapkin.exe, and (for Wine on hosts that
# cannot run 32-bit Linux programs) the same program as a 64-bit exe.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake --no-warn-unused-cli -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/win32 -j"$jobs"
cmake --no-warn-unused-cli -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build build/win64 -j"$jobs"
cmake --no-warn-unused-cli -S . -B build/native -DSNAPKIN_WIN32_BUILD="$(scripts/wine-build.sh)" >/dev/null
cmake --build build/native -j"$jobs"
