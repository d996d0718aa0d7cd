#!/usr/bin/env python3
"""Older snapshots of the real program with Wine's notepad: the 31st and later snapshots keep
the oldest ones in Data/Archive, and the Find window finds them by their words, from the
keyboard alone, puts one back on the clipboard and saves its text."""
import os
import struct
import time

from harness import WineSession, main_for_tests, unescape, wait_for, windows_path
from other_programs import clipboard_formats, editor_text, open_notepad
from shell_session import (CAPTION, OPTIONS, click, click_control, controls, data, focus_window,
                           keys_to_window, open_options, plain_text_of, save_as,
                           show_main_window, snap_with_f12, start_backed_up, window_texts)

FIND = "Find"
FIND_BUTTON = 1400 + 1  # Mainmenu(1)
# Notepad watched with auto-snap off (a frowning face): no auto-snap comes between the typing
# and F12.
PRESETS = [(" Notepad", 2)]


def word(n):
    return "w%02dq" % n


def archive_stems(s):
    folder = s.path("Data", "Archive")
    if not os.path.isdir(folder):
        return []
    return sorted({os.path.splitext(n)[0] for n in os.listdir(folder) if n.endswith(".img")})


def archived(s, stem, extension):
    return s.read("Data", "Archive", stem + extension)


def find_rows(s):
    """(rows, selected index) of the Find window's list, read as a screen reader reads it."""
    code, out = s.run_tool("list_view_rows.exe", FIND)
    assert code == 0, out
    out = out.encode("latin-1").decode("utf-8")  # the tool writes UTF-8
    rows, selected = [], -1
    for line in out.splitlines():
        if line.startswith("selected "):
            selected = int(line.split()[1])
        elif line.startswith("row "):
            rows.append(unescape(line.split(" ", 2)[2] if line.count(" ") >= 2 else "").split("\t"))
    return rows, selected


def clipboard_text(s):
    formats = clipboard_formats(s)
    text = formats.get(13)
    return text.decode("utf-16-le").split("\0")[0] if text else None


def find_window(s):
    """{id: text} of the Find window's controls and the id of the focused one; None while it is
    not there."""
    code, out = window_texts(s, FIND)
    if code != 0:
        return None
    texts, focus = {}, None
    for line in out.splitlines():
        parts = line.split(" ", 8)
        if parts[0] == "control":
            texts[int(parts[1])] = unescape(parts[8]) if len(parts) > 8 else ""
        elif parts[0] == "focus" and parts[1] != "none":
            focus = int(parts[1])
    return texts, focus


QUERY, LIST, PREVIEW = 1, 2, 3


def keys(s, *names):
    s.x11("xdotool", "key", "--clearmodifiers", "--delay", "60", *names)


