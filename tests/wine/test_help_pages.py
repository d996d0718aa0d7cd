#!/usr/bin/env python3
"""Help pages and the upgrades link reach the default browser through lnch.exe.

The prefix's default browser is browser_recorder.exe (see harness.py), which logs each target
with its short and long forms, so a test sees what a real browser would have been asked."""
import os
import time

from harness import WineSession, main_for_tests, wait_for, windows_path
from shell_session import (LEFT_UP, click, client_origin, main_windows, press_key_in,
                           start_in_tray, tray_callback, visible_of_class)

HELP = (6000 + 1212 // 2) // 15, (7380 + 312 // 2) // 15
UPGRADES = (7260 + 1190 // 2) // 15, (7020 + 312 // 2) // 15
PREVIEW = (4800 + 3648 // 2) // 15, (3240 + 3684 // 2) // 15
UPGRADES_ADDRESS = "http://www.tolvane.example/upgrades.htm"


def wait_requests(s, n):
    return wait_for(lambda: len(s.browser_requests()) >= n and s.browser_requests(), 30,
                    what="%d browser request(s)" % n)


def assert_help_page(s, request, page):
    """The target is the page's short path: it is its own short form and leads to the page."""
    target, short, long = request
    expected = windows_path(s.path("Help", "%d.htm" % page))
    assert long.lower() == expected.lower(), (request, expected)
    assert target == short, request  # passed in its short form
    assert target.lower() != expected.lower(), request  # the session folder has a long name


def first_start_opens_the_first_start_page(build):
    with WineSession(build, "help-first") as s:
        s.install()
        proc = s.start_program()
        [request] = wait_requests(s, 1)
        assert_help_page(s, request, 0)
        assert os.path.exists(s.path("Help", "0.htm"))
        wait_for(lambda: not os.path.exists(s.path("lnch.dat")), 10, what="lnch.dat removed")
        assert proc.poll() is None


def help_button_and_f1_open_the_full_help(build):
    with WineSession(build, "help-main") as s:
        start_in_tray(s)
        wait_requests(s, 1)  # the first start's page
        tray_callback(s, LEFT_UP)
        wait_for(lambda: main_windows(s) == [(True, False)], 10, what="the window shown")
        x, y = client_origin(s, " Snapkin !")
        click(s, x + HELP[0], y + HELP[1], 1)
        assert_help_page(s, wait_requests(s, 2)[1], 1)
        press_key_in(s, x + PREVIEW[0], y + PREVIEW[1], "F1")
        assert_help_page(s, wait_requests(s, 3)[2], 1)
        assert main_windows(s) == [(True, False)]


def about_link_opens_the_upgrades_address_unchanged(build):
    with WineSession(build, "help-about") as s:
        start_in_tray(s)
        wait_requests(s, 1)
        tray_callback(s, LEFT_UP)
        wait_for(lambda: main_windows(s) == [(True, False)], 10, what="the window shown")
        x, y = client_origin(s, " Snapkin !")
        click(s, x + UPGRADES[0], y + UPGRADES[1], 1)
        wait_for(lambda: visible_of_class(s, "SnapkinForm") == 1, 10, what="the About box")
        # The box is centred on the 1024 x 768 screen; the link spans its panel's width.
        top = (768 - 3072 // 15) // 2
        click(s, 1024 // 2, top + 2 + (60 + 1836 + 252 // 2) // 15, 1)
        target, _, _ = wait_requests(s, 2)[1]
        assert target == UPGRADES_ADDRESS, target
        wait_for(lambda: visible_of_class(s, "SnapkinForm") == 0, 10, what="the box closed")


def an_unwritable_launch_file_opens_nothing_and_the_program_runs_on(build):
    with WineSession(build, "help-locked") as s:
        s.install()
        os.makedirs(s.path("lnch.dat"))  # a folder where the file should go: it cannot be written
        proc = s.start_program()
        wait_for(lambda: main_windows(s) == [(False, True)], 30, what="start-up done")
        time.sleep(2)
        assert s.browser_requests() == []
        assert proc.poll() is None


if __name__ == "__main__":
    main_for_tests([
        first_start_opens_the_first_start_page,
        help_button_and_f1_open_the_full_help,
        about_link_opens_the_upgrades_address_unchanged,
        an_unwritable_launch_file_opens_nothing_and_the_program_runs_on,
    ])
