#!/usr/bin/env python3
"""Request to stored slot, the key method beside the quiet method, for notepad documents of
about 1 KB, 100 KB and 1 MB (quiet_bench.exe prints the figures). The key method's reference is
its 500 ms wait after the snap sound plus the editor's time for its keys; the quiet method's aim
is to stay under that wait for every size.

    python3 tests/wine/bench_quiet.py --build build/win64 [--runs 5] [--sizes 1 100 1000]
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
        with WineSession(a.build, "bench-quiet") as s:
            s.install(["quiet_bench.exe", "snap_probe.exe"])
            bench_document(s, kb)
            start = time.time()
            code, out = s.run_tool("quiet_bench.exe", str(a.runs), timeout=900)
            print("%d KB document:" % kb)
            print(out.replace("\r\n", "\n"), end="")
            print("(%.1f s, exit %d)\n" % (time.time() - start, code), flush=True)


if __name__ == "__main__":
    main()
