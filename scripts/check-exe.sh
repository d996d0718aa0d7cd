#!/usr/bin/env bash
# The users' Snapkin.exe is a 32-bit Windows GUI program.
cd "$(dirname "$0")/.."
file build/win32/Snapkin.exe | grep -q "PE32 executable (GUI) Intel 80386" ||
  { echo "Snapkin.exe is not a 32-bit GUI program: $(file -b build/win32/Snapkin.exe)"; exit 1; }
