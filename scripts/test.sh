#!/usr/bin/env bash
# Builds everything and runs all tests: native unit tests and the Wine tests of the real exe.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
file build/win32/Snapkin.exe | grep -q "PE32 executable (GUI) Intel 80386" ||
  { echo "Snapkin.exe is not a 32-bit GUI program"; exit 1; }
if grep -rlE '#\s*include\s*[<"](windows|winuser|shellapi|mmsystem)\.h' src --include='*.h' --include='*.cpp' |
   grep -v '^src/win32/'; then
  echo "Windows headers included outside src/win32"; exit 1
fi
python3 scripts/check-layers.py src
echo "Wine tests run $(file -b "$(scripts/wine-build.sh)/Snapkin.exe" | cut -d, -f1)"
cd build/native
ctest --output-on-failure "$@"
