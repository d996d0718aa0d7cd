#!/usr/bin/env python3
"""SciTE, the Scintilla editor later tests snapshot, runs under Wine as they need it: it opens
a file under the caption "NAME - Sc1", its editor is a Scintilla control with the keyboard
focus, typed keys land in it and its text can be read from outside."""
from harness import WineSession, main_for_tests, wait_for
from other_programs import open_scite, scite_editor, scite_text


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


if __name__ == "__main__":
    main_for_tests([scite_opens_a_file_and_its_editor_takes_typed_keys], needs=["scite"])
