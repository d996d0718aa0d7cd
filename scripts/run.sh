#!/usr/bin/env bash
# Builds Snapkin and runs it under Wine. Without a display it runs a headless demo on a
# private Xvfb display: snapshots of notepad, the main window and the copy back to the
# clipboard, said step by step (tests/wine/demo.py; its picture goes to build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
build=$(scripts/wine-build.sh)
if [ -n "${DISPLAY:-}" ]; then
  loader=$(python3 -c "import sys; sys.path.insert(0,'tests/wine'); import harness; print(harness.wine_loader('$build')[0])")
  mkdir -p build/run && cp "$build"/Snapkin.exe "$build"/lnch.exe "$build"/*.wav build/run/ 2>/dev/null || true
  cp -r "$build"/Help build/run/ 2>/dev/null || true
  exec "$loader" build/run/Snapkin.exe
fi
exec python3 tests/wine/demo.py --build "$build"
