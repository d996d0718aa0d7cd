#!/usr/bin/env python3
"""Snapshots at the moments text is lost, with the real program and notepad: while notepad's
"save changes?" prompt shows, the unsaved text goes into a slot, so answering "No" loses
nothing; at the end of the Windows session every watched notepad's text does. Nothing is typed
into any window, and the quiet snapshots setting stays off throughout."""
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import NotepadWatch, editor_text, open_notepad
from shell_session import (CAPTION, click_option_box, close_options, data, focus_window,
                           options_from_tray, plain_text_of, run_tool, start_backed_up,
                           wait_exit)

WM_QUERYENDSESSION = 0x0011
WM_ENDSESSION = 0x0016
LOSS_BOX = 1002  # the check box's control id


def unsaved_notepad(s, name, saved, typed):
    """Notepad on `name` holding `saved`, with `typed` typed at its end: unsaved text."""
    open_notepad(s, saved, name=name)
    s.x11("xdotool", "key", "--clearmodifiers", "ctrl+End")
    s.x11("xdotool", "type", "--delay", "20", typed)
    wait_for(lambda: editor_text(s, name + " - Notepad") == saved + typed, 20,
             what="the typing in " + name)


def the_save_prompt_is_snapshotted_before_the_user_answers(build):
    with WineSession(build, "loss-prompt") as s:
        start_backed_up(s)
        saved, typed = "Chapter one.\r\n", "It was a dark night"
        unsaved_notepad(s, "story.txt", saved, typed)
        watch = NotepadWatch(s)
        asked = time.time()
        s.x11("xdotool", "key", "--clearmodifiers", "alt+F4")
        wait_for(lambda: data(s, "Clip0.img") and data(s, "Clip0.tmb"), 5, step=0.1,
                 what="slot 0 while the prompt shows")
        print("slot 0 stored %.1f s after Alt+F4" % (time.time() - asked))
        assert plain_text_of(data(s, "Clip0.img")) == saved + typed + "(!)"
        assert data(s, "Clip0.tmb")[-50:].decode("latin-1").startswith(
            time.strftime("%H:%M")[:2]), data(s, "Clip0.tmb")
        # The prompt still waits for its answer, and notepad's text never changed.
        assert editor_text(s, "story.txt - Notepad") == saved + typed
        assert [t for _, t in watch.seen(asked)] in ([], [saved + typed]), watch.seen(asked)
        focus_window(s, "^Notepad$")  # the prompt's caption
        s.x11("xdotool", "key", "n")  # "No": the changes are thrown away
        wait_for(lambda: editor_text(s, "story.txt - Notepad") is None, 10,
                 what="notepad closed")
        with open(s.path("story.txt"), newline="") as f:
            assert f.read() == saved, "notepad saved nothing"
        assert plain_text_of(data(s, "Clip0.img")) == saved + typed + "(!)"
        assert data(s, "Clip1.img") is None


def the_end_of_the_session_snapshots_every_watched_notepad(build):
    with WineSession(build, "loss-session") as s:
        proc = start_backed_up(s)
        unsaved_notepad(s, "a.txt", "first file\r\n", "first unsaved")
        unsaved_notepad(s, "b.txt", "second file\r\n", "second unsaved")
        asked = time.time()
        code, out = run_tool(s, "send", CAPTION, str(WM_QUERYENDSESSION), "0", "0")
        assert code == 0 and out.split()[1] == "1", out  # never vetoed
        print("the session-end query answered in %.2f s" % (time.time() - asked))
        texts = sorted(plain_text_of(data(s, "Clip%d.img" % i)) for i in (0, 1))
        assert texts == ["first file\r\nfirst unsaved(!)",
                         "second file\r\nsecond unsaved(!)"], texts
        assert data(s, "Clip2.img") is None
        for name, text in (("a.txt", "first file\r\nfirst unsaved"),
                           ("b.txt", "second file\r\nsecond unsaved")):
            assert editor_text(s, name + " - Notepad") == text
        run_tool(s, "send", CAPTION, str(WM_ENDSESSION), "1", "0")
        wait_exit(proc, 10)


def unticked_the_save_prompt_gets_no_snapshot(build):
    with WineSession(build, "loss-off") as s:
        start_backed_up(s)
        options_from_tray(s)
        assert click_option_box(s, LOSS_BOX, "Snapshot before text is lost")  # on at first
        wait_for(lambda: len(s.read("Snapkin.ini")) == 16, 10, what="the setting saved")
        assert s.read("Snapkin.ini")[10:16] == b"\x00\x00\x00\x00\x01\x00", s.read("Snapkin.ini")
        close_options(s)

        unsaved_notepad(s, "story.txt", "Chapter one.\r\n", "unsaved")
        s.x11("xdotool", "key", "--clearmodifiers", "alt+F4")
        focus_window(s, "^Notepad$")
        time.sleep(3)  # three ticks with the prompt in front
        assert data(s, "Clip0.img") is None
        s.x11("xdotool", "key", "n")
        wait_for(lambda: editor_text(s, "story.txt - Notepad") is None, 10,
                 what="notepad closed")


if __name__ == "__main__":
    main_for_tests([
        the_save_prompt_is_snapshotted_before_the_user_answers,
        the_end_of_the_session_snapshots_every_watched_notepad,
        unticked_the_save_prompt_gets_no_snapshot,
    ])
