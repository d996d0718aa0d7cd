#!/usr/bin/env bash
# Builds SciTE for Windows (Sc1.exe: one exe with its properties built in) from Debian's
# `scite` source package with mingw-w64, for the Wine tests that need a Scintilla editor.
#   scripts/build-scite.sh BUILD_DIR
# BUILD_DIR is the Windows build folder the Wine tests run (build/win32 or build/win64); the
# editor gets the same flavour as its Snapkin.exe and lands in BUILD_DIR/scite/Sc1.exe. Does
# nothing when that is already built. Nothing of SciTE's source is kept in the project.
set -euo pipefail
mkdir -p "$1"
build=$(cd "$1" && pwd)
out="$build/scite"
mkdir -p "$out"
exec 9>"$out/build.lock"
# A second run waits for the first, then finds the editor built. The first may be the build
# beside the run's stages, at the lowest priority: now that tests wait for it, it gets the
# priority of the rest (where that is allowed), or busy processes would starve it for good.
if ! flock -n 9; then
  holder=$(cat "$out/build.pid" 2>/dev/null || true)
  group=
  # Its process group, the fifth field of its stat line (its name, "bash", has no space).
  [ -n "$holder" ] && read -r _ _ _ _ group _ 2>/dev/null <"/proc/$holder/stat" || true
  if [ -n "$group" ]; then
    echo 0 2>/dev/null >"/proc/$holder/autogroup" || true
    renice -n 0 -g "$group" >/dev/null 2>&1 || true
  fi
  flock 9
fi
echo $$ >"$out/build.pid"
if [ -f "$out/Sc1.exe" ]; then
  echo "SciTE already built: $out/Sc1.exe"
  exit 0
fi
# The folder's name says the flavour (scripts/build.sh), so SciTE can be built beside Snapkin.
case "$build" in
  */win64) host=x86_64-w64-mingw32 ;;
  *) host=i686-w64-mingw32 ;;
esac
work=$(mktemp -d "$out/source.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -qq scite 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'scite-*' | head -n1)
[ -n "$src" ] || { echo "apt-get source scite gave no source folder (is a deb-src line set?)"; exit 1; }
cache=$(command -v ccache || true)  # a compiler cache makes the next fresh build quick
tools=(CXX="$cache $host-g++-posix" CC="$cache $host-gcc-posix" AR="$host-ar"
       RANLIB="$host-ranlib" WINDRES="$host-windres")
# -O1 after the makefiles' own -O3: half the compile time, and still a quick enough editor. From
# the environment, so that the makefiles' own additions to these flags stay.
export CXXFLAGS=-O1 CFLAGS=-O1
jobs=$(nproc)
make -C "$src/scintilla/win32" -j"$jobs" "${tools[@]}" ../bin/libscintilla.a
make -C "$src/lexilla/src" -j"$jobs" "${tools[@]}" ../bin/liblexilla.a
# Debian's source names its build date (reproducible builds); the changelog's date it is.
built=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Date)
make -C "$src/scite/win32" -j"$jobs" "${tools[@]}" CPPFLAGS="-DBUILD_DATE=\"\\\"$built\\\"\"" \
  ../bin/Sc1.exe
cp "$src/scite/bin/Sc1.exe" "$out/Sc1.exe.new"
mv "$out/Sc1.exe.new" "$out/Sc1.exe"
file "$out/Sc1.exe"
