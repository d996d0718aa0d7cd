#!/usr/bin/env bash
# Builds the portable core and its unit tests as a static 32-bit Linux program in build/i386
# (g++ -m32, GoogleTest from Debian's sources), for ctest to run under qemu-i386: this kernel
# cannot start 32-bit programs itself. The users' exe is 32-bit; this checks sizes, layouts
# and arithmetic at that pointer size.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --no-warn-unused-cli -S . -B build/i386 -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i386.cmake >/dev/null
cmake --build build/i386 -j"$(nproc)" --target unit_tests
