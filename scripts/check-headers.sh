#!/usr/bin/env bash
# The portable core never includes a Windows header: src/win32 is the one Win32 layer.
cd "$(dirname "$0")/.."
if grep -rlE '#\s*include\s*[<"](windows|winuser|shellapi|mmsystem)\.h' src --include='*.h' --include='*.cpp' |
   grep -v '^src/win32/'; then
  echo "Windows headers included outside src/win32"; exit 1
fi
