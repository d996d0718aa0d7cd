#!/usr/bin/env bash
# Builds the native core with its tests, the 32-bit Snapkin.exe, and (for Wine on hosts that
# cannot run 32-bit Linux programs) the same program as a 64-bit exe. The Windows build that
# Wine runs here (scripts/wine-build.sh) gets the test programs of tests/wine/tools too; the
# other one only the program and its launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
wine_build=$(scripts/wine-build.sh)
for flavour in win32:i686 win64:x86_64; do
  arch=${flavour#*:}
  flavour=${flavour%:*}
  cmake --no-warn-unused-cli -S . -B "build/$flavour" \
    -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$arch.cmake" >/dev/null
  if [ "$PWD/build/$flavour" = "$wine_build" ]; then
    cmake --build "build/$flavour" -j"$jobs"
  else
    cmake --build "build/$flavour" -j"$jobs" --target Snapkin lnch
  fi
done
cmake --no-warn-unused-cli -S . -B build/native -DSNAPKIN_WIN32_BUILD="$wine_build" >/dev/null
cmake --build build/native -j"$jobs"
