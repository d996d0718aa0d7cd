#!/usr/bin/env python3
"""The real program run from a folder named in any script, under a parent of the same name, so
every path it uses (its own, Data and the archive's files, the sounds, the help pages through
lnch.exe, Find's save dialog) holds letters no ANSI code page has together: first run,
snapshots of notepad, the list, Find and "Save as Text"."""
import os

from harness import WineSession, main_for_tests, wait_for
from other_programs import open_notepad
from shell_session import (CAPTION, assert_help_page, click_control, data, focus_window,
                           plain_text_of, read_rows, save_as, show_main_window, snap_with_f12,
                           start_backed_up, wait_requests)
from test_archive import FIND, FIND_BUTTON, LIST, PREVIEW, find_rows, find_window, keys

FOLDERS = {
    "cyrillic": "Снимки",
    "greek": "Στιγμιότυπα",
    "chinese": "快照",
    "polish": "Łódź",
}


def snapshots_from_a_folder_named(name):
    def test(build):
        with WineSession(build, "folder-" + name) as s:
            folder = FOLDERS[name]
            s.app = os.path.join(s.root, folder, folder)
            os.makedirs(s.app)
            start_backed_up(s)
            # First run: its settings, its Data folder, and the first help page through the
            # launcher, named by its path in the folder.
            assert os.path.getsize(s.path("Snapkin.ini")) == 10
            assert_help_page(s, wait_requests(s, 1)[0], 0)

            text = "Notes kept in the folder: words to find"
            open_notepad(s, text, len(text))
            snap_with_f12(s, "Clip0.img")
            assert plain_text_of(data(s, "Clip0.img")) == text + "(!)"
            assert data(s, "Clip0.txt").decode("utf-8").endswith(text)
            assert read_rows(s)[0].rstrip().endswith("note.txt - Notepad"), read_rows(s)

            show_main_window(s)
            click_control(s, CAPTION, FIND_BUTTON)
            wait_for(lambda: find_window(s), 10, what="the Find window")
            focus_window(s, FIND)
            s.x11("xdotool", "type", "--delay", "60", "words")
            wait_for(lambda: (lambda r: len(r[0]) == 1 and r[0][0][2])(find_rows(s)), 10,
                     what="the snapshot found")
            keys(s, "Down")
            wait_for(lambda: find_window(s)[1] == LIST, 5, what="the list focused")
            wait_for(lambda: find_window(s)[0][PREVIEW] == text, 5, what="the preview")
            keys(s, "ctrl+s")
            # The dialog opens on the program's folder, its current one: a name alone (typed
            # keys reach Wine in ASCII only) saves into it.
            target = s.path("saved.txt")
            save_as(s, "saved.txt")
            wait_for(lambda: os.path.exists(target) and os.path.getsize(target) > 0, 10,
                     what="the saved text")
            with open(target, "rb") as f:
                assert f.read() == text.encode(), target

    test.__name__ = "snapshots_from_a_folder_named_in_" + name
    return test


if __name__ == "__main__":
    main_for_tests([snapshots_from_a_folder_named(name) for name in FOLDERS])
