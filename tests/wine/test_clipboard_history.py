#!/usr/bin/env python3
"""What a clipboard history sees of the real program beside notepad: a user's copy counts once,
and of ten F12 snapshots nothing unflagged but the editor's own copies of the document, which
the program flags as soon as it reads them; the user's clipboard comes back byte for byte and
still pastes."""
import re
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import (ClipboardListener, clipboard_formats, editor_text, open_notepad,
                            open_wordpad)
from shell_session import (data, notice, read_image_file, snap_with_f12, start_backed_up,
                           wait_for_snapshot_end)

ALL_FLAGS = ["exclude", "ignore", "no-history", "no-cloud"]
SNAPSHOTS = 10


def quiet_updates(listener, seconds=1.5):
    """The listener's updates once none has come for `seconds`."""
    seen = -1
    while len(listener.updates()) != seen:
        seen = len(listener.updates())
        time.sleep(seconds)
    return listener.updates()


def a_user_copy_counts_once_and_snapshots_show_only_the_editors_copies(build):
    with WineSession(build, "history") as s:
        start_backed_up(s)
        first_line = "copied words"
        text = first_line + "\r\nDear diary,\r\ntoday the snapshot came."
        open_notepad(s, text, 0)
        listener = ClipboardListener(s, text=True)

        # The user copies the first line and goes to the end of the document.
        s.x11("xdotool", "key", "--clearmodifiers", "shift+End", "ctrl+c", "ctrl+End")
        wait_for(lambda: data(s, "Clip.sav") and first_line.encode("utf-16-le")
                 in data(s, "Clip.sav"), 10, what="the user's copy backed up")
        copy = quiet_updates(listener)
        unflagged = [u for u in copy if not u.flagged]
        print("the user's copy: %d updates, %d unflagged" % (len(copy), len(unflagged)))
        assert [u.text for u in unflagged] == [first_line], copy
        assert all(u.flagged == ALL_FLAGS for u in copy if u.flagged), copy
        users = clipboard_formats(s)
        backup = read_image_file(data(s, "Clip.sav"))
        assert not [r for r in backup if r[1] in ("ExcludeClipboardContentFromMonitorProcessing",
                                                  "CanIncludeInClipboardHistory")], backup

        for n in range(SNAPSHOTS):
            snap_with_f12(s, "Clip0.img" if n == 0 else None)
            assert editor_text(s) == text, (n, editor_text(s))
        snaps = quiet_updates(listener)[len(copy):]
        document = text + "(!)"
        editors = [u for u in snaps if u.text == document]
        own = [u for u in snaps if u.text != document]
        late = [u for u in editors if not u.flagged]
        print("%d snapshots: %d updates, %d of them the editor's copy, %d of those unflagged"
              % (SNAPSHOTS, len(snaps), len(editors), len(late)))
        lags = [after.ms - u.ms for u, after in zip(snaps, snaps[1:]) if u in late]
        if lags:
            print("flagged %.0f to %.0f ms after the editor's change" % (min(lags), max(lags)))
        assert len(snaps) >= 3 * SNAPSHOTS, snaps
        assert [u for u in own if u.flagged != ALL_FLAGS] == [], own
        assert {u.text for u in own} == {"(!)", first_line}, own
        assert len(editors) >= SNAPSHOTS, editors

        assert editor_text(s) == text, repr(editor_text(s))
        assert clipboard_formats(s) == users, (clipboard_formats(s), users)
        s.x11("xdotool", "key", "--clearmodifiers", "ctrl+v")
        wait_for(lambda: editor_text(s) == text + first_line, 10, what="the user's copy pasted")


