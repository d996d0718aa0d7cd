#!/usr/bin/env python3
"""What "Encrypt stored snapshots" costs: seal_tool.exe writes a snapshot file of 1 KB, 100 KB
and 1 MB the way the program does (replaced whole and flushed) and reads it back whole (as Find
and the preview read), plain and sealed with the system's AES-256-GCM, under Wine; medians of
RUNS. The aim: at most 5 ms more per 100 KB snapshot.

    python3 tests/wine/bench_encryption.py --build build/win64 [--runs 15]
"""
import argparse
import os

from harness import WineSession, windows_path

AIM_MS_PER_100KB = 5.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=15)
    a = ap.parse_args()
    with WineSession(a.build, "bench-encryption") as s:
        folder = os.path.join(s.app, "Data")
        os.makedirs(folder)
        code, out = s.run_tool("seal_tool.exe", "bench", windows_path(folder), str(a.runs),
                               timeout=600)
        assert code == 0, out
        print("size     write plain  write sealed  read plain  read sealed   (ms, medians of %d)"
              % a.runs)
        for line in out.splitlines():
            parts = line.split()
            if parts and parts[0] == "bench":
                kb = int(parts[1])
                wp, ws, rp, rs = (float(v) for v in parts[2:6])
                extra = ws - wp + rs - rp
                print("%5d KB  %10.2f  %12.2f  %10.2f  %11.2f   sealing costs %.2f ms%s" % (
                    kb, wp, ws, rp, rs, extra,
                    "" if kb != 100 else " (aim %.0f ms: %s)" % (
                        AIM_MS_PER_100KB, "met" if extra <= AIM_MS_PER_100KB else "NOT met")))


if __name__ == "__main__":
    main()
