#!/usr/bin/env bash
# Builds everything and runs every test, stage by stage: the builds, the source checks, the
# native unit tests, the Wine tests of the real exe, and the unit tests built for 32 bits and
# run under qemu-i386. Each line shows the time since the start; the last line says whether
# the run passed, with the counts and the time. Arguments go to each ctest run (e.g. -R NAME).
# A new stage is one more line: `stage "what it checks" command args...`.
#   WINE_JOBS  how many Wine tests run at a time (default 3): each has its own X display,
#              Wine prefix and Wine server; three keep two cores busy
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

# SciTE (for its Wine tests) and the 32-bit unit tests are built beside the rest, at the lowest
# priority: they take the time the program's build and the Wine tests leave.
wine_build=$(scripts/wine-build.sh)
beside "build: SciTE for its Wine tests" scripts/build-scite.sh "$wine_build"
beside "build: 32-bit unit tests" scripts/build-i386.sh
stage "build: win32, win64 and native" scripts/build.sh || finish
stage "check: Snapkin.exe is a 32-bit GUI program" scripts/check-exe.sh
stage "check: windows.h only in src/win32" scripts/check-headers.sh
stage "check: no layer includes a higher one" python3 scripts/check-layers.py src
ctest_stage "native unit tests" build/native -LE wine --parallel 2 "$@"
ctest_stage "Wine tests of $(file -b "$wine_build/Snapkin.exe" | cut -d, -f1)" \
  build/native -L wine --parallel "${WINE_JOBS:-3}" "$@"
await "build: SciTE for its Wine tests"
await "build: 32-bit unit tests" &&
  ctest_stage "32-bit unit tests under qemu-i386" build/i386 --parallel 2 "$@"
finish
