#!/usr/bin/env python3
"""Headless demo: runs Snapkin under Wine on a private X display, with Wine's notepad as the
user's editor, and says what the program did."""
import argparse
import os
import time

from harness import WineSession, wait_for
from shell_session import (focus_window, main_windows, start_in_tray, tray_callback, tray_face,
                           wait_exit)


def clip_sav(s):
    path = s.path("Data", "Clip.sav")
    return s.read("Data", "Clip.sav") if os.path.exists(path) else b""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    a = ap.parse_args()
    shot = os.path.abspath("build/demo-screen.png")
    with WineSession(a.build, "demo") as s:
        print("Snapkin starts in", s.app, "on the private display", s.display)
        proc = start_in_tray(s)
        print("- it rests in the notification area with the %s face; its window is hidden"
              % tray_face(s))
        first = wait_for(s.browser_requests, 20, what="the first-start page")[0]
        print("- the first start asked the default browser (a recorder here) to open %s,\n"
              "  that is %s, through lnch.exe" % (first[0], first[2]))

        words = "Dear Sam, the report is attached."
        with open(s.path("letter.txt"), "w") as f:
            f.write(words)
        s.start("notepad", "letter.txt")
        wid = focus_window(s, "letter.txt")
        s.x11("xdotool", "windowmove", wid, "300", "200")
        s.x11("xdotool", "mousemove", "--window", wid, "60", "60")
        wait_for(lambda: tray_face(s) == "yellow", 10, what="the yellow face")
        print("- notepad came to the front: the face turned yellow (auto-snap on for it)")

        deadline = time.time() + 20
        while words.encode() not in clip_sav(s) and time.time() < deadline:
            s.x11("xdotool", "key", "--clearmodifiers", "ctrl+a", "ctrl+c")
            time.sleep(2)
        print("- the user copied in notepad: Data\\Clip.sav backs the clipboard up (%d bytes)"
              % len(clip_sav(s)))

        s.x11("xdotool", "windowmove", wid, "900", "700")  # out of the picture
        tray_callback(s, 514)
        wait_for(lambda: main_windows(s) == [(True, False)], 10, what="the main window")
        time.sleep(1)
        s.screenshot(shot)
        print("- a click on the tray icon opened the main window; screen saved to", shot)

        for root, _, files in os.walk(s.app):
            for name in sorted(files):
                if not name.endswith((".exe", ".wav", ".htm", ".css", ".png")):
                    p = os.path.join(root, name)
                    print("  %-24s %6d bytes" % (os.path.relpath(p, s.app), os.path.getsize(p)))
        proc.terminate()
        wait_exit(proc, 10)
    print("demo ended; every process it started is gone")


if __name__ == "__main__":
    main()
