#!/usr/bin/env python3
"""Help pages and the upgrades link reach the default browser through lnch.exe.

The prefix's default browser is browser_recorder.exe (see harness.py), which logs each target
with its short and long forms, so a test sees what a real browser would have been asked."""
import os
import time

from harness import WineSession, main_for_tests, wait_for
from shell_session import (CAPTION, HELP_BUTTON, IN_TRAY, PREVIEW, SHOWN, UPGRADES_BUTTON,
                           assert_help_page, click, client_origin, main_windows, press_key_in,
                           show_main_window, start_in_tray, visible_of_class, wait_requests)

UPGRADES_ADDRESS = "http://www.tolvane.example/upgrades.htm"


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
        show_main_window(s)
        x, y = client_origin(s, CAPTION)
        click(s, x + HELP_BUTTON[0], y + HELP_BUTTON[1], 1)
        assert_help_page(s, wait_requests(s, 2)[1], 1)
        press_key_in(s, x + PREVIEW[0], y + PREVIEW[1], "F1")
        assert_help_page(s, wait_requests(s, 3)[2], 1)
        assert main_windows(s) == [SHOWN]


def about_link_opens_the_upgrades_address_unchanged(build):
    with WineSession(build, "help-about") as s:
        start_in_tray(s)
        wait_requests(s, 1)
        show_main_window(s)
        x, y = client_origin(s, CAPTION)
        click(s, x + UPGRADES_BUTTON[0], y + UPGRADES_BUTTON[1], 1)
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
        wait_for(lambda: main_windows(s) == [IN_TRAY], 30, what="start-up done")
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
