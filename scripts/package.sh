#!/usr/bin/env bash
# Makes dist/Snapkin-VERSION.zip from the 32-bit build: the one download a Windows user needs.
# It holds a folder "Snapkin" with exactly what the program keeps beside itself, and a read-me.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(head -n1 VERSION)
build=build/win32
if [ ! -f "$build/Snapkin.exe" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target Snapkin

file "$build/Snapkin.exe" | grep -q "PE32 executable (GUI) Intel 80386" ||
  { echo "Snapkin.exe is not a 32-bit GUI program"; exit 1; }
# The version resource's strings are UTF-16; the file must carry the same version.
python3 - "$build/Snapkin.exe" "$version" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = data.find("FileVersion".encode("utf-16-le"))
if at < 0 or sys.argv[2].encode("utf-16-le") not in data[at:at + 64]:
    sys.exit("Snapkin.exe carries no version resource for " + sys.argv[2])
PY

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir="$stage/Snapkin"
mkdir -p "$dir"
cp "$build/Snapkin.exe" "$build/lnch.exe" resources/Snapkinon.wav resources/Snapkinoff.wav \
   resources/Snapkinsnap.wav "$dir/"
cp -r resources/help "$dir/Help"
# The user's copy carries no symbols, whatever build type made it.
i686-w64-mingw32-strip "$dir/Snapkin.exe" "$dir/lnch.exe"
sed "s/@VERSION@/$version/" resources/ReadMe.txt | sed 's/$/\r/' > "$dir/ReadMe.txt"

mkdir -p dist
zip_path="$PWD/dist/Snapkin-$version.zip"
rm -f "$zip_path"
(cd "$stage" && zip -qrX "$zip_path" Snapkin)
echo "$zip_path"
unzip -l "$zip_path"
