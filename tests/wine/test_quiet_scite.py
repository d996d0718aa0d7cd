#!/usr/bin/env python3
"""Quiet snapshots of a Scintilla editor: with the setting on, SciTE's UTF-8 text is snapshotted
from its messages, the marker where its caret stands (its positions are bytes), while a
clipboard listener sees no update and the document keeps its text and caret."""
import re
import struct

from harness import WineSession, main_for_tests
from other_programs import (ClipboardListener, caret_keys, open_scite, scite_selection,
                            scite_text, updates_after)
from shell_session import data, read_image_file, snap_with_f12, start_backed_up

TEXT = "h\u00e9llo w\u00f6rld, \u00e0 bient\u00f4t\r\nsecond line"
QUIET_ON = struct.pack("<6h", 2, 12, 1, 0, 2, 1)


def unicode_text_of(blob):
    for fmt, _, body in read_image_file(blob):
        if fmt == 13:
            return body.decode("utf-16-le").split("\0", 1)[0]
    return None


def function_key_in_scite_reads_it_without_keys_or_the_clipboard(build):
    with WineSession(build, "quiet-scite") as s:
        start_backed_up(s, QUIET_ON, presets=[("Sc1", 1)])
        open_scite(s, TEXT, "s.txt")
        s.x11("xdotool", "click", "1")  # SciTE in front, as in test_scite
        listener = ClipboardListener(s)
        # (what, caret, selected characters after it, backwards)
        cases = [("in the middle, after two-byte characters", 9, 0, False),
                 ("at the end of the first line", 24, 0, False),
                 ("a word selected backwards", 6, 5, True),
                 ("on the second line", len(TEXT) - 4, 0, False)]
        for slot, (what, caret, word, backwards) in enumerate(cases):
            print("caret %s" % what)
            s.x11("xdotool", "key", "--clearmodifiers", "ctrl+Home")
            keys = caret_keys(TEXT, caret, word, backwards)
            if keys:
                s.x11("xdotool", "key", "--delay", "10", *keys)
            before_selection = scite_selection(s, "s.txt")
            before = len(updates_after(listener, 0))
            snap_with_f12(s, "Clip%d.img" % slot)
            stored = unicode_text_of(data(s, "Clip%d.img" % slot))
            assert stored == TEXT[:caret] + "(!)" + TEXT[caret:], (what, stored)
            tmb = data(s, "Clip%d.tmb" % slot)
            assert re.match(r"^\d\d:\d\d - s\.txt - sc1 +$", tmb[-50:].decode("latin-1")), tmb
            assert updates_after(listener, before) == [], (what, listener.updates())
            assert scite_text(s, "s.txt") == TEXT, (what, scite_text(s, "s.txt"))
            assert scite_selection(s, "s.txt") == before_selection, what


if __name__ == "__main__":
    main_for_tests([function_key_in_scite_reads_it_without_keys_or_the_clipboard],
                   needs=["scite"])
