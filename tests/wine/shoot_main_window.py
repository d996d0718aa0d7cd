#!/usr/bin/env python3
"""Takes a picture of the main window under Wine on a private X display, for the README.

    python3 tests/wine/shoot_main_window.py --build build/win64 --out docs/main-window.png
                                            [--dpi 120]
    python3 tests/wine/shoot_main_window.py --build build/win64 --snapshots \
        --out docs/snapshot-list.png

With --snapshots a few snapshots are listed and the pointer rests on one, which is previewed.

Wine draws the window's own frame and caption when it manages no X window manager's
decorations, so the picture shows the caption " Snapkin !" too. That setting is made in the
test prefix for the picture only and taken back afterwards.
"""
import argparse
import contextlib
import os
import subprocess
import time

from harness import WineSession, wait_for
from shell_session import LEFT_UP, main_windows, screen_dpi, start_in_tray, tray_callback

X11_KEY = r"HKCU\Software\Wine\X11 Driver"


def reg(s, *args):
    subprocess.run([s.loader, "reg"] + list(args), env=s.env, capture_output=True, timeout=60)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--dpi", type=int, default=96)
    ap.add_argument("--snapshots", action="store_true")
    a = ap.parse_args()
    out = os.path.abspath(a.out)
    with WineSession(a.build, "shoot") as s:
        reg(s, "add", X11_KEY, "/v", "Managed", "/d", "N", "/f")
        dpi = screen_dpi(s, a.dpi) if a.dpi != 96 else contextlib.nullcontext()
        try:
            with dpi:
                if a.snapshots:
                    import test_snapshot_viewer as viewer
                    origin = viewer.start_shown(s, viewer.showcase_slots)
                    viewer.hover_row(s, origin, 3, viewer.viewer_state(s))
                else:
                    start_in_tray(s)
                    tray_callback(s, LEFT_UP)
                    wait_for(lambda: main_windows(s) == [(True, False)], 10,
                             what="the window shown")
                time.sleep(1)
                code, rect = s.run_tool("window_tool.exe", "rect", " Snapkin !")
                left, top, right, bottom = (int(v) for v in rect.split()[1:5])
                shot = os.path.join(s.root, "screen.png")
                s.screenshot(shot)
                subprocess.run(["/usr/bin/convert", shot, "-crop", "%dx%d+%d+%d" %
                                (right - left, bottom - top, left, top), "+repage", out],
                               check=True)
        finally:
            reg(s, "delete", X11_KEY, "/v", "Managed", "/f")
    print("saved", out)


if __name__ == "__main__":
    main()