def thirty_two_snapshots_keep_the_two_oldest_and_find_finds_them(build):
    with WineSession(build, "archive-find") as s:
        start_backed_up(s, presets=PRESETS)
        text = "Day notes:\r\n" + word(0)
        open_notepad(s, text)
        keys(s, "ctrl+End")
        texts = []
        for n in range(32):
            if n:
                s.x11("xdotool", "type", "--delay", "40", " " + word(n))
                text += " " + word(n)
                wait_for(lambda: editor_text(s) == text, 10, what="the typing")
            texts.append(text)
            snap_with_f12(s, "Clip%d.img" % min(n, 29))
            if n >= 30:
                wait_for(lambda: len(archive_stems(s)) == n - 29, 10, what="archive entry")

        # Slots 0 to 29 hold snapshots 2 to 31, the caret marker at the end of each.
        for slot in range(30):
            assert plain_text_of(data(s, "Clip%d.img" % slot)) == texts[slot + 2] + "(!)", slot
        stems = archive_stems(s)
        assert len(stems) == 2, stems
        for n, stem in enumerate(stems):
            assert plain_text_of(archived(s, stem, ".img")) == texts[n] + "(!)", stem
            assert archived(s, stem, ".tmb")[-50:].decode("latin-1").rstrip().endswith(
                "note.txt - notepad"), stem
            assert archived(s, stem, ".txt").endswith(texts[n].encode()), stem

        # Find, from the main window's button.
        show_main_window(s)
        click_control(s, CAPTION, FIND_BUTTON)
        wait_for(lambda: find_window(s), 10, what="the Find window")
        focus_window(s, FIND)
        assert find_window(s)[1] == QUERY, find_window(s)
        assert len(find_rows(s)[0]) == 32, find_rows(s)

        s.x11("xdotool", "type", "--delay", "60", word(0).upper())
        found = time.time()
        # The rows of a shorter query may still show while the last key's search runs: wait
        # for every row to show the whole word.
        marked = "»%s«" % word(0)
        rows = wait_for(lambda: (lambda r: r if len(r[0]) == 32 and all(
            marked in row[2] for row in r[0]) else None)(find_rows(s)), 10,
            what="the rows of the search")[0]
        print("rows of the search read %.2f s after the last key" % (time.time() - found))
        assert all(row[1] == "note.txt - Notepad" for row in rows), rows
        assert rows[-1][2] == marked, rows[-1]
        keys(s, "Down")
        wait_for(lambda: find_window(s)[1] == LIST, 5, what="the list focused")
        wait_for(lambda: find_window(s)[0][PREVIEW] == texts[31], 5, what="the newest preview")
        keys(s, "End")
        wait_for(lambda: find_rows(s)[1] == 31, 5, what="the oldest row selected")
        wait_for(lambda: find_window(s)[0][PREVIEW] == texts[0], 5, what="the oldest preview")

        # Ctrl+S: the save dialog, the text as UTF-8 with Windows line ends, no marker.
        keys(s, "ctrl+s")
        target = s.path("first snapshot.txt")
        save_as(s, windows_path(target))
        wait_for(lambda: os.path.exists(target) and os.path.getsize(target) > 0, 10,
                 what="the saved text")
        with open(target, "rb") as f:
            assert f.read() == texts[0].encode(), target

        # Enter: the oldest snapshot on the clipboard; Escape closes the window.
        focus_window(s, FIND)
        wait_for(lambda: find_window(s)[1] == LIST, 5, what="the list focused again")
        keys(s, "Return")
        wait_for(lambda: clipboard_text(s) == texts[0] + "(!)", 10, what="the snapshot copied")
        keys(s, "Escape")
        wait_for(lambda: find_window(s) is None or not visible(s), 10, what="Find closed")
        # The main window is still shown: notepad comes in front of it, as a click would bring it.
        notepad = focus_window(s, "note.txt - Notepad")
        s.x11("xdotool", "windowraise", notepad)
        keys_to_window(s, "note.txt - Notepad", ["ctrl+a", "ctrl+v"],
                       lambda: editor_text(s) == texts[0] + "(!)", "the snapshot pasted")


KEEP_OLDER = 1003  # the check box's control id: 1000 + its OptionCheck


def keep_older_checked(s):
    return controls(s, OPTIONS)[KEEP_OLDER][4] == 1


