#!/usr/bin/env python3
"""The main window's own buttons and the screen-resolution notice, with the real pointer and
keyboard."""
import os
import time

from harness import WineSession, main_for_tests, wait_for
from shell_session import (CAPTION, HIDDEN, SHOWN, UPGRADES_BUTTON, click, client_origin, clipped,
                           dialog_open, main_windows, press_key_in, screen_dpi, show_main_window,
                           start_in_tray, visible_of_class, wait_exit)


def upgrades_opens_the_about_box_and_escape_leaves_the_window_open(build):
    with WineSession(build, "about") as s:
        proc = start_in_tray(s)
        show_main_window(s)
        x, y = client_origin(s, CAPTION)
        click(s, x + UPGRADES_BUTTON[0], y + UPGRADES_BUTTON[1], 1)
        wait_for(lambda: visible_of_class(s, "SnapkinForm") == 1, 10, what="the About box")
        assert main_windows(s) == [HIDDEN]  # hidden while the box is open

        # F1 does nothing there; Esc closes it and the main window comes back, still open.
        w, h = 1024, 768
        press_key_in(s, w // 2, h // 2, "F1")
        time.sleep(0.5)
        assert visible_of_class(s, "SnapkinForm") == 1
        press_key_in(s, w // 2, h // 2, "Escape")
        wait_for(lambda: visible_of_class(s, "SnapkinForm") == 0, 10, what="the box closed")
        wait_for(lambda: main_windows(s) == [SHOWN], 10, what="the window back")
        assert proc.poll() is None


def a_too_small_screen_shows_the_notice_and_its_close_button_ends_the_program(build):
    with WineSession(build, "notice") as s:
        s.install()
        dpi = 160  # 9 twips per pixel: 768 pixels are 6912 twips, less than 7752
        with screen_dpi(s, dpi):
            proc = s.start_program()
            wait_for(lambda: visible_of_class(s, "SnapkinForm") == 1, 30, what="the notice")
            assert main_windows(s) == []  # the instance caption is never set
            assert os.path.exists(s.path("Snapkin.ini"))  # settings come first
            tpp = 1440 // dpi
            x, y = client_origin(s, " Snapkin!")
            click(s, x + (2304 + 948 // 2) // tpp, y + (2160 + 444 // 2) // tpp, 1)
            took = wait_exit(proc, 10)
            print("ended %.2f s after Close" % took)


def text_fits_every_control_at_96_and_120_dots_per_inch(build):
    for dpi in (96, 120):
        with WineSession(build, "fit-%d" % dpi) as s:
            with screen_dpi(s, dpi):
                start_in_tray(s)
                show_main_window(s)
                assert clipped(s) == 0, dpi
                tpp = 1440 // dpi
                x, y = client_origin(s, CAPTION)
                click(s, x + (7260 + 1190 // 2) // tpp, y + (7020 + 312 // 2) // tpp, 1)
                wait_for(lambda: visible_of_class(s, "SnapkinForm") == 1, 10, what="About box")
                assert clipped(s) == 0, dpi
                press_key_in(s, 512, 384, "Escape")
                wait_for(lambda: main_windows(s) == [SHOWN], 10, what="the window back")
                # The options dialog: its frames, option buttons, name boxes and help pane.
                click(s, x + (4800 + 1152 // 2) // tpp, y + (7020 + 672 // 2) // tpp, 1)
                wait_for(lambda: dialog_open(s), 10, what="the options dialog")
                assert clipped(s) == 0, dpi


if __name__ == "__main__":
    main_for_tests([
        upgrades_opens_the_about_box_and_escape_leaves_the_window_open,
        a_too_small_screen_shows_the_notice_and_its_close_button_ends_the_program,
        text_fits_every_control_at_96_and_120_dots_per_inch,
    ])
