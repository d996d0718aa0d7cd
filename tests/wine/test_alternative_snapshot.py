#!/usr/bin/env python3
"""The alternative snapshot of the real program, for simple text boxes: Ctrl or Alt with the
snap function key (F12 by default) selects a block of lines around the caret with cursor keys,
copies it without pasting a marker, stores it, and leaves the caret at the end of the block,
the text unchanged and the user's clipboard as it was."""
import os
import re
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import PROBE, editor_text, open_notepad, selection, user_clipboard
from shell_session import data, focus_window, plain_text_of, snaps_chosen, start_backed_up

FIELD = "text_field.exe"
CAPTION = "Comment - Write Email"  # watched through the default preset "Write Email"


def open_field(s, text, at, *extra):
    s.start(os.path.join(s.build, FIELD), CAPTION, text, str(at), *extra)
    focus_window(s, CAPTION)
    wait_for(lambda: editor_text(s, CAPTION) == text, 20, what="the field")


def snap(s, keys, slot_file):
    """Presses the keys and waits until the capture is written and the keyboard is free."""
    before = os.path.getmtime(s.path("Data", "Test.img")) if data(s, "Test.img") else 0
    s.x11("xdotool", "key", keys)
    try:
        wait_for(lambda: data(s, "Test.img") is not None and
                 os.path.getmtime(s.path("Data", "Test.img")) != before, 15, what="the capture")
    except AssertionError:
        raise AssertionError("no capture; snapshots chosen (primary, alternative): %s"
                             % (snaps_chosen(s),))
    if slot_file:
        wait_for(lambda: data(s, slot_file) is not None, 5, what=slot_file)
    time.sleep(1.0)  # the End and Right arrow, the restore


def ctrl_or_alt_with_the_function_key_snapshots_a_single_line_field(build):
    text = "Forty characters typed into a web field."
    assert len(text) == 40
    with WineSession(build, "snap2-field") as s:
        start_backed_up(s)
        open_field(s, text, 20)
        s.run_tool(PROBE, "put-user")
        users = user_clipboard(s)

        snap(s, "ctrl+F12", "Clip0.img")
        tmb = data(s, "Clip0.tmb")
        assert tmb[:-50] == text.encode(), tmb
        description = tmb[-50:].decode("latin-1")
        assert re.match(r"^\d\d:\d\d - comment - write email +$", description), description
        assert plain_text_of(data(s, "Clip0.img")) == text
        assert editor_text(s, CAPTION) == text
        assert selection(s, CAPTION) == (40, 40), selection(s, CAPTION)
        assert user_clipboard(s) == users, (user_clipboard(s), users)

        # Alt works the same; the same text again repeats the newest snapshot.
        s.x11("xdotool", "key", "Home")
        wait_for(lambda: selection(s, CAPTION) == (0, 0), 5, what="the caret at the start")
        snap(s, "alt+F12", None)
        assert data(s, "Clip1.img") is None
        assert selection(s, CAPTION) == (40, 40), selection(s, CAPTION)
        assert editor_text(s, CAPTION) == text
        assert user_clipboard(s) == users, (user_clipboard(s), users)


def a_long_notepad_document_gives_the_block_the_keys_selected(build):
    lines = ["line %03d of the long document" % n for n in range(1, 151)]
    text = "\r\n".join(lines)
    with WineSession(build, "snap2-long") as s:
        start_backed_up(s)
        open_notepad(s, text, 2)
        s.x11("xdotool", "key", "--delay", "5", *(["Down"] * 119))
        wait_for(lambda: selection(s, "notepad")[1] == text.index("line 120") + 2, 10,
                 what="the caret on line 120")
        snap(s, "ctrl+F12", "Clip0.img")
        block = "\r\n".join(lines[19:120])  # Home, Up 100: line 20; Shift+Down 100: line 120
        assert plain_text_of(data(s, "Clip0.img")) == block
        assert data(s, "Clip0.tmb")[:-50] == block[:1000].encode()
        assert editor_text(s) == text, "the document unchanged"
        after = text.index("line 121")
        assert selection(s, "notepad") == (after, after), selection(s, "notepad")


def alt_and_the_function_key_leave_the_editors_menu_closed(build):
    # Alt pressed and released with only a swallowed key between opens a window's menu, which
    # would take the snapshot's keys and the user's next ones.
    with WineSession(build, "snap2-menu") as s:
        start_backed_up(s)
        open_notepad(s, "first line\r\nsecond line", 3)
        snap(s, "alt+F12", "Clip0.img")
        assert data(s, "Clip0.tmb")[:-50] == b"first line\r\nsecond line"
        s.x11("xdotool", "type", "Z")
        wait_for(lambda: editor_text(s) == "first line\r\nsecond lineZ", 5,
                 what="the next key in the text, not in the menu")


def a_field_that_ignores_copying_stores_nothing(build):
    with WineSession(build, "snap2-nocopy") as s:
        start_backed_up(s)
        open_field(s, "this field keeps its words", 4, "no-copy")
        s.run_tool(PROBE, "put-user")
        users = user_clipboard(s)
        snap(s, "ctrl+F12", None)
        assert data(s, "Clip0.img") is None
        assert editor_text(s, CAPTION) == "this field keeps its words"
        assert user_clipboard(s) == users, (user_clipboard(s), users)


def typing_during_the_snapshot_is_typed_into_the_same_field(build):
    with WineSession(build, "snap2-typing") as s:
        start_backed_up(s)
        open_field(s, "abc", 3)
        s.x11("xdotool", "key", "ctrl+F12")
        s.x11("xdotool", "type", "--delay", "120", "xyz")
        wait_for(lambda: data(s, "Clip0.img") is not None, 15, what="the snapshot")
        wait_for(lambda: editor_text(s, CAPTION) == "abcxyz", 10, what="the typing, once")
        time.sleep(1)
        assert editor_text(s, CAPTION) == "abcxyz", editor_text(s, CAPTION)


if __name__ == "__main__":
    main_for_tests([
        ctrl_or_alt_with_the_function_key_snapshots_a_single_line_field,
        a_long_notepad_document_gives_the_block_the_keys_selected,
        alt_and_the_function_key_leave_the_editors_menu_closed,
        a_field_that_ignores_copying_stores_nothing,
        typing_during_the_snapshot_is_typed_into_the_same_field,
    ])
