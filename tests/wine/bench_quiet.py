#!/usr/bin/env python3
"""Request to stored slot, the key method beside the quiet method, for notepad documents of
about 1 KB, 100 KB and 1 MB (quiet_bench.exe prints the figures). The key method's reference is
its 500 ms wait after the snap sound plus the editor's time for its keys; the quiet method's aim
is to stay under that wait for every size.

    python3 tests/wine/bench_quiet.py --build build/win64 [--runs 5] [--sizes 1 100 1000]
"""
from other_programs import run_notepad_bench

if __name__ == "__main__":
    run_notepad_bench("quiet_bench.exe", ["snap_probe.exe"], "bench-quiet")
