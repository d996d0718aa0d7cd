#!/usr/bin/env python3
"""How much memory Wine's clipboard keeps per round of plain clipboard calls, with none of
Snapkin's code: a text copied, the text or every offered format read, one format added without emptying
(the pattern of a backup and its mark), and each half alone (clipboard_growth_bench.exe).

    python3 tests/wine/bench_clipboard_growth.py --build build/win64 [--rounds 1000]
"""
import argparse

from harness import WineSession


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--rounds", type=int, default=1000)
    a = ap.parse_args()
    with WineSession(a.build, "bench-clipboard-growth") as s:
        print("working set growth of a process making plain clipboard calls, each pattern in a "
              "process of its own")
        for pattern in ("text", "read", "mark", "backup"):
            code, out = s.run_tool("clipboard_growth_bench.exe", pattern, str(a.rounds),
                                   timeout=900)
            print(out.replace("\r\n", "\n"), end="" if code == 0 else "(exit %d)\n" % code)


if __name__ == "__main__":
    main()
