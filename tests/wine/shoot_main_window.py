#!/usr/bin/env python3
"""Takes a picture of the main window under Wine on a private X display (the README shows the
one with --snapshots; the demo, tests/wine/demo.py, takes its own).

    python3 tests/wine/shoot_main_window.py --build build/win64 --out build/main-window.png
                                            [--dpi 120]
    python3 tests/wine/shoot_main_window.py --build build/win64 --snapshots \
        --out docs/snapshot-list.png

With --snapshots a few snapshots are listed and the pointer rests on one, which is previewed.
With --options the picture is of the options dialog, opened from the main window:

    python3 tests/wine/shoot_main_window.py --build build/win64 --options \
        --out docs/options-dialog.png

Wine draws the window's own frame and caption when it manages no X window manager's
decorations, so the picture shows the caption " Snapkin !" too. That setting is made in the
test prefix for the picture only and taken back afterwards.
"""
import argparse
import contextlib
import os
import time

from harness import WineSession, wait_for
from shell_session import (CAPTION, LEFT_UP, click, client_origin, main_windows, screen_dpi,
                           shoot_window, start_in_tray, tray_callback, wine_draws_frames)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--dpi", type=int, default=96)
    ap.add_argument("--snapshots", action="store_true")
    ap.add_argument("--options", action="store_true")
    a = ap.parse_args()
    out = os.path.abspath(a.out)
    with WineSession(a.build, "shoot") as s, wine_draws_frames(s):
        dpi = screen_dpi(s, a.dpi) if a.dpi != 96 else contextlib.nullcontext()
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
            caption = CAPTION
            if a.options:
                import test_options as options
                x, y = client_origin(s, CAPTION)
                click(s, x + options.OPTIONS_BUTTON[0] * a.dpi // 96,
                      y + options.OPTIONS_BUTTON[1] * a.dpi // 96, 1)
                wait_for(lambda: options.dialog_open(s), 10, what="the options dialog")
                caption = options.OPTIONS
            time.sleep(1)
            shoot_window(s, caption, out)
    print("saved", out)


if __name__ == "__main__":
    main()