def a_slow_history_holding_the_clipboard_costs_no_snapshot(build):
    """A history tool that keeps the clipboard open 800 ms on each update, longer than the
    sound's pause, would make the editor's paste of the marker fail, were it sent while the
    tool still reads: each snapshot is stored with its marker all the same."""
    with WineSession(build, "slow-history") as s:
        start_backed_up(s)
        text = "Dear diary,\r\nthe history tool is slow today."
        open_notepad(s, text, 11)
        ClipboardListener(s, text=True, hold_ms=800)
        s.x11("xdotool", "key", "--clearmodifiers", "shift+Home", "ctrl+c", "End")
        wait_for(lambda: data(s, "Clip.sav") and "Dear diary,".encode("utf-16-le")
                 in data(s, "Clip.sav"), 10, what="the user's copy backed up")
        users = clipboard_formats(s)
        for n in range(3):
            snap_with_f12(s, "Clip%d.img" % n)
            assert editor_text(s) == text, (n, editor_text(s))
            preview = data(s, "Clip%d.tmb" % n)
            assert b"(!)" in preview, (n, preview)
            s.x11("xdotool", "type", "x")
            text = text[:11] + "x" + text[11:]
            wait_for(lambda: editor_text(s) == text, 10, what="the typed x")
        assert clipboard_formats(s) == users, (clipboard_formats(s), users)
        # The opens the tool refused are in the failure log, each run of them once.
        log = data(s, "Snapkin.log").decode("ascii")
        lines = [line for line in log.split("\r\n") if "OpenClipboard error 5" in line]
        assert 0 < len(lines) < 20, log
        assert re.match(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\dZ OpenClipboard error 5$", lines[0]), log


# Wordpad's copy also offers its OLE data object, which lives in wordpad: the program's backup
# leaves out every OLE and object format.
OLE_FORMATS = ("Ole Private Data", "Wine Marshalled DataObject", "DataObject")


def kept_formats(formats):
    return {name: value for name, value in formats.items() if name not in OLE_FORMATS}


def steps_a_history_opens_the_clipboard_for(build, which):
    """A history tool may open the clipboard after the program saw it free, right as the editor
    pastes or copies: the step fails without a word. The program sees the editor handled it,
    sends it again and stores the snapshot with one marker. A tool that does so at every paste
    costs that snapshot, and the user is told; the document and the clipboard stay as they
    were."""
    with WineSession(build, "grab-" + which) as s:
        start_backed_up(s)
        text = "Dear diary,\r\nthe history tool reads as I paste."
        if which == "notepad":
            open_notepad(s, text, 11)
        else:
            open_wordpad(s, text)
        # The user copies the line the caret is on.
        line = "Dear diary," if which == "notepad" else "the history tool"
        s.x11("xdotool", "key", "--clearmodifiers", "shift+Home", "ctrl+c", "End")
        wait_for(lambda: data(s, "Clip.sav") and line.encode("utf-16-le")
                 in data(s, "Clip.sav"), 10, what="the user's copy backed up")
        users = kept_formats(clipboard_formats(s))

        for slot, letter in enumerate("VC"):
            once = ClipboardListener(s, grab=(letter, 1, 600))
            snap_with_f12(s, "Clip%d.img" % slot)
            assert "grabbed 1" in once.output(), (letter, once.output())
            assert editor_text(s, which) == text, (letter, editor_text(s, which))
            preview = data(s, "Clip%d.tmb" % slot)
            assert preview.count(b"(!)") == 1, (letter, preview)
            assert notice(s) == "", (letter, notice(s))
            assert kept_formats(clipboard_formats(s)) == users, (letter, clipboard_formats(s))
            # The next snapshot must differ from this one to be stored.
            s.x11("xdotool", "type", "x")
            text = text + "x" if which == "wordpad" else text[:11] + "x" + text[11:]
            wait_for(lambda: editor_text(s, which) == text, 10, what="the typed x")

        always = ClipboardListener(s, grab=("V", 99, 300))
        s.x11("xdotool", "key", "F12")
        told = wait_for(lambda: "could not be taken" in notice(s) and notice(s), 30,
                        what="the notice of a snapshot not taken")
        print("told: %s" % told)
        wait_for_snapshot_end(s)
        assert always.output().count("grabbed") == 3, always.output()
        assert data(s, "Clip2.img") is None
        assert editor_text(s, which) == text, editor_text(s, which)
        assert kept_formats(clipboard_formats(s)) == users, clipboard_formats(s)


def a_history_opening_the_clipboard_as_notepad_pastes_or_copies_costs_no_snapshot(build):
    steps_a_history_opens_the_clipboard_for(build, "notepad")


def a_history_opening_the_clipboard_as_wordpad_pastes_or_copies_costs_no_snapshot(build):
    steps_a_history_opens_the_clipboard_for(build, "wordpad")


if __name__ == "__main__":
    main_for_tests([a_user_copy_counts_once_and_snapshots_show_only_the_editors_copies,
                    a_slow_history_holding_the_clipboard_costs_no_snapshot,
                    a_history_opening_the_clipboard_as_notepad_pastes_or_copies_costs_no_snapshot,
                    a_history_opening_the_clipboard_as_wordpad_pastes_or_copies_costs_no_snapshot])
