#!/usr/bin/env bash
# Prints the build folder whose exe Wine can run here: the 32-bit one where the kernel runs
# 32-bit programs (Wine's 32-bit loader needs that), else the 64-bit one of the same source.
cd "$(dirname "$0")/.."
if /usr/lib/wine/wineserver32 --version >/dev/null 2>&1; then
  echo "$PWD/build/win32"
else
  echo "$PWD/build/win64"
fi
