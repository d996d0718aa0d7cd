#!/usr/bin/env bash
# The release as CI makes it: a throwaway self-signed code-signing certificate for this run,
# scripts/package.sh signing with it, and then the checks a user's machine would make. Fails
# when a signature does not verify against that certificate, the zip holds other files than it
# should, a checksum differs, the password shows in the log, or the signed program no longer
# runs under Wine (the demo's snapshots).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The certificate: RSA 2048, SHA-256, for code signing only, valid two days.
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=Snapkin CI/O=Tolvane" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
SNAPKIN_SIGN_PASSWORD=$(openssl rand -hex 24)
export SNAPKIN_SIGN_PASSWORD
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.p12" \
  -passout env:SNAPKIN_SIGN_PASSWORD
export SNAPKIN_SIGN_PFX="$work/cert.p12"

bash scripts/package.sh | tee "$work/package.log"
if grep -qF "$SNAPKIN_SIGN_PASSWORD" "$work/package.log"; then
  echo "FAIL: the certificate's password is in the package log"; exit 1
fi
version=$(head -n1 VERSION)
zip="dist/Snapkin-$version.zip"

# Exactly these files, no more.
expected="Snapkin/Help/0.htm
Snapkin/Help/1.htm
Snapkin/Help/main-window.png
Snapkin/Help/style.css
Snapkin/ReadMe.txt
Snapkin/SHA256SUMS
Snapkin/Snapkin.exe
Snapkin/Snapkinoff.wav
Snapkin/Snapkinon.wav
Snapkin/Snapkinsnap.wav
Snapkin/lnch.exe"
actual=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
if [ "$actual" != "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ]; then
  echo "FAIL: the zip holds other files than it should:"
  diff <(printf '%s\n' "$expected" | LC_ALL=C sort) <(printf '%s\n' "$actual") || true
  exit 1
fi
(cd dist && sha256sum --quiet -c SHA256SUMS) || { echo "FAIL: the zip's checksum"; exit 1; }
unzip -q "$zip" -d "$work/unpacked"
(cd "$work/unpacked/Snapkin" && sha256sum --quiet -c SHA256SUMS) ||
  { echo "FAIL: a checksum of the zip's files"; exit 1; }
for exe in Snapkin.exe lnch.exe; do
  osslsigncode verify -CAfile "$work/cert.pem" -in "$work/unpacked/Snapkin/$exe" \
    > "$work/verify.log" 2>&1 || { cat "$work/verify.log"; echo "FAIL: $exe"; exit 1; }
  grep -q "Signature verification: ok" "$work/verify.log" || { echo "FAIL: $exe"; exit 1; }
  echo "signature of $exe verified against this run's certificate"
done
# The check can fail: one byte changed in the signed program, and the signature is refused.
cp "$work/unpacked/Snapkin/Snapkin.exe" "$work/altered.exe"
printf 'x' | dd of="$work/altered.exe" bs=1 seek=4096 conv=notrunc status=none
if osslsigncode verify -CAfile "$work/cert.pem" -in "$work/altered.exe" >/dev/null 2>&1; then
  echo "FAIL: an altered program's signature verified"; exit 1
fi

# The signed program under Wine: the build Wine runs here, signed the same way, in a folder of
# its own beside the build (links to everything else of it).
wine_build=$(scripts/wine-build.sh)
signed="$PWD/build/signed-$(basename "$wine_build")"
rm -rf "$signed"
mkdir -p "$signed"
for path in "$wine_build"/*; do
  case "$(basename "$path")" in
    wineprefix | CMakeFiles | scite | Data) ;;
    Snapkin.exe | lnch.exe)
      osslsigncode sign -pkcs12 "$SNAPKIN_SIGN_PFX" -h sha256 -n "Snapkin!" -in "$path" \
        -out "$signed/$(basename "$path")" \
        -readpass <(printf '%s' "$SNAPKIN_SIGN_PASSWORD") >/dev/null
      osslsigncode verify -CAfile "$work/cert.pem" -in "$signed/$(basename "$path")" >/dev/null ;;
    *) ln -s "$path" "$signed/" ;;
  esac
done
python3 tests/wine/demo.py --build "$signed" --out "$work/demo.png"
rm -rf "$signed"
echo "release checked: signed, verified, checksums match, the signed program runs"
