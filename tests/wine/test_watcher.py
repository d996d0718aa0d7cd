#!/usr/bin/env python3
"""The watcher's view of the foreground window under Wine, through the real window system.

watcher_probe.exe (tests/wine/tools) creates a hidden " Snapkin !" main window, loads the
presets of a first run from its folder's Data folder and prints what the watcher finds.
"""
import os

from shell_session import focus_window
from harness import WineSession, main_for_tests


def probe(s, *args):
    code, out = s.run_tool("watcher_probe.exe", *args)
    assert code == 0, out
    report = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    assert "warning" not in report, out
    return report


def notepad_in_front_is_matched_by_the_notepad_preset(build):
    with WineSession(build, "watcher-notepad") as s:
        s.install()
        with open(s.path("file.txt"), "w") as f:
            f.write("some text\r\n")
        s.start("notepad", "file.txt")
        focus_window(s, "file.txt - Notepad")

        r = probe(s, "foreground")
        assert r["foreground"] != r["main"], r
        assert r["text0"] == "file.txt - Notepad", r
        assert r["caption0"] == r["text0"].lower(), r
        # Notepad's edit control has no children: the second lookup finds no window.
        assert r["second_lookup"] == "0x0" and r["caption1"] == r["text1"].lower() == "", r
        assert (r["state"], r["matched"], r["preset"]) == ("1", "1", "[ Notepad]"), r
        assert os.path.getsize(s.path("Data", "Progs.dat")) == 416


def the_second_lookup_is_matched_and_an_unlisted_window_is_not(build):
    with WineSession(build, "watcher-nested") as s:
        s.install()
        r = probe(s, "nested", "Reply - Write Email")
        assert (r["caption0"], r["caption1"]) == ("probe outer", "reply - write email"), r
        assert (r["state"], r["matched"], r["preset"]) == ("1", "7", "[Write Email]"), r

        r = probe(s, "nested", "Nothing Listed Here")
        assert (r["caption0"], r["caption1"]) == ("probe outer", "nothing listed here"), r
        assert (r["state"], r["matched"]) == ("0", "0"), r


def the_main_window_in_front_gives_zero(build):
    with WineSession(build, "watcher-own") as s:
        s.install()
        r = probe(s, "own")
        assert r["foreground"] == r["main"] and r["text0"] == " Snapkin !", r
        assert (r["caption0"], r["state"], r["matched"]) == ("", "0", "0"), r


def the_first_child_of_no_window_is_no_window(build):
    # The fake window system answers the same for a window without children.
    with WineSession(build, "watcher-null") as s:
        s.install()
        r = probe(s, "nulllookup")
        assert r["null_child"] == "0x0" and r["null_child_error"] == "1400", r
        assert r["top_window"] != "0x0", r


if __name__ == "__main__":
    main_for_tests([notepad_in_front_is_matched_by_the_notepad_preset,
                    the_second_lookup_is_matched_and_an_unlisted_window_is_not,
                    the_main_window_in_front_gives_zero,
                    the_first_child_of_no_window_is_no_window])
