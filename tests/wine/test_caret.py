#!/usr/bin/env python3
"""A snapshot leaves the editor's caret where it was, so the user's next key lands where it
would have without the snapshot: at the document's start, in the middle, at the end and over a
selected word. Wine's wordpad keeps the whole document selected after the snapshot's undo, and
the arrow keys that settle the caret cannot move it back at the start and collapse a selection:
the program puts the control's selection back, and puts the marker at the caret."""
import os
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import (editor_text, open_notepad, open_wordpad, selection,
                            snapshot_keeps_the_caret)
from shell_session import data, focus_window, snap_with_f12, start_backed_up

TEXT = "hello wordpad\r\nsecond line"


def open_wordpad_at(s, keys_to_caret):
    """Wordpad with TEXT typed in, the caret moved by the keys after Ctrl+Home."""
    open_wordpad(s, TEXT)
    s.x11("xdotool", "key", "--clearmodifiers", "ctrl+Home")
    if keys_to_caret:  # xdotool refuses a key command without keys
        s.x11("xdotool", "key", "--delay", "20", *keys_to_caret)


def type_z_and_expect(s, which, expected):
    s.x11("xdotool", "type", "Z")
    wait_for(lambda: editor_text(s, which) == expected, 10, what="the typed Z")
    time.sleep(0.5)
    assert editor_text(s, which) == expected, repr(editor_text(s, which))


# Where the caret stands before F12, as (what, caret, selected characters after it): at the
# document's start the snapshot's Left cannot move it, and a selection collapses under it.
CARETS = [
    ("at the start", 0, 0),
    ("in the middle", 3, 0),
    ("at the end", len(TEXT), 0),
    ("a word selected", 6, 7),
]


def retype(s, text):
    """Replaces the whole text of the focused editor with `text`."""
    s.x11("xdotool", "key", "--clearmodifiers", "ctrl+a")
    for n, line in enumerate(text.split("\r\n")):
        if n:
            s.x11("xdotool", "key", "Return")
        s.x11("xdotool", "type", "--delay", "30", line)


def each_caret(s, which):
    for what, caret, word in CARETS:
        print("caret %s" % what)
        snapshot_keeps_the_caret(s, TEXT, lambda: editor_text(s, which),
                                 lambda: selection(s, which), caret, word,
                                 lambda: retype(s, TEXT))


def wordpad_caret_comes_back_after_a_snapshot(build):
    with WineSession(build, "caret-wordpad") as s:
        start_backed_up(s)
        open_wordpad_at(s, [])
        each_caret(s, "wordpad")


def notepad_caret_stays_after_a_snapshot(build):
    with WineSession(build, "caret-notepad") as s:
        start_backed_up(s)
        open_notepad(s, TEXT)
        each_caret(s, "notepad")


def a_field_seen_only_by_its_caret_keeps_the_caret_at_the_start(build):
    # An edit field under a class of its own: nobody outside asks it for its selection, only
    # the system's caret shows where it types. The snapshot's Left cannot move a caret at the
    # start; Right could, and Left takes it back.
    caption = "Comment - Write Email"  # watched through the default preset "Write Email"
    text = "hello world"
    with WineSession(build, "caret-own-field") as s:
        start_backed_up(s)
        field = []

        def open_field():
            field.append(s.start(os.path.join(s.build, "text_field.exe"), caption, text, "0",
                                 "own-class"))
            focus_window(s, caption)
            wait_for(lambda: editor_text(s, caption) == text, 20, what="the field")

        def reopen_field():
            # A fresh field each time: Wine's edit field would undo retyped text together
            # with the next snapshot's paste.
            field[-1].kill()
            field[-1].wait(20)
            wait_for(lambda: editor_text(s, caption) is None, 10, what="the field closed")
            open_field()

        open_field()
        for what, caret in (("at the start", 0), ("in the middle", 5), ("at the end", 11)):
            print("caret %s" % what)
            snapshot_keeps_the_caret(s, text, lambda: editor_text(s, caption),
                                     lambda: selection(s, caption), caret, 0, reopen_field)


def two_wordpad_snapshots_in_a_row_keep_the_caret(build):
    # The caret in the second line this time, past the paragraph break.
    with WineSession(build, "caret-wordpad-twice") as s:
        start_backed_up(s)
        open_wordpad_at(s, ["Down"] + ["Right"] * 4)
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
        a_field_seen_only_by_its_caret_keeps_the_caret_at_the_start,
    ])
