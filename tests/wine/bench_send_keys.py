#!/usr/bin/env python3
"""Measures send-keys into Wine's notepad and prints the figures of send_keys_bench.exe.

    python3 tests/wine/bench_send_keys.py --build build/win64 [--runs 50] [--wait idle hook none]
"""
import argparse
import time

from harness import WineSession
from other_programs import open_notepad


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=50)
    ap.add_argument("--wait", nargs="*", default=["idle", "hook", "none"])
    a = ap.parse_args()
    for wait in a.wait:
        with WineSession(a.build, "bench-send-keys") as s:
            s.install(["send_keys_bench.exe", "keyboard_probe.exe"])
            open_notepad(s, "bench")
            start = time.time()
            code, out = s.run_tool("send_keys_bench.exe", str(a.runs), wait, timeout=600)
            print(out.replace("\r\n", "\n"), end="")
            print("(%.1f s, exit %d)\n" % (time.time() - start, code))


if __name__ == "__main__":
    main()
