#!/usr/bin/env python3
"""SciTE, a Scintilla editor, runs under Wine: it opens a file under the caption "NAME - Sc1",
its editor is a Scintilla control with the keyboard focus, typed keys land in it and its text
can be read from outside. A snapshot leaves its caret or selection as it was, with UTF-8 text,
so the user's next key lands where it would have without the snapshot."""
from harness import WineSession, main_for_tests, wait_for
from other_programs import (open_scite, scite_editor, scite_selection, scite_text,
                            snapshot_keeps_the_caret)
from shell_session import start_backed_up


def scite_opens_a_file_and_its_editor_takes_typed_keys(build):
    with WineSession(build, "scite") as s:
        caption = open_scite(s, "first line\r\nsecond", "s.txt")
        assert caption == "s.txt - Sc1", caption
        editor = scite_editor(s, "s.txt")
        print("focused control: id %d, class %s" % (editor.id, editor.cls))
        assert editor.cls == "Scintilla", editor
        s.x11("xdotool", "key", "--clearmodifiers", "ctrl+End")
        s.x11("xdotool", "type", "--delay", "30", " words")
        wait_for(lambda: scite_text(s, "s.txt") == "first line\r\nsecond words", 10,
                 what="the typed word: %r" % scite_text(s, "s.txt"))


# UTF-8 text, whose characters Scintilla counts in bytes; (what, caret, selected characters
# after it, whether the caret is at the selection's start), as in test_caret.
TEXT = "h\u00e9llo w\u00f6rld\r\nsecond line"
CARETS = [
    ("at the start", 0, 0, False),
    ("in the middle", 3, 0, False),
    ("at the end", len(TEXT), 0, False),
    ("a word selected", 6, 5, False),
    ("a word selected backwards", 6, 5, True),
]


def scite_caret_comes_back_after_a_snapshot(build):
    with WineSession(build, "scite-caret") as s:
        start_backed_up(s, presets=[("Sc1", 1)])  # the function key snaps watched windows
        open_scite(s, TEXT, "s.txt")
        # Wine puts SciTE in front only once it is clicked: the keyboard focus alone left the
        # window the program started in front, where F12 snaps nothing.
        s.x11("xdotool", "click", "1")
        for what, caret, word, backwards in CARETS:
            print("caret %s" % what)
            snapshot_keeps_the_caret(
                s, TEXT, lambda: scite_text(s, "s.txt"), lambda: scite_selection(s, "s.txt"),
                caret, word, lambda: s.x11("xdotool", "key", "--clearmodifiers", "ctrl+z"),
                backwards)


if __name__ == "__main__":
    main_for_tests([
        scite_opens_a_file_and_its_editor_takes_typed_keys,
        scite_caret_comes_back_after_a_snapshot,
    ], needs=["scite"])
