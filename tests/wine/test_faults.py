#!/usr/bin/env python3
"""Faults the real program must come through whole: ended by force in the middle of a
snapshot, it gives the user's clipboard back at its next start and leaves every stored
snapshot whole; a Data folder with damaged slots and stray files starts, previews and copies
back what can be read; a big copy saved in the user-interface thread loses none of the keys
typed meanwhile."""
import os
import random
import re
import signal
import struct
import subprocess
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import PROBE, clipboard_formats, editor_text, open_notepad, user_clipboard
from shell_session import (IN_TRAY, OWN_FORMATS, SHOWN, SLOT0_FORMATS, TEXT_BODY, data,
                           description, hover_row, image_file, main_windows, plain_text_of,
                           press_copy_button, read_image_file, read_rows, show_main_window,
                           snap_with_f12, snapkin_pid, start_backed_up, start_on_data,
                           tray_face, viewer_state)


def killed_during_a_snapshot_it_gives_the_clipboard_back_at_the_next_start(build):
    with WineSession(build, "fault-kill") as s:
        start_backed_up(s)
        open_notepad(s, "A letter\r\nwith a second line", 4)
        s.run_tool(PROBE, "put-user")
        users = user_clipboard(s)
        snap_with_f12(s, "Clip0.img")
        stored = {name: data(s, name) for name in ("Clip0.img", "Clip0.tmb")}

        s.x11("xdotool", "type", "--delay", "30", " more")
        time.sleep(0.5)
        s.x11("xdotool", "key", "F12")
        # The note stands from just before the clipboard is cleared until it is given back.
        wait_for(lambda: os.path.exists(s.path("Data", "Snapshot.run")), 10, step=0.02,
                 what="a snapshot under way")
        time.sleep(0.05)
        os.kill(snapkin_pid(s), signal.SIGKILL)
        wait_for(lambda: main_windows(s) == [], 15, what="the program gone")
        assert user_clipboard(s) != users, "the snapshot had the clipboard when it was ended"

        backed_up = os.path.getmtime(s.path("Data", "Clip.sav"))
        s.start_program()
        wait_for(lambda: main_windows(s) == [IN_TRAY], 30, what="the program again")
        wait_for(lambda: user_clipboard(s) == users, 15, what="the user's clipboard back")
        assert not os.path.exists(s.path("Data", "Snapshot.run"))
        # Given back with the program's flags for clipboard histories, it is still the user's:
        # the new run's first backup keeps it on the disk, not as another program's secret.
        flags = clipboard_formats(s)
        assert flags["CanIncludeInClipboardHistory"] == bytes(4), flags
        wait_for(lambda: os.path.getmtime(s.path("Data", "Clip.sav")) != backed_up, 10,
                 what="the new run's first backup")
        names = [name for _, name, _ in read_image_file(data(s, "Clip.sav"))]
        assert "HTML Format" in names, names
        assert "ExcludeClipboardContentFromMonitorProcessing" not in names, names
        for name, content in stored.items():
            assert data(s, name) == content, name


MISSING = "The clip description file is missing or corrupt"
KEPT = [(1, "", b"Kept before the cut\r\n\0"),
        (0xC100, "HTML Format", b"Version:0.9\r\n<i>kept</i>\0")]
LOST = (0xC101, "Snapkin Test Lost", bytes(range(256)) * 4)
TRUNCATED_BODY = b"Kept before the cut(!)"
# A broken thumbnail: a JPEG's start with nothing after its first segments.
BROKEN_JPEG = bytes.fromhex("ffd8ffe000104a46494600010100000100010000ffdb0043") + bytes(20)


SLOT5_TEXT = b"After the gap\0"


def damaged_data_folder():
    """Slot 0 whole; slot 1 cut in the middle of its third record; slot 2 garbage behind a
    plausible head; slot 3 an empty image with a description too short to hold one; slot 4
    a folder where its image belongs (made by the test); slot 5 a whole image with a folder
    where its description belongs; slot 29 whole, so the next snapshot rotates the store; a
    0-byte rotation side file; and strays that no slot name matches."""
    whole = image_file(KEPT + [LOST])
    return {
        "Clip0.img": image_file(SLOT0_FORMATS),
        "Clip0.tmb": TEXT_BODY + description("09:14 - Invoice - Notepad"),
        "Clip1.img": whole[:len(whole) - 500],
        "Clip1.tmb": TRUNCATED_BODY + description("09:30 - Cut short - Notepad"),
        "Clip2.img": struct.pack("<ii", -1, 3) + random.Random(7).randbytes(4096),
        "Clip2.tmb": BROKEN_JPEG + description("09:41 - Garbage - Paint"),
        "Clip3.img": b"",
        "Clip3.tmb": b"too short",
        "Clip5.img": image_file([(1, "", SLOT5_TEXT)]),
        "Clip29.img": image_file([(1, "", b"The newest before\0")]),
        "Clip29.tmb": b"The newest(!) before" + description("10:02 - Newest - Notepad"),
        "Clip.dat": b"",
        "Clip7.img.new": b"a temporary file left behind",
        "ClipX.img": image_file(KEPT),
        "notes.txt": b"the user's own notes",
    }


