#!/usr/bin/env python3
"""How long a snapshot of Wine's notepad keeps the keyboard locked, part by part, for
documents of about 1 KB, 100 KB and 1 MB (snap_bench.exe prints the figures).

    python3 tests/wine/bench_snapshot.py --build build/win64 [--runs 5] [--sizes 1 100 1000]
                                         [--sealed]
"""
from other_programs import run_notepad_bench

if __name__ == "__main__":
    run_notepad_bench("snap_bench.exe", ["snap_probe.exe", "Snapkinsnap.wav", "Snapkinoff.wav"],
                      "bench-snapshot", sealable=True)
