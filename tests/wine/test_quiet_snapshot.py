#!/usr/bin/env python3
"""Quiet snapshots of the real program: with the setting on, notepad is snapshotted from its
edit box's text and caret alone. A clipboard listener sees no update, notepad's text never shows
the marker, keys typed meanwhile land as they are typed, and the slot is the one the key method
stores for the same document and caret. Wordpad, a rich edit box in rich-text mode, still gets
the key method."""
import re
import struct
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import (PROBE, WORDPAD, ClipboardListener, NotepadWatch, editor_text,
                            open_notepad, selection, updates_after)
from shell_session import (click_option_box, close_options, data, focus_window,
                           options_from_tray, plain_text_of, read_image_file, snap_with_f12,
                           start_backed_up)

QUIET_BOX = 1001  # the check box's control id


def settings(interval=2, quiet=1):
    """Snapkin.ini: the interval, F12, Ctrl for plus/minus, sound off, reserved; and the quiet
    setting in bytes 10 and 11."""
    return struct.pack("<6h", interval, 12, 1, 0, 2, quiet)


def function_key_in_notepad_leaves_the_keyboard_clipboard_and_document_alone(build):
    with WineSession(build, "quiet-notepad") as s:
        start_backed_up(s, settings())
        text = "Dear diary,\r\ntoday the snapshot came."
        open_notepad(s, text, 6)
        listener = ClipboardListener(s, text=True)
        watch = NotepadWatch(s)
        before = len(updates_after(listener, 0))
        pressed = time.time()
        s.x11("xdotool", "key", "F12")
        # Typed on through the next tick's snapshot, at a typist's pace.
        typed = "abcdefghijklmnopqrstuvwx"
        s.x11("xdotool", "type", "--delay", "80", typed, timeout=30)
        wait_for(lambda: data(s, "Clip0.img") and data(s, "Clip0.tmb"), 10, what="slot 0")
        after = text[:6] + typed + text[6:]
        wait_for(lambda: editor_text(s) == after, 10, what="the typing, once")

        assert updates_after(listener, before) == [], listener.updates()
        seen = watch.seen(pressed)
        assert not [t for _, t in seen if "(!)" in t], seen
        # Each key showed soon after the one before: none was held back.
        times = [t for t, _ in seen]
        gaps = [b - a for a, b in zip(times, times[1:])]
        print("%d texts seen, the longest gap between typed keys %.0f ms"
              % (len(seen), 1000 * max(gaps)))
        assert max(gaps) < 0.4, gaps

        # The snapshot caught the typing somewhere: the marker after the keys typed by then.
        snapped = plain_text_of(data(s, "Clip0.img"))
        match = re.fullmatch(re.escape(text[:6]) + "([a-x]*)" + re.escape("(!)" + text[6:]),
                             snapped)
        assert match and typed.startswith(match.group(1)), snapped
        tmb = data(s, "Clip0.tmb")
        assert tmb[:-50] == snapped.encode("latin-1"), tmb
        assert re.match(r"^\d\d:\d\d - note\.txt - notepad +$", tmb[-50:].decode("latin-1")), tmb


def the_quiet_slot_is_the_one_the_key_method_stores(build):
    with WineSession(build, "quiet-same") as s:
        start_backed_up(s, settings(quiet=0)[:10])  # a first run's ten bytes: off
        text = "Same text,\r\nthe same caret, the same words."
        open_notepad(s, text, 11)
        snap_with_f12(s, "Clip0.img")
        keyed_image, keyed_tmb = data(s, "Clip0.img"), data(s, "Clip0.tmb")
        assert plain_text_of(keyed_image) == "Same text,\r\n(!)the same caret, the same words.", \
            plain_text_of(keyed_image)

        # The box in the options dialog switches the quiet method on, saved at once.
        options_from_tray(s)
        assert not click_option_box(s, QUIET_BOX, "Quiet snapshots")  # off at first
        wait_for(lambda: len(s.read("Snapkin.ini")) == 16, 10, what="the setting saved")
        assert s.read("Snapkin.ini")[10:12] == b"\x01\x00", s.read("Snapkin.ini")
        close_options(s)

        focus_window(s, "note.txt - Notepad")
        listener = ClipboardListener(s)
        before = len(updates_after(listener, 0))
        snap_with_f12(s, None)
        assert updates_after(listener, before) == [], listener.updates()
        quiet_image, quiet_tmb = data(s, "Test.img"), data(s, "Test.tmb")
        print("formats stored: %s" % [(r[0], len(r[2])) for r in read_image_file(quiet_image)])
        assert quiet_image == keyed_image, (read_image_file(quiet_image),
                                            read_image_file(keyed_image))
        assert quiet_tmb[:-50] == keyed_tmb[:-50], (quiet_tmb, keyed_tmb)
        # So it repeats the newest slot, and is not stored again.
        assert data(s, "Clip1.img") is None


