#!/usr/bin/env python3
"""The program starts into the tray, shows and hides its window from the tray icon, refuses a
second instance, and ends from "Close Snapkin"."""
import time

from harness import WineSession, main_for_tests, wait_for
from shell_session import (CAPTION, IN_TRAY, LEFT_UP, SHOWN, click, main_windows, open_menus,
                           snapkin_icon_centre, start_in_tray, tray_callback, wait_exit)

SC_CLOSE = 0xF060
WM_SYSCOMMAND = 0x0112


def starts_hidden_and_minimized_in_the_tray(build):
    with WineSession(build, "tray-start") as s:
        proc = start_in_tray(s)
        time.sleep(2)  # a few ticks later it is still there, still hidden
        assert main_windows(s) == [IN_TRAY]
        assert proc.poll() is None


def tray_callback_shows_and_hides_the_window(build):
    with WineSession(build, "tray-toggle") as s:
        start_in_tray(s)
        tray_callback(s, LEFT_UP)
        wait_for(lambda: main_windows(s) == [SHOWN], 10, what="the window shown")
        tray_callback(s, LEFT_UP)
        wait_for(lambda: main_windows(s) == [IN_TRAY], 10, what="the window hidden")
        # Codes other than the two releases do nothing.
        for code in (512, 513, 516, 515):
            tray_callback(s, code)
        time.sleep(1)
        assert main_windows(s) == [IN_TRAY]


def a_real_click_on_the_icon_toggles_the_window_and_the_close_box_only_hides_it(build):
    with WineSession(build, "tray-click") as s:
        proc = start_in_tray(s)
        x, y = snapkin_icon_centre(s)
        click(s, x, y, 1)
        wait_for(lambda: main_windows(s) == [SHOWN], 10, what="the window shown")
        code, out = s.run_tool("window_tool.exe", "post", CAPTION, str(WM_SYSCOMMAND),
                               str(SC_CLOSE), "0")
        assert code == 0, out
        wait_for(lambda: main_windows(s) == [IN_TRAY], 10, what="the window hidden")
        time.sleep(1.5)
        assert proc.poll() is None, "the close box ended the program"
        x, y = snapkin_icon_centre(s)
        click(s, x, y, 1)
        wait_for(lambda: main_windows(s) == [SHOWN], 10, what="the window shown again")


def a_second_start_ends_and_brings_the_first_to_the_front(build):
    with WineSession(build, "second-start") as s:
        first = start_in_tray(s)
        second = s.start_program()
        took = wait_exit(second, 10)
        print("second start ended after %.2f s" % took)
        assert took < 5
        wait_for(lambda: main_windows(s) == [SHOWN], 10,
                 what="one main window, shown")
        assert first.poll() is None


def close_snapkin_ends_the_program_within_a_second(build):
    with WineSession(build, "close") as s:
        proc = start_in_tray(s)
        x, y = snapkin_icon_centre(s)

        # A right click opens the popup at the pointer; a click elsewhere closes it.
        click(s, x, y, 3)
        wait_for(lambda: open_menus(s) == 1, 10, what="the popup")
        click(s, 700, 600, 1)
        wait_for(lambda: open_menus(s) == 0, 10, what="the popup to close")
        assert proc.poll() is None

        # "Close Snapkin" is the popup's first item, just below and right of the pointer.
        click(s, x, y, 3)
        wait_for(lambda: open_menus(s) == 1, 10, what="the popup again")
        click(s, x + 20, y + 10, 1)
        took = wait_exit(proc, 5)
        print("ended %.2f s after Close Snapkin" % took)
        assert took < 1.6


if __name__ == "__main__":
    main_for_tests([
        starts_hidden_and_minimized_in_the_tray,
        tray_callback_shows_and_hides_the_window,
        a_real_click_on_the_icon_toggles_the_window_and_the_close_box_only_hides_it,
        a_second_start_ends_and_brings_the_first_to_the_front,
        close_snapkin_ends_the_program_within_a_second,
    ])
