#!/usr/bin/env python3
"""The main tick of the real program: the clipboard backup, its mark, password-flagged
content kept off the disk, the face after a caption change, and the end when another window
takes the program's caption."""
import os
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import open_notepad
from shell_session import (focus_window, preset_record, save_as, start_in_tray, tray_face,
                           tray_icon_colours, wait_exit)


def clip_sav(s):
    path = s.path("Data", "Clip.sav")
    return s.read("Data", "Clip.sav") if os.path.exists(path) else b""


def marked(s):
    code, _ = s.run_tool("clipboard_store.exe", "has-format", "SnapkinData")
    return code == 0


def a_copy_in_notepad_is_backed_up_and_marked_once(build):
    with WineSession(build, "backup") as s:
        start_in_tray(s)
        words = "Words typed in notepad, 42"
        open_notepad(s, words)
        # Copy until notepad has its text in; each copy replaces the clipboard.
        deadline = time.time() + 20
        while True:
            s.x11("xdotool", "key", "--clearmodifiers", "ctrl+a", "ctrl+c")
            copied = time.time()
            try:
                wait_for(lambda: words.encode() in clip_sav(s), 3, what="the copy in Clip.sav")
                break
            except AssertionError:
                if time.time() > deadline:
                    raise
        print("backed up %.2f s after the copy" % (time.time() - copied))
        wait_for(lambda: marked(s), 5, what="the SnapkinData mark")

        stamp = os.stat(s.path("Data", "Clip.sav")).st_mtime_ns
        time.sleep(3)  # three quiet ticks
        assert os.stat(s.path("Data", "Clip.sav")).st_mtime_ns == stamp, "rewritten unchanged"


def the_tray_icon_follows_the_foreground_window_with_a_sound(build):
    # The state is read off the screen: the colour of the tray icon's face.
    with WineSession(build, "tray-state", sound=True) as s:
        start_in_tray(s)
        assert tray_face(s) == "blue", tray_icon_colours(s)
        other = s.start(os.path.join(s.build, "window_tool.exe"), "show", "Inbox - Mail", "60000")
        wait_for(lambda: "shown" in open(other._log.name, errors="replace").read(), 10,
                 what="an unlisted window")

        wid = open_notepad(s, "some text")
        s.x11("xdotool", "windowmove", wid, "300", "200")  # off the tray, which sits at 0,0
        s.x11("xdotool", "mousemove", "--window", wid, "60", "60")
        focused = time.time()
        wait_for(lambda: tray_face(s) == "yellow", 5, what="the yellow face")
        print("yellow %.2f s after notepad came to the front" % (time.time() - focused))
        wait_for(lambda: os.path.exists(s.sound_log) and os.path.getsize(s.sound_log) > 0, 5,
                 what="the on sound")

        focus_window(s, "Inbox - Mail")
        wait_for(lambda: tray_face(s) == "blue", 5, what="the blue face again")


def the_face_follows_notepads_caption_when_it_saves_under_a_new_name(build):
    # Only the new name is watched, so the face turns yellow on the caption alone: notepad
    # stays in front, before the Save As dialog and after it.
    with WineSession(build, "caption") as s:
        os.makedirs(s.path("Data"))
        with open(s.path("Data", "Progs.dat"), "wb") as f:
            f.write(preset_record("report.txt", 1))
        start_in_tray(s)
        s.start("notepad")
        wid = focus_window(s, "Untitled - Notepad")
        s.x11("xdotool", "windowmove", wid, "300", "200")  # off the tray, which sits at 0,0
        s.x11("xdotool", "mousemove", "--window", wid, "60", "60")
        s.x11("xdotool", "type", "Quarterly figures")
        time.sleep(2)  # two ticks with notepad in front
        assert tray_face(s) == "blue", tray_icon_colours(s)

        s.x11("xdotool", "key", "ctrl+s")
        save_as(s, "report.txt")  # notepad runs in the program folder
        wait_for(lambda: os.path.exists(s.path("report.txt")), 10, what="the saved file")
        saved = time.time()
        wait_for(lambda: tray_face(s) == "yellow", 10, what="the yellow face")
        took = time.time() - saved
        print("yellow %.2f s after notepad saved under the new name" % took)
        assert took < 2.5, took


def password_flagged_content_stays_off_the_disk(build):
    with WineSession(build, "private") as s:
        start_in_tray(s)
        wait_for(lambda: marked(s), 10, what="the first backup's mark")
        secret = "correct horse battery staple"
        code, out = s.run_tool("clipboard_store.exe", "private", secret)
        assert code == 0, out
        wait_for(lambda: marked(s), 5, what="the mark on the private copy")
        assert clip_sav(s) == bytes.fromhex("ffffffff00000000"), clip_sav(s).hex()
        for root, _, files in os.walk(s.app):
            for name in files:
                with open(os.path.join(root, name), "rb") as f:
                    assert secret.encode() not in f.read(), name


def another_window_with_the_caption_ends_the_program(build):
    with WineSession(build, "instance") as s:
        proc = start_in_tray(s)
        tool = s.start(os.path.join(s.build, "window_tool.exe"), "show", " Snapkin !", "20000")
        wait_for(lambda: "shown" in open(tool._log.name, errors="replace").read(), 10,
                 what="the other window")
        took = wait_exit(proc, 5)
        print("ended %.2f s after the other window appeared" % took)
        assert took < 2.5


if __name__ == "__main__":
    main_for_tests([
        a_copy_in_notepad_is_backed_up_and_marked_once,
        the_tray_icon_follows_the_foreground_window_with_a_sound,
        the_face_follows_notepads_caption_when_it_saves_under_a_new_name,
        password_flagged_content_stays_off_the_disk,
        another_window_with_the_caption_ends_the_program,
    ])
