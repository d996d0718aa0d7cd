#!/usr/bin/env python3
"""How long a snapshot of Wine's notepad keeps the keyboard locked, part by part, for
documents of about 1 KB, 100 KB and 1 MB (snap_bench.exe prints the figures).

    python3 tests/wine/bench_snapshot.py --build build/win64 [--runs 5] [--sizes 1 100 1000]
"""
import argparse
import time

from harness import WineSession
from other_programs import bench_document


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--sizes", type=int, nargs="*", default=[1, 100, 1000])
    a = ap.parse_args()
    for kb in a.sizes:
        with WineSession(a.build, "bench-snapshot") as s:
            s.install(["snap_bench.exe", "snap_probe.exe", "Snapkinsnap.wav", "Snapkinoff.wav"])
            bench_document(s, kb)
            start = time.time()
            code, out = s.run_tool("snap_bench.exe", str(a.runs), timeout=900)
            print("%d KB document:" % kb)
            print(out.replace("\r\n", "\n"), end="")
            print("(%.1f s, exit %d)\n" % (time.time() - start, code), flush=True)


if __name__ == "__main__":
    main()
