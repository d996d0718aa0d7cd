#!/usr/bin/env python3
"""Notepad stops for 12 s, as a hung or swapping editor does, the moment a snapshot has put the
marker on the clipboard. Whatever the snapshot got done before, once notepad runs again the
document holds nothing of the user's clipboard, at most the marker where the caret was (and
then the user was told), the keys typed during the snapshot at most once, and the user's
clipboard comes back byte for byte."""
import os
import signal
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import PROBE, editor_text, open_notepad, user_clipboard
from shell_session import start_backed_up, visible_of_class

TEXT = "Dear Ann, the parcel\r\ncame today."
CARET = 14  # before "parcel": no line break before it, where Right counts two characters as one
WORD = "ok"
STOPPED_S = 12
# The marker waits out half a minute for a late paste before the clipboard comes back.
CLIPBOARD_BACK_S = 60


def notepad_pids(s):
    """Wine's notepad processes of this session, known by the session's prefix."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmd = f.read().decode("latin-1").lower()
            with open("/proc/%s/environ" % pid, "rb") as f:
                env = f.read().decode("latin-1")
        except OSError:
            continue
        if "notepad" in cmd and s.root in env:
            found.append(int(pid))
    return found


def notepad_stopped_while_the_marker_is_on_the_clipboard(build):
    with WineSession(build, "hung-editor") as s:
        start_backed_up(s)
        open_notepad(s, TEXT, CARET)
        s.run_tool(PROBE, "put-user")
        clipboard = user_clipboard(s)
        pids = notepad_pids(s)
        assert pids, "notepad's process"
        note = s.path("Data", "Snapshot.run")
        s.x11("xdotool", "key", "F12")
        # The note stands from the moment the clipboard is cleared for the marker.
        wait_for(lambda: os.path.exists(note), 10, step=0.02, what="the snapshot's clipboard")
        for pid in pids:
            os.kill(pid, signal.SIGSTOP)
        try:
            s.x11("xdotool", "type", "--delay", "50", WORD)
            time.sleep(STOPPED_S)
        finally:
            for pid in pids:
                os.kill(pid, signal.SIGCONT)
        typed = TEXT[:CARET] + WORD + TEXT[CARET:]
        marked = {TEXT[:CARET] + h + "(!)" + WORD[len(h):] + TEXT[CARET:]
                  for h in ("", WORD[:1], WORD)} | {TEXT[:CARET] + "(!)" + TEXT[CARET:]}
        wait_for(lambda: not os.path.exists(note), CLIPBOARD_BACK_S, what="the snapshot's end")
        wait_for(lambda: user_clipboard(s) == clipboard, 10, what="the user's clipboard back")
        time.sleep(1)  # notepad's queued keys are handled by now
        text = editor_text(s)
        told = visible_of_class(s, "SnapkinNotice") > 0
        print("afterwards %r, notice shown: %s" % (text, told))
        assert text == typed or (text in marked and told), (text, told)
        assert user_clipboard(s) == clipboard


if __name__ == "__main__":
    main_for_tests([notepad_stopped_while_the_marker_is_on_the_clipboard])
