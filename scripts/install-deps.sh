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
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  cmake make g++ libgtest-dev python3 libstb-dev libutfcpp-dev \
  clang libclang-rt-14-dev \
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix \
  wine wine32 wine64 fonts-wine fonts-liberation xvfb xauth xdotool x11-utils imagemagick file >/dev/null
