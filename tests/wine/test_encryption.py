#!/usr/bin/env python3
""""Encrypt stored snapshots" with the real program: ticked in the options dialog, every file
that holds the user's text (the slots, the scratch set, the archive, the clipboard backup) is
sealed, old ones converted in the background; a byte search of the whole Data folder finds the
user's word nowhere, in UTF-8 or UTF-16, while the row, the preview, Find and "Copy to
Clipboard" still give it back exactly. A flipped byte makes one slot unreadable and nothing
else; files sealed with a key wrapped for another user stay unreadable and the program works
on."""
import os
import time

from harness import WineSession, main_for_tests, windows_path, wait_for
from other_programs import clipboard_formats, editor_text, open_notepad
from shell_session import (CAPTION, DEFAULT_SETTINGS, OPTIONS, click_control, click_option_box,
                           close_options, controls, data, description, focus_window, hover_row,
                           image_file, keys_to_window, read_rows, show_main_window, show_options,
                           snap_with_f12, start_backed_up, viewer_state, wait_for_snapshot_end,
                           window_texts)
from test_archive import FIND, FIND_BUTTON, find_rows, find_window, keys

WORD = "quokka"
ENCRYPT_BOX = 1004  # 1000 + the check's number
SETTINGS_ENCRYPTED = DEFAULT_SETTINGS + bytes([0, 0, 1, 0, 1, 0, 1, 0])


def slot(n):
    """A text snapshot made as the key method stores one, the word in each of its texts."""
    text = "Slot %d notes about the %s (!)at noon." % (n, WORD)
    described = description("09:%02d - notes.txt - notepad" % n)
    return {
        "Clip%d.img" % n: image_file([(1, "", text.encode() + b"\0"),
                                      (13, "", text.encode("utf-16-le") + b"\0\0")]),
        "Clip%d.tmb" % n: text.encode() + described,
        # Find's text: tied to the description, without the marker.
        "Clip%d.txt" % n: b"Snapkin snapshot text 1\ndescription " + described.hex().encode() +
        b"\n" + text.replace("(!)", "").encode(),
    }


def put_slots(s, count):
    """Slots 0 to count - 1 in the Data folder, stored before the program starts."""
    os.makedirs(s.path("Data"))
    for n in range(count):
        for name, content in slot(n).items():
            with open(s.path("Data", name), "wb") as f:
                f.write(content)


def word_anywhere(s):
    """Data files, the archive's included, that hold the word in UTF-8 or UTF-16."""
    found = []
    for root, _, names in os.walk(s.path("Data")):
        for name in names:
            try:
                with open(os.path.join(root, name), "rb") as f:
                    blob = f.read()
            except FileNotFoundError:
                # Replaced while the folder was read: this look cannot say, the next one will.
                found.append(name + " (replaced meanwhile)")
                continue
            if WORD.encode() in blob or WORD.encode("utf-16-le") in blob:
                found.append(name)
    return found


def tick_the_box(s):
    """Ticks the box in the options dialog of the running program."""
    show_options(s)
    assert not click_option_box(s, ENCRYPT_BOX, "Encrypt stored snapshots")
    close_options(s)
    wait_for(lambda: s.read("Snapkin.ini")[16:18] == b"\1\0", 10, what="the setting saved")


