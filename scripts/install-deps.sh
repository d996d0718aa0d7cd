#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian 12 machine (as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO dpkg --add-architecture i386
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  cmake make g++ libgtest-dev python3 libstb-dev \
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix \
  wine wine32 wine64 xvfb xauth xdotool x11-utils imagemagick file >/dev/null
