#!/usr/bin/env bash
# Makes dist/Snapkin-VERSION.zip from the 32-bit build: the one download a Windows user needs.
# It holds a folder "Snapkin" with exactly what the program keeps beside itself, a read-me and
# SHA256SUMS of those files; dist/SHA256SUMS holds the zip's own. The two programs are signed
# (Authenticode, SHA-256) when a certificate is given:
#   SNAPKIN_SIGN_PFX       a PKCS#12 file holding the code-signing certificate and its key
#   SNAPKIN_SIGN_PASSWORD  its password: read from the environment, never put on a command line
#   SNAPKIN_TIMESTAMP_URL  a timestamp server (RFC 3161), when one is reachable
# Without a certificate the same zip is made, unsigned, and one line says so. No packer or
# compressor touches the programs: they are stripped of symbols only.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(head -n1 VERSION)
build=build/win32
if [ ! -f "$build/Snapkin.exe" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target Snapkin lnch

file "$build/Snapkin.exe" | grep -q "PE32 executable (GUI) Intel 80386" ||
  { echo "Snapkin.exe is not a 32-bit GUI program"; exit 1; }
# The version resources' strings are UTF-16; each program carries them all, with this version.
python3 - "$version" "$build/Snapkin.exe" "$build/lnch.exe" <<'PY'
import sys
version = sys.argv[1]
for exe in sys.argv[2:]:
    data = open(exe, "rb").read()
    for key in ("CompanyName", "ProductName", "FileDescription", "FileVersion"):
        if key.encode("utf-16-le") not in data:
            sys.exit("%s carries no %s in its version resource" % (exe, key))
    at = data.find("FileVersion".encode("utf-16-le"))
    if version.encode("utf-16-le") not in data[at:at + 64]:
        sys.exit("%s carries no version resource for %s" % (exe, version))
PY

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir="$stage/Snapkin"
mkdir -p "$dir"
cp "$build/Snapkin.exe" "$build/lnch.exe" resources/Snapkinon.wav resources/Snapkinoff.wav \
   resources/Snapkinsnap.wav "$dir/"
cp -r resources/help "$dir/Help"
# The user's copy carries no symbols, whatever build type made it; signing comes after.
i686-w64-mingw32-strip "$dir/Snapkin.exe" "$dir/lnch.exe"
sed "s/@VERSION@/$version/g" resources/ReadMe.txt | sed 's/$/\r/' > "$dir/ReadMe.txt"

if [ -n "${SNAPKIN_SIGN_PFX:-}" ]; then
  [ -f "$SNAPKIN_SIGN_PFX" ] || { echo "no certificate file: $SNAPKIN_SIGN_PFX"; exit 1; }
  for exe in Snapkin.exe lnch.exe; do
    args=(sign -pkcs12 "$SNAPKIN_SIGN_PFX" -h sha256 -n "Snapkin!" -in "$dir/$exe"
          -out "$dir/$exe.signed")
    [ -n "${SNAPKIN_TIMESTAMP_URL:-}" ] && args+=(-ts "$SNAPKIN_TIMESTAMP_URL")
    # The password goes through a pipe: printf is the shell's own, so no process shows it.
    osslsigncode "${args[@]}" -readpass <(printf '%s' "${SNAPKIN_SIGN_PASSWORD:-}") >/dev/null ||
      { echo "signing $exe failed"; exit 1; }
    mv "$dir/$exe.signed" "$dir/$exe"
  done
  echo "signed Snapkin.exe and lnch.exe with $(basename "$SNAPKIN_SIGN_PFX")"
else
  echo "no signing certificate given (SNAPKIN_SIGN_PFX): the programs are not signed"
fi

# Checksums of every file, in the form Windows users compare with certutil or Get-FileHash.
(cd "$dir" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort |
  xargs -d '\n' sha256sum > SHA256SUMS)

mkdir -p dist
zip_name="Snapkin-$version.zip"
zip_path="$PWD/dist/$zip_name"
rm -f "$zip_path" dist/SHA256SUMS
(cd "$stage" && zip -qrX "$zip_path" Snapkin)
(cd dist && sha256sum "$zip_name" > SHA256SUMS)
echo "$zip_path"
unzip -l "$zip_path"
cat dist/SHA256SUMS
