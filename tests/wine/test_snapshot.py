#!/usr/bin/env python3
"""The primary snapshot of the real program, with Wine's notepad and wordpad as the editors
and xdotool as the user: the snap function key (F12 by default) and an auto-snap store the
editor's text with the caret marker, the list shows it, and the document, the user's
clipboard and the user's typing come through unchanged."""
import os
import re
import struct
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import PROBE, WORDPAD, editor_text, open_notepad, user_clipboard
from shell_session import (data, focus_window, plain_text_of, read_rows, snap_with_f12,
                           start_backed_up, wait_for_snapshot_end)


def function_key_snapshots_notepad_and_leaves_it_as_it_was(build):
    with WineSession(build, "snap-notepad") as s:
        start_backed_up(s)
        text = "Dear diary,\r\ntoday the snapshot came."
        open_notepad(s, text, 6)
        s.run_tool(PROBE, "put-user")
        users = user_clipboard(s)
        assert all(not v.endswith("=-") for v in users), users

        snap_with_f12(s, "Clip0.img")
        assert plain_text_of(data(s, "Clip0.img")) == "Dear d(!)iary,\r\ntoday the snapshot came."
        tmb = data(s, "Clip0.tmb")
        body, description = tmb[:-50], tmb[-50:].decode("latin-1")
        assert body == b"Dear d(!)iary,\r\ntoday the snapshot came.", tmb
        assert re.match(r"^\d\d:\d\d - note\.txt - notepad +$", description), description
        # The row shows the caption as the window has it; trailing spaces included.
        row = description.replace("note.txt - notepad", "note.txt - Notepad")
        assert read_rows(s)[0] == row, read_rows(s)
        assert editor_text(s) == text, repr(editor_text(s))
        assert user_clipboard(s) == users, (user_clipboard(s), users)

        # The same document again repeats the newest snapshot: nothing is stored.
        snap_with_f12(s, None)
        time.sleep(1)
        assert data(s, "Clip1.img") is None
        assert editor_text(s) == text, repr(editor_text(s))
        assert user_clipboard(s) == users, (user_clipboard(s), users)


def typing_during_the_snapshot_lands_once_after_it(build):
    with WineSession(build, "snap-typing") as s:
        start_backed_up(s)
        text = "abcdef"
        open_notepad(s, text, 3)
        s.x11("xdotool", "key", "F12")
        # Typing that spans the next tick's snapshot: keys during the lock are held back.
        s.x11("xdotool", "type", "--delay", "150", "xyzxyz")
        wait_for(lambda: data(s, "Clip0.img") is not None, 10, what="the snapshot")
        wait_for(lambda: editor_text(s) == "abcxyzxyzdef", 10, what="the typing, once")
        time.sleep(1)
        assert editor_text(s) == "abcxyzxyzdef", repr(editor_text(s))


def steady_typing_through_snapshots_loses_and_doubles_nothing(build):
    # The user's keys and the snapshot's own interleave in the hook: each snapshot here is
    # typed through from the key on, at a typist's pace.
    with WineSession(build, "snap-steady") as s:
        start_backed_up(s)
        text = "Notes:"
        open_notepad(s, text, len(text))
        def captured():
            path = s.path("Data", "Test.img")
            return os.path.getmtime(path) if os.path.exists(path) else 0

        for n, words in enumerate([" apples and pears are ripe", " the garden wants rain",
                                   " a quiet evening", " tomorrow we plant trees"]):
            before = captured()
            s.x11("xdotool", "key", "F12")
            s.x11("xdotool", "type", "--delay", "120", words, timeout=60)
            text += words
            # A snapshot waits for the keys held down to be let go, so on a slow machine it may
            # copy the text only once the words are typed: the next one then repeats it and is
            # not stored. What counts is that each ran, and the typing.
            wait_for(lambda: captured() != before, 10, what="snapshot %d" % n)
            wait_for_snapshot_end(s)
            wait_for(lambda: editor_text(s) == text, 10, what="the typing, exactly once")
        assert data(s, "Clip0.img") is not None


def auto_snap_snapshots_notepad_every_interval(build):
    # SnapInterval 1: one auto-snap 30 seconds after notepad came to the front.
    settings = struct.pack("<5h", 1, 12, 1, 0, 2)
    with WineSession(build, "snap-auto") as s:
        start_backed_up(s, settings)
        text = "written without pressing anything"
        open_notepad(s, text, 7)
        came = time.time()
        wait_for(lambda: data(s, "Clip0.img") is not None, 45, step=0.5, what="the auto-snap")
        print("auto-snap %.1f s after notepad came to the front" % (time.time() - came))
        time.sleep(1.5)
        tmb = data(s, "Clip0.tmb")
        assert tmb[:-50] == b"written(!) without pressing anything", tmb
        assert re.match(r"^\d\d:\d\d -  notepad +$", tmb[-50:].decode("latin-1")), tmb[-50:]
        assert editor_text(s) == text, repr(editor_text(s))


def function_key_snapshots_wordpad_with_select_all(build):
    with WineSession(build, "snap-wordpad") as s:
        start_backed_up(s)
        s.start(WORDPAD)
        focus_window(s, "Wine Wordpad")
        s.x11("xdotool", "type", "--delay", "30", "hello wordpad")
        wait_for(lambda: editor_text(s, "wordpad") == "hello wordpad", 20, what="wordpad's text")
        s.x11("xdotool", "key", "--delay", "20", "Left", "Left", "Left")
        wait_for(lambda: data(s, "Clip.sav") is not None, 5, what="a backup")
        before = editor_text(s, "wordpad")
        snap_with_f12(s, "Clip0.img")
        body = data(s, "Clip0.tmb")[:-50]
        assert body == b"hello word(!)pad", body
        description = data(s, "Clip0.tmb")[-50:].decode("latin-1")
        assert " - wine wordpad" in description, description
        assert editor_text(s, "wordpad") == before, repr(editor_text(s, "wordpad"))


if __name__ == "__main__":
    main_for_tests([
        function_key_snapshots_notepad_and_leaves_it_as_it_was,
        typing_during_the_snapshot_lands_once_after_it,
        steady_typing_through_snapshots_loses_and_doubles_nothing,
        auto_snap_snapshots_notepad_every_interval,
        function_key_snapshots_wordpad_with_select_all,
    ])
