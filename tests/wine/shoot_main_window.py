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
from shell_session import (CAPTION, OPTIONS, OPTIONS_BUTTON, click, client_origin, description,
                           dialog_open, hover_row, image_file, screen_dpi, shoot_window,
                           show_main_window, start_in_tray, start_shown, viewer_state,
                           wine_draws_frames)


def showcase_slots():
    """A morning's snapshots for the README's picture."""
    texts = [
        ("09:02 - Untitled - Notepad", b"Shopping: milk, bread,(!) coffee"),
        ("09:14 - Re: invoice 4711 - Write Email", b"Dear Mr Brown,\r\n\r\nthank you for "
         b"your letter of 3 May.(!)"),
        ("09:31 - notes.txt - Notepad", b"Meeting at 10:30 in room 2.\r\nBring the figures(!)"),
        ("09:47 - Report - Write Email", b"Dear Ms Green,\r\n\r\nplease find the quarterly "
         b"report below. Sales rose by 4 %\r\nin the north and stayed level in the south."
         b"\r\n\r\nThe figures for(!)"),
        ("10:05 - Untitled - Notepad", b"To do:\r\n- call the bank\r\n- (!)"),
    ]
    files = {}
    for n, (caption, body) in enumerate(texts):
        files["Clip%d.img" % n] = image_file([(1, "", body.replace(b"(!)", b"") + b"\0")])
        files["Clip%d.tmb" % n] = body + description(caption)
    return files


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
                origin = start_shown(s, showcase_slots())
                hover_row(s, origin, 3, viewer_state(s))
            else:
                start_in_tray(s)
                show_main_window(s)
            caption = CAPTION
            if a.options:
                x, y = client_origin(s, CAPTION)
                click(s, x + OPTIONS_BUTTON[0] * a.dpi // 96, y + OPTIONS_BUTTON[1] * a.dpi // 96,
                      1)
                wait_for(lambda: dialog_open(s), 10, what="the options dialog")
                caption = OPTIONS
            time.sleep(1)
            shoot_window(s, caption, out)
    print("saved", out)


if __name__ == "__main__":
    main()
