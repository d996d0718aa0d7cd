#!/usr/bin/env python3
"""Snapshots of wordpad and notepad while busy processes keep every core at work: with the caret
at the document's start and a word typed right after F12, each snapshot leaves the document as
it was plus the word at the caret, and the user's clipboard as it was."""
import contextlib
import os
import subprocess
import sys
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import PROBE, editor_text, open_notepad, open_wordpad, user_clipboard
from shell_session import start_backed_up, wait_for_snapshot_end

TEXT = "hello editor\r\nsecond line"
WORD = "ok"
SNAPSHOTS = 4
# A busy loop ends by itself after 300 s, should the test never get to stop it.
BUSY_LOOP = "import time\nend = time.time() + 300\nwhile time.time() < end: pass"


@contextlib.contextmanager
def busy_cores():
    """One busy loop a core, at the test's own priority."""
    loops = [subprocess.Popen([sys.executable, "-c", BUSY_LOOP], stdout=subprocess.DEVNULL)
             for _ in range(os.cpu_count() or 2)]
    try:
        yield
    finally:
        for loop in loops:
            loop.kill()
            loop.wait(10)


def capture_time(s):
    path = s.path("Data", "Test.img")
    return os.path.getmtime(path) if os.path.exists(path) else None


def typing_right_after_f12(s, which):
    s.run_tool(PROBE, "put-user")
    clipboard = user_clipboard(s)
    with busy_cores():
        for n in range(SNAPSHOTS):
            before = editor_text(s, which)
            captured = capture_time(s)
            s.x11("xdotool", "key", "--clearmodifiers", "ctrl+Home")
            s.x11("xdotool", "key", "F12")
            s.x11("xdotool", "type", "--delay", "50", WORD)
            expected = WORD + before
            # Each snapshot holds new text, so the capture file is written anew each time.
            wait_for(lambda: capture_time(s) != captured, 60, what="snapshot %d" % n)
            wait_for_snapshot_end(s, 60)
            wait_for(lambda: editor_text(s, which) == expected, 60,
                     what="snapshot %d: the word at the start, not %r" % (n, editor_text(s, which)))
            time.sleep(0.5)  # a stray key of the snapshot would show by now
            assert editor_text(s, which) == expected, (n, editor_text(s, which))
            assert user_clipboard(s) == clipboard, (n, user_clipboard(s), clipboard)


def wordpad_under_load(build):
    with WineSession(build, "busy-wordpad") as s:
        start_backed_up(s)
        open_wordpad(s, TEXT)
        typing_right_after_f12(s, "wordpad")


def notepad_under_load(build):
    with WineSession(build, "busy-notepad") as s:
        start_backed_up(s)
        open_notepad(s, TEXT)
        typing_right_after_f12(s, "notepad")


if __name__ == "__main__":
    main_for_tests([wordpad_under_load, notepad_under_load])
