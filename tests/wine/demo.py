#!/usr/bin/env python3
"""Headless demo: starts Snapkin under Wine on a private X display and says what it did."""
import argparse
import os
import shutil
import time

from harness import WineSession, wait_for


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--seconds", type=float, default=5)
    a = ap.parse_args()
    with WineSession(a.build, "demo") as s:
        s.install()
        print("Snapkin runs in", s.app, "on display", s.display)
        s.start_program()
        wait_for(lambda: os.path.exists(s.path("Snapkin.ini")), 30, what="Snapkin.ini")
        time.sleep(a.seconds)
        shot = os.path.abspath("build/demo-screen.png")
        s.screenshot(shot)
        for root, _, files in os.walk(s.app):
            for name in sorted(files):
                if not name.endswith((".exe", ".wav")):
                    p = os.path.join(root, name)
                    print("  wrote %-28s %6d bytes" % (os.path.relpath(p, s.app), os.path.getsize(p)))
        print("screen saved to", shot)
    print("demo ended; every process it started is gone")


if __name__ == "__main__":
    main()
