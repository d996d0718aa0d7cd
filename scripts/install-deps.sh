#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian 12 machine. Run it as
# root (a fresh machine may have no sudo) or as a user allowed to use sudo.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "run this as root, or install sudo" >&2; exit 1; }
  SUDO="sudo"
fi
$SUDO dpkg --add-architecture i386
# Source packages from the same mirrors and suites as the binary ones: a Wine test builds a
# third-party editor from its Debian source (apt-get source).
if ! grep -rqsE '^(deb-src\s|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    grep -E '^deb\s' /etc/apt/sources.list | sed -E 's/^deb\s/deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
fi
$SUDO apt-get update -qq
# GnuTLS is only a recommendation of Wine's, but Wine's AES (bcrypt.dll) needs it; libcrypto
# (libssl-dev, both architectures) stands in for the system's cryptography in native tests;
# zip, openssl and osslsigncode make and check the signed release.
$SUDO apt-get install -y -qq --no-install-recommends \
  cmake make g++ libgtest-dev googletest python3 libstb-dev libutfcpp-dev \
  clang libclang-rt-14-dev \
  g++-multilib qemu-user \
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix dpkg-dev \
  wine wine32 wine64 fonts-wine fonts-liberation xvfb xauth xdotool x11-utils imagemagick file \
  zip unzip openssl osslsigncode libssl-dev libssl-dev:i386 libgnutls30 libgnutls30:i386 >/dev/null
