#!/usr/bin/env python3
"""A snapshot leaves the editor's caret where it was: Wine's wordpad keeps the whole document
selected after the snapshot's undo, so the program puts the rich edit box's selection back,
and the user's next key lands at the old caret instead of replacing the document. Notepad
keeps its caret by its own keys, and still does."""
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import WORDPAD, editor_text, open_notepad, selection
from shell_session import data, focus_window, snap_with_f12, start_backed_up

TEXT = "hello wordpad\r\nsecond line"


def open_wordpad(s, keys_to_caret):
    """Wordpad with TEXT typed in, the caret moved by the keys after Ctrl+Home."""
    s.start(WORDPAD)
    focus_window(s, "Wine Wordpad")
    s.x11("xdotool", "type", "--delay", "30", "hello wordpad")
    s.x11("xdotool", "key", "Return")
    s.x11("xdotool", "type", "--delay", "30", "second line")
    wait_for(lambda: editor_text(s, "wordpad") == TEXT, 20, what="wordpad's text")
    s.x11("xdotool", "key", "--clearmodifiers", "ctrl+Home")
    s.x11("xdotool", "key", "--delay", "20", *keys_to_caret)


def type_z_and_expect(s, which, expected):
    s.x11("xdotool", "type", "Z")
    wait_for(lambda: editor_text(s, which) == expected, 10, what="the typed Z")
    time.sleep(0.5)
    assert editor_text(s, which) == expected, repr(editor_text(s, which))


def wordpad_caret_comes_back_after_a_snapshot(build):
    with WineSession(build, "caret-wordpad") as s:
        start_backed_up(s)
        open_wordpad(s, ["Right"] * 3)
        before = selection(s, "wordpad")
        assert before == (3, 3), before
        snap_with_f12(s, "Clip0.img")
        assert data(s, "Clip0.tmb")[:13] == b"hel(!)lo word", data(s, "Clip0.tmb")
        assert editor_text(s, "wordpad") == TEXT, repr(editor_text(s, "wordpad"))
        assert selection(s, "wordpad") == before, selection(s, "wordpad")
        type_z_and_expect(s, "wordpad", "helZlo wordpad\r\nsecond line")


def notepad_caret_stays_after_a_snapshot(build):
    with WineSession(build, "caret-notepad") as s:
        start_backed_up(s)
        open_notepad(s, TEXT, 3)
        snap_with_f12(s, "Clip0.img")
        assert editor_text(s) == TEXT, repr(editor_text(s))
        assert selection(s, "notepad") == (3, 3), selection(s, "notepad")
        type_z_and_expect(s, "notepad", "helZlo wordpad\r\nsecond line")


def two_wordpad_snapshots_in_a_row_keep_the_caret(build):
    # The caret in the second line this time, past the paragraph break.
    with WineSession(build, "caret-wordpad-twice") as s:
        start_backed_up(s)
        open_wordpad(s, ["Down"] + ["Right"] * 4)
        before = selection(s, "wordpad")
        snap_with_f12(s, "Clip0.img")
        snap_with_f12(s, None)  # the same text: a duplicate, stored once
        assert data(s, "Clip1.img") is None
        assert editor_text(s, "wordpad") == TEXT, repr(editor_text(s, "wordpad"))
        assert selection(s, "wordpad") == before, (selection(s, "wordpad"), before)
        type_z_and_expect(s, "wordpad", "hello wordpad\r\nsecoZnd line")


if __name__ == "__main__":
    main_for_tests([
        wordpad_caret_comes_back_after_a_snapshot,
        notepad_caret_stays_after_a_snapshot,
        two_wordpad_snapshots_in_a_row_keep_the_caret,
    ])