def editor_state(s):
    """notepad's modified flag, whether it has an edit to undo, and its first line shown."""
    code, out = s.run_tool(PROBE, "state", "notepad")
    assert code == 0, out
    return dict(line.rstrip("\r").split("=", 1) for line in out.splitlines() if "=" in line)


def an_auto_snap_is_quiet_too(build):
    with WineSession(build, "quiet-auto") as s:
        start_backed_up(s, settings(interval=1))
        text = "written without pressing anything" + "".join(
            "\r\nline %d of a long page" % n for n in range(80))
        open_notepad(s, text, 7)
        # Scrolled down a page or two: the caret and the view stay where the user left them.
        s.x11("xdotool", "key", "--delay", "20", "Next", "Next", "Up")
        caret = selection(s, "notepad")
        state = editor_state(s)
        assert state["first-line"] != "0" and state["can-undo"] == "0", state
        listener = ClipboardListener(s)
        before = len(updates_after(listener, 0))
        watch = NotepadWatch(s)
        came = time.time()
        wait_for(lambda: data(s, "Clip0.tmb") is not None, 45, step=0.5, what="the auto-snap")
        print("auto-snap %.1f s after notepad came to the front" % (time.time() - came))
        assert caret[0] == caret[1], caret
        marked = text[:caret[0]] + "(!)" + text[caret[0]:]
        assert plain_text_of(data(s, "Clip0.img")) == marked
        tmb = data(s, "Clip0.tmb")
        assert b"(!)" in tmb[:-50] and tmb[:-50] in marked.encode("latin-1"), tmb
        assert re.match(r"^\d\d:\d\d -  notepad +$", tmb[-50:].decode("latin-1")), tmb[-50:]
        assert selection(s, "notepad") == caret and editor_state(s) == state, editor_state(s)
        assert updates_after(listener, before) == [], listener.updates()
        # The text the watcher saw first, and no change since.
        assert [t for _, t in watch.seen(0)] == [text], watch.seen(0)


def wordpad_still_gets_the_key_method(build):
    with WineSession(build, "quiet-wordpad") as s:
        start_backed_up(s, settings())
        s.start(WORDPAD)
        focus_window(s, "Wine Wordpad")
        s.x11("xdotool", "type", "--delay", "30", "hello wordpad")
        wait_for(lambda: editor_text(s, "wordpad") == "hello wordpad", 20, what="wordpad's text")
        s.x11("xdotool", "key", "--delay", "20", "Left", "Left", "Left")
        listener = ClipboardListener(s)
        before = len(updates_after(listener, 0))
        snap_with_f12(s, "Clip0.img")
        assert data(s, "Clip0.tmb")[:-50] == b"hello word(!)pad", data(s, "Clip0.tmb")
        # The marker, the editor's copy and the user's clipboard given back at least.
        assert len(updates_after(listener, before)) >= 3, listener.updates()
        assert editor_text(s, "wordpad") == "hello wordpad", editor_text(s, "wordpad")


if __name__ == "__main__":
    main_for_tests([
        function_key_in_notepad_leaves_the_keyboard_clipboard_and_document_alone,
        the_quiet_slot_is_the_one_the_key_method_stores,
        an_auto_snap_is_quiet_too,
        wordpad_still_gets_the_key_method,
    ])
