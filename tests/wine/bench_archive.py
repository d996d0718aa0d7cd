#!/usr/bin/env python3
"""What keeping older snapshots costs under Wine: the snapshot's store inside the keyboard
lock with "Keep older snapshots" off and on, and the Find window's search over 30 slots and 500
archived snapshots of 10 KB (archive_bench.exe prints the figures beside their goals).

    python3 tests/wine/bench_archive.py --build build/win64 [--runs 20]
"""
import argparse
import time

from harness import WineSession


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=20)
    a = ap.parse_args()
    with WineSession(a.build, "bench-archive") as s:
        s.install(["archive_bench.exe"])
        start = time.time()
        code, out = s.run_tool("archive_bench.exe", str(a.runs), timeout=900)
        print(out.replace("\r\n", "\n"), end="")
        print("(%.1f s, exit %d)" % (time.time() - start, code), flush=True)


if __name__ == "__main__":
    main()