def ticked_every_stored_file_is_sealed_and_reads_back_exactly(build):
    with WineSession(build, "encryption") as s:
        put_slots(s, 30)
        start_backed_up(s)
        text = "Dear Sam, the %s ate the roses." % WORD
        open_notepad(s, text, len(text))
        tick_the_box(s)
        # The user copies the letter: the backup of their clipboard holds the word too.
        saved = os.path.getmtime(s.path("Data", "Clip.sav"))
        keys_to_window(s, "note.txt - Notepad", ["ctrl+a", "ctrl+c", "ctrl+End"],
                       lambda: os.path.getmtime(s.path("Data", "Clip.sav")) != saved,
                       "the copy backed up")
        # The 31st snapshot: the oldest goes into the archive, every file is sealed.
        snap_with_f12(s, "Clip29.img")
        wait_for(lambda: not word_anywhere(s), 60, step=1, what="no file showing the word, not %s"
                 % word_anywhere(s))
        assert os.listdir(s.path("Data", "Archive")), "the archive holds the oldest snapshot"
        assert data(s, "Snapkin.key")[:5] == b"SNKK\1"

        # Everything reads back: the row, the preview, Find, and the copy byte for byte.
        assert read_rows(s)[29].rstrip().endswith("note.txt - Notepad"), read_rows(s)
        show_main_window(s)
        state = viewer_state(s)
        hover_row(s, state["client"], 29, state)
        wait_for(lambda: WORD in viewer_state(s)["label"], 10, what="the preview")

        # One flipped byte: that slot reads as damaged, its neighbour as ever.
        blob = bytearray(data(s, "Clip5.tmb"))
        blob[len(blob) // 2] ^= 0x40
        with open(s.path("Data", "Clip5.tmb"), "wb") as f:
            f.write(blob)
        hover_row(s, state["client"], 5, viewer_state(s))
        wait_for(lambda: viewer_state(s)["label"] ==
                 "The clip description file is missing or corrupt", 10,
                 what="slot 5 damaged, not %r" % viewer_state(s)["label"])
        hover_row(s, state["client"], 6, viewer_state(s))
        wait_for(lambda: "Slot 7 notes" in viewer_state(s)["label"], 10, what="slot 6 as ever")

        click_control(s, CAPTION, FIND_BUTTON)
        wait_for(lambda: find_window(s), 10, what="the Find window")
        focus_window(s, FIND)
        s.x11("xdotool", "type", "--delay", "60", WORD)
        # 31 snapshots hold the word; the damaged slot is not listed.
        wait_for(lambda: len(find_rows(s)[0]) == 30, 10,
                 what="30 snapshots found, not %d" % len(find_rows(s)[0]))
        keys(s, "Down")
        keys(s, "Return")
        wait_for(lambda: (clipboard_formats(s).get(13) or b"").decode("utf-16-le").rstrip("\0")
                 == text + "(!)", 10, what="the newest snapshot on the clipboard")
        wait_for(lambda: not word_anywhere(s), 10, what="no file showing the word")


def files_sealed_for_another_user_stay_unreadable_and_the_program_works(build):
    with WineSession(build, "encryption-foreign") as s:
        put_slots(s, 3)
        sealed = [s.path("Data", "Clip%d%s" % (n, ext)) for n in range(3) for ext in (".img", ".tmb")]
        code, out = s.run_tool("seal_tool.exe", "foreign-key", windows_path(s.path("Data")),
                               *[windows_path(p) for p in sealed])
        assert code == 0 and "sealed 6" in out, out
        before = {p: open(p, "rb").read() for p in sealed}
        start_backed_up(s, settings=SETTINGS_ENCRYPTED)
        # The key this user cannot unwrap is kept aside; a new one seals what comes next.
        wait_for(lambda: any(n.startswith("Snapkin-unreadable-") for n in os.listdir(s.path("Data"))),
                 10, what="the foreign key kept aside")
        text = "A new letter about the %s." % WORD
        open_notepad(s, text, len(text))
        snap_with_f12(s, "Clip3.img")
        wait_for_snapshot_end(s)
        wait_for(lambda: not word_anywhere(s), 10, what="no file showing the word")
        for p, blob in before.items():
            assert open(p, "rb").read() == blob, "an unreadable file is never written over"
        show_main_window(s)
        state = viewer_state(s)
        hover_row(s, state["client"], 3, state)
        wait_for(lambda: WORD in viewer_state(s)["label"], 10, what="the new snapshot previewed")
        hover_row(s, state["client"], 1, viewer_state(s))
        wait_for(lambda: viewer_state(s)["label"] ==
                 "The clip description file is missing or corrupt", 10, what="slot 1 unreadable")
        assert editor_text(s) == text


def answer(s, question, *names):
    """Waits for the message box titled "Encrypt stored snapshots" that says `question`, and
    answers it with the keys."""
    focus_window(s, "Encrypt stored snapshots")
    code, out = window_texts(s, "Encrypt stored snapshots")
    assert code == 0 and question in out, out
    keys(s, *names)
    wait_for(lambda: window_texts(s, "Encrypt stored snapshots")[0] != 0, 10,
             what="the message box closed")


def unticking_asks_and_only_yes_makes_every_file_plain_again(build):
    with WineSession(build, "encryption-untick") as s:
        put_slots(s, 3)
        plain = {name: content for n in range(3) for name, content in slot(n).items()}
        start_backed_up(s, settings=SETTINGS_ENCRYPTED)
        wait_for(lambda: not word_anywhere(s), 30, step=0.5, what="the slots sealed")
        show_options(s)

        # "No" (Tab, then Return) keeps the box ticked and the files sealed.
        assert click_option_box(s, ENCRYPT_BOX, "Encrypt stored snapshots")
        answer(s, "Store your snapshots unencrypted again?", "Tab", "Return")
        assert s.read("Snapkin.ini")[16:18] == b"\1\0"
        close_options(s)
        time.sleep(3)  # the main tick converts within its second, were it to
        wait_for(lambda: not word_anywhere(s), 10, what="no file showing the word")
        show_options(s)

        # "Yes", the default: once the dialog is closed, every file is as it was before it was
        # sealed, byte for byte.
        assert click_option_box(s, ENCRYPT_BOX, "Encrypt stored snapshots")
        answer(s, "Store your snapshots unencrypted again?", "Return")
        wait_for(lambda: s.read("Snapkin.ini")[16:18] == b"\0\0", 10, what="the setting saved")
        close_options(s)
        wait_for(lambda: all(data(s, name) == content for name, content in plain.items()), 30,
                 step=0.5, what="every file plain again")


def a_key_that_cannot_be_saved_leaves_the_box_unticked_and_says_so(build):
    with WineSession(build, "encryption-refused") as s:
        put_slots(s, 1)
        # A folder in the way of the key file's replacement, which holds a file of the user's.
        os.makedirs(s.path("Data", "Snapkin.key.new"))
        with open(s.path("Data", "Snapkin.key.new", "keep.txt"), "wb") as f:
            f.write(b"the user's")
        start_backed_up(s)
        show_options(s)
        assert not click_option_box(s, ENCRYPT_BOX, "Encrypt stored snapshots")
        answer(s, "Snapkin cannot encrypt its snapshots here", "Return")
        wait_for(lambda: controls(s, OPTIONS)[ENCRYPT_BOX][4] == 0, 5, what="the box unticked")
        assert len(s.read("Snapkin.ini")) == 10 or s.read("Snapkin.ini")[16:18] == b"\0\0"
        close_options(s)
        assert data(s, "Clip0.img") == slot(0)["Clip0.img"]


if __name__ == "__main__":
    main_for_tests([
        ticked_every_stored_file_is_sealed_and_reads_back_exactly,
        files_sealed_for_another_user_stay_unreadable_and_the_program_works,
        unticking_asks_and_only_yes_makes_every_file_plain_again,
        a_key_that_cannot_be_saved_leaves_the_box_unticked_and_says_so,
    ])