def click_keep_older(s):
    c = controls(s, OPTIONS)[KEEP_OLDER]
    assert c[5] == "Keep older snapshots", c
    click(s, c[0] + 6, (c[1] + c[3]) // 2, 1)


def ini_tail(s):
    return s.read("Snapkin.ini")[14:16]


def unticking_keep_older_asks_and_yes_deletes_the_kept_snapshots(build):
    with WineSession(build, "archive-option") as s:
        s.install()
        os.makedirs(s.path("Data", "Archive"))
        for stem in ("20261213-100000-00", "20261213-100001-00"):
            for extension in (".img", ".tmb", ".txt"):
                with open(s.path("Data", "Archive", stem + extension), "wb") as f:
                    f.write(b"x" * 60)
        with open(s.path("Data", "Archive", "notes.txt"), "wb") as f:
            f.write(b"the user's own file")
        s.install = lambda names=None: s.app
        open_options(s)
        assert keep_older_checked(s)  # on at the first run

        click_keep_older(s)
        focus_window(s, "Keep older snapshots")
        code, out = window_texts(s, "Keep older snapshots")
        assert code == 0 and "Delete the older snapshots" in out, out
        keys(s, "Return")  # "Yes", the default button
        wait_for(lambda: archive_stems(s) == [], 10, what="the kept snapshots deleted")
        assert os.listdir(s.path("Data", "Archive")) == ["notes.txt"]
        assert ini_tail(s) == b"\0\0", s.read("Snapkin.ini")
        wait_for(lambda: not keep_older_checked(s), 5, what="the box unticked")

        # Ticking it again asks nothing.
        click_keep_older(s)
        wait_for(lambda: keep_older_checked(s), 5, what="the box ticked")
        assert ini_tail(s) == b"\1\0", s.read("Snapkin.ini")
        assert window_texts(s, "Keep older snapshots")[0] != 0


def full_slots_and_archive(s, entries=500):
    """30 slots and an archive at its cap of 500 numbered entries, as a long use leaves them."""
    os.makedirs(s.path("Data", "Archive"))
    for n in range(30):
        with open(s.path("Data", "Clip%d.img" % n), "wb") as f:
            f.write(b"image %d" % n)
        with open(s.path("Data", "Clip%d.tmb" % n), "wb") as f:
            f.write(b"body %d" % n + (b"09:00 - old %d" % n).ljust(50))
    for n in range(1, entries + 1):
        for extension, size in ((".img", 8), (".tmb", 60)):
            with open(s.path("Data", "Archive", "%08d-20261213-090000%s" % (n, extension)),
                      "wb") as f:
                f.write(b"x" * size)


def quiet_and_save_prompt_snapshots_keep_the_archive_within_its_cap(build):
    with WineSession(build, "archive-cap") as s:
        s.install()
        full_slots_and_archive(s)
        s.install = lambda names=None: s.app
        # Quiet snapshots on (bytes 10 and 11); the snapshot before loss is on by default.
        start_backed_up(s, struct.pack("<6h", 2, 12, 1, 0, 2, 1), presets=PRESETS)
        text = "Cap notes:"
        open_notepad(s, text, name="cap.txt")
        keys(s, "ctrl+End")

        def newest():
            stems = archive_stems(s)
            return len(stems), stems[-1][:8] if stems else None

        for n in range(3):
            s.x11("xdotool", "type", "--delay", "40", " " + word(n))
            text += " " + word(n)
            wait_for(lambda: editor_text(s, "cap.txt - Notepad") == text, 10, what="the typing")
            s.x11("xdotool", "key", "F12")
            wait_for(lambda: newest() == (500, "%08d" % (501 + n)), 15,
                     what="quiet snapshot %d archived the oldest slot, the cap kept" % n)
            assert plain_text_of(data(s, "Clip29.img")).startswith(text), n
        # The save prompt's snapshot, also quiet, ends the same way.
        s.x11("xdotool", "type", "--delay", "40", " unsaved")
        wait_for(lambda: editor_text(s, "cap.txt - Notepad") == text + " unsaved", 10,
                 what="the unsaved typing")
        keys(s, "alt+F4")
        wait_for(lambda: newest() == (500, "00000504"), 15,
                 what="the save prompt's snapshot archived the oldest slot, the cap kept")
        assert plain_text_of(data(s, "Clip29.img")) == text + " unsaved(!)"
        assert not os.path.exists(s.path("Data", "Archive", "00000004-20261213-090000.img"))
        assert os.path.exists(s.path("Data", "Archive", "00000005-20261213-090000.img"))


def save_as_text_writes_a_text_past_a_megabyte_whole(build):
    with WineSession(build, "archive-save-big") as s:
        start_backed_up(s, presets=PRESETS)
        text = "".join("line %05d of a long letter, with its words\r\n" % n
                       for n in range(27000))
        assert len(text) > 1024 * 1024
        open_notepad(s, text, 0, name="long.txt")
        snap_with_f12(s, "Clip0.img")
        assert os.path.getsize(s.path("Data", "Clip0.txt")) < len(text), "the search keeps 1 MB"

        show_main_window(s)
        click_control(s, CAPTION, FIND_BUTTON)
        wait_for(lambda: find_window(s), 10, what="the Find window")
        focus_window(s, FIND)
        keys(s, "Down")
        wait_for(lambda: find_window(s)[1] == LIST and find_rows(s)[1] == 0, 5,
                 what="the snapshot selected")
        keys(s, "ctrl+s")
        target = s.path("long letter.txt")
        save_as(s, windows_path(target))
        wait_for(lambda: os.path.exists(target) and os.path.getsize(target) >= len(text), 10,
                 what="the saved text")
        with open(target, "rb") as f:
            assert f.read() == text.encode(), "the whole text, without the marker"


def visible(s):
    out = s.x11("xdotool", "search", "--onlyvisible", "--name", "^%s$" % FIND, check=False)
    return bool(out.split())


if __name__ == "__main__":
    main_for_tests([
        thirty_two_snapshots_keep_the_two_oldest_and_find_finds_them,
        unticking_keep_older_asks_and_yes_deletes_the_kept_snapshots,
        quiet_and_save_prompt_snapshots_keep_the_archive_within_its_cap,
        save_as_text_writes_a_text_past_a_megabyte_whole,
    ])