def select_row(s, origin, row):
    """Shows the window from the tray if needed and hovers a row until it is selected, the
    copy button beside it; returns the viewer's state then."""
    if main_windows(s) != [SHOWN]:
        show_main_window(s)
    hover_row(s, origin, row, viewer_state(s))
    return wait_for(lambda: (lambda st: st if st["copybutton"].visible and
                             st["copybutton"].rect[1] == st["rows"][row][1] else None)(
        viewer_state(s)), 10, what="row %d selected" % row)


def copy_row(s, origin, row):
    """Selects a row and presses "Copy to Clipboard"; returns how long the copy took until
    the window was back in the tray (bounded there)."""
    select_row(s, origin, row)
    started = time.time()
    press_copy_button(s, origin)
    return time.time() - started


def a_damaged_data_folder_starts_previews_and_copies_back_what_it_can(build):
    with WineSession(build, "fault-data") as s:
        files = damaged_data_folder()
        start_on_data(s, files, folders=["Clip4.img", "Clip5.tmb"])
        assert tray_face(s) is not None, "no tray icon"
        # Rows up to the highest slot image; the short description, the missing ones (made
        # empty on the way) and the folder leave their rows blank.
        want = {n: "" for n in range(30)}
        want.update({0: "09:14 - Invoice - Notepad", 1: "09:30 - Cut short - Notepad",
                     2: "09:41 - Garbage - Paint", 29: "10:02 - Newest - Notepad"})
        wait_for(lambda: read_rows(s) == want, 20, what="the rows: %r" % read_rows(s))

        show_main_window(s)
        origin = viewer_state(s)["client"]
        previews = {0: TEXT_BODY.decode(), 1: TRUNCATED_BODY.decode(), 3: MISSING, 4: MISSING,
                    5: MISSING}
        for row in range(6):
            select_row(s, origin, row)
            if row in previews:
                wait_for(lambda: viewer_state(s)["label"] == previews[row], 5,
                         what="the preview of row %d" % row)
            else:  # a thumbnail that does not decode shows as text, up to its first 0 byte
                wait_for(lambda: viewer_state(s)["label"] == "\xff\xd8\xff\xe0", 5,
                         what="the broken thumbnail as text: %r" % viewer_state(s)["label"])
                assert not viewer_state(s)["picture1"].visible

        # The truncated slot: the records before the cut, marked; the cut one is not there.
        took = copy_row(s, origin, 1)
        formats = clipboard_formats(s)
        for fid, name, content in KEPT:
            assert formats.get(name or fid) == content, (name or fid, formats.get(name or fid))
        assert LOST[1] not in formats, formats.keys()
        assert all(formats.get(name) == b"ok" for name in OWN_FORMATS), formats
        print("copy of the truncated slot: %.1f s" % took)

        # Garbage and an empty image: nothing readable, so only the marks are left.
        for row in (2, 3):
            took = copy_row(s, origin, row)
            formats = clipboard_formats(s)
            assert sorted(formats) == sorted(OWN_FORMATS), (row, formats)
            print("copy of row %d: %.1f s" % (row, took))

        # No image file for slot 4: the copy does nothing, the window stays.
        before = clipboard_formats(s)
        state = select_row(s, origin, 4)
        left, top, width, height = state["copybutton"].rect
        s.x11("xdotool", "mousemove", str(origin[0] + left + width // 2),
              str(origin[1] + top + height // 2), "click", "1")
        time.sleep(2)
        assert main_windows(s) == [SHOWN]
        assert clipboard_formats(s) == before
        # Slot 5's image copies back though a folder stands where its description belongs.
        copy_row(s, origin, 5)
        assert clipboard_formats(s).get(1) == SLOT5_TEXT

        # The whole slot still copies back exactly, and a new copy is still backed up.
        copy_row(s, origin, 0)
        formats = clipboard_formats(s)
        for fid, name, content in SLOT0_FORMATS:
            assert formats.get(name or fid) == content, (name or fid, formats.get(name or fid))
        code, out = s.run_tool("clipboard_store.exe", "copies", "1", "0")
        assert code == 0, out
        wait_for(lambda: (lambda img: img is not None and plain_text_of(img) == "a" * 10)(
            data(s, "Clip.sav")), 10, what="the new copy backed up")

        assert main_windows(s) == [IN_TRAY]
        for name, content in files.items():
            assert data(s, name) == content, "%s was changed" % name
        assert os.path.isdir(s.path("Data", "Clip4.img"))
        assert os.path.isdir(s.path("Data", "Clip5.tmb"))
        assert data(s, "Clip4.tmb") == b""

        # A snapshot now rotates the store through the damaged slots: every row moves up one,
        # the oldest slot goes, and the 0-byte side file keeps its length.
        open_notepad(s, "Rotated in", 7)
        snap_with_f12(s, "Clip29.img")
        wait_for(lambda: data(s, "Clip29.tmb")[:-50] == b"Rotated(!) in", 10,
                 what="the new snapshot in slot 29")
        want = {n: "" for n in range(30)}
        want.update({0: "09:30 - Cut short - Notepad", 1: "09:41 - Garbage - Paint",
                     28: "10:02 - Newest - Notepad"})
        rows = read_rows(s)
        # The new row names the window as its caption reads, not lower-cased as in the .tmb.
        assert re.match(r"^\d\d:\d\d - note\.txt - Notepad +$", rows.pop(29)), rows
        want.pop(29)
        assert rows == want, rows
        for old_name, new_name in (("Clip1.img", "Clip0.img"), ("Clip2.img", "Clip1.img"),
                                   ("Clip29.img", "Clip28.img"), ("Clip29.tmb", "Clip28.tmb")):
            assert data(s, new_name) == files[old_name], new_name
        assert plain_text_of(data(s, "Clip29.img")) == "Rotated(!) in"
        assert data(s, "Clip.dat") == b""
        assert editor_text(s) == "Rotated in"


SENTENCE = "Typing on while a big copy is saved, every key lands once and in order."
BIG_MB = 50


def saves_of_a_big_copy_lose_no_typed_key(build):
    with WineSession(build, "fault-busy") as s:
        start_backed_up(s)
        open_notepad(s, "", 0)
        backup = s.path("Data", "Clip.sav")
        temporary = backup + ".new"
        before = os.path.getmtime(backup)

        tool_log = os.path.join(s.logs, "proc%d.out" % len(s.procs))
        tool = s.start(os.path.join(s.build, "clipboard_store.exe"), "big", str(BIG_MB))
        wait_for(lambda: b"copied" in open(tool_log, "rb").read(), 60, step=0.01,
                 what="the big copy")
        copied = time.time()
        typist = subprocess.Popen(["xdotool", "type", "--delay", "50", SENTENCE], env=s.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The save writes beside the backup and renames the whole file into place at the end.
        save_began = wait_for(lambda: os.path.exists(temporary) and time.time(), 10, step=0.01,
                              what="the save of the big copy to begin")
        assert tool.wait(60) == 0, open(tool_log, "rb").read()
        typed = []

        def save_ended():
            if not typed and typist.poll() is not None:
                typed.append(time.time())
            return not os.path.exists(temporary) and os.path.getmtime(backup) != before

        wait_for(save_ended, 120, step=0.02, what="the save of the big copy to end")
        saved = os.path.getmtime(backup)
        typist.wait(60)
        typed = typed[0] if typed else time.time()
        print("the save began %.2f s after the copy, took %.2f s and ended %.2f s after the "
              "copy; the typing took %.2f s" % (save_began - copied, saved - save_began,
                                                saved - copied, typed - copied))
        assert save_began < typed and saved > copied, "the save did not overlap the typing"

        wait_for(lambda: editor_text(s) == SENTENCE, 10, what="the typed sentence: %r"
                 % editor_text(s))
        size = os.path.getsize(backup)
        with open(backup, "rb") as f:
            head = f.read(8 + 12)
        signature, count, fid, name_length, length = struct.unpack("<iiIii", head)
        print("Clip.sav: %d records, %.1f MB" % (count, size / 2**20))
        assert (signature, fid, name_length) == (-1, 1, 0), head
        assert length == BIG_MB * 2**20 + 1 and size > length, (length, size)

        # The hooks still see the snap key: notepad's text with the caret marker at its end.
        snapped = time.time()
        snap_with_f12(s, "Clip0.img")
        assert plain_text_of(data(s, "Clip0.img")) == SENTENCE + "(!)"
        assert data(s, "Clip0.tmb")[:-50] == (SENTENCE[-50:] + "(!)").encode()
        # The snapshot ends by putting the big copy back on the clipboard.
        wait_for(lambda: not os.path.exists(s.path("Data", "Snapshot.run")), 60, step=0.05,
                 what="the snapshot to give the clipboard back")
        print("the snapshot with the big copy to put back took %.1f s" % (time.time() - snapped))
        code, out = s.run_tool("clipboard_store.exe", "has-big", str(BIG_MB), timeout=120)
        assert code == 0, out
        assert editor_text(s) == SENTENCE


if __name__ == "__main__":
    main_for_tests([
        killed_during_a_snapshot_it_gives_the_clipboard_back_at_the_next_start,
        a_damaged_data_folder_starts_previews_and_copies_back_what_it_can,
        saves_of_a_big_copy_lose_no_typed_key,
    ])
