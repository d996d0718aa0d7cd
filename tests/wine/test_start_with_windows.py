#!/usr/bin/env python3
"""Always there: the options dialog's "Start Snapkin with Windows" box writes and deletes the
user's Run value, and the tray icon comes back with its face after the shell restarts."""
import contextlib
import os
import subprocess
import time

from harness import WineSession, main_for_tests, wait_for, windows_path
from shell_session import (CAPTION, click, main_windows, run_tool, snapkin_icon_centre,
                           start_in_tray, tray_face)
from shell_session import (HELP_BODY, HELP_TITLE, OPTIONS, controls, dialog_open, help_pane, hover,
                           open_options, show_options)
from other_programs import start_with_notepad

RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
START_WITH_WINDOWS = 1000  # the check box's control id
CTRL = 1  # PlusMinusModifier


def reg(s, *args):
    return subprocess.run([s.loader, "reg"] + list(args), env=s.env, capture_output=True,
                          timeout=60)


def run_value(s):
    """The Run key's "Snapkin" value as `wine reg query` shows it; None when there is none."""
    r = reg(s, "query", RUN_KEY, "/v", "Snapkin")
    if r.returncode != 0:
        return None
    for line in r.stdout.decode("latin-1").splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[0] == "Snapkin" and parts[1] == "REG_SZ":
            return parts[2].strip()
    return None


def exported_run_value(s):
    """The value as `wine reg export` writes it, in UTF-16, so any letter survives."""
    out = os.path.join(s.root, "run.reg")
    r = reg(s, "export", RUN_KEY, windows_path(out), "/y")
    assert r.returncode == 0, r.stderr
    with open(out, "rb") as f:
        text = f.read().decode("utf-16")
    for line in text.splitlines():
        if line.startswith('"Snapkin"='):
            # "Snapkin"="\"PATH\"" with the backslashes and quotes escaped.
            return line[len('"Snapkin"="'):-1].replace('\\"', '"').replace("\\\\", "\\")
    return None


@contextlib.contextmanager
def no_run_value(s):
    """No "Snapkin" value before, and none left after: Wine starts the programs of the Run key
    when a session of the prefix starts."""
    reg(s, "delete", RUN_KEY, "/v", "Snapkin", "/f")
    try:
        yield
    finally:
        reg(s, "delete", RUN_KEY, "/v", "Snapkin", "/f")


def box_checked(s):
    return controls(s, OPTIONS)[START_WITH_WINDOWS][4] == 1


def click_box(s):
    c = controls(s, OPTIONS)[START_WITH_WINDOWS]
    # The box itself, left in its control, where the square is drawn.
    click(s, c[0] + 6, (c[1] + c[3]) // 2, 1)


def close_options(s):
    c = controls(s, OPTIONS)[700]
    click(s, (c[0] + c[2]) // 2, (c[1] + c[3]) // 2, 1)
    wait_for(lambda: not dialog_open(s), 10, what="the dialog closed")
    wait_for(lambda: main_windows(s) == [(False, True)], 10, what="the window in the tray")


def the_box_writes_and_deletes_the_run_value_and_shows_what_the_registry_holds(build):
    with WineSession(build, "start-with-windows") as s, no_run_value(s):
        open_options(s)
        exe = '"%s"' % windows_path(s.path("Snapkin.exe"))
        c = controls(s, OPTIONS)[START_WITH_WINDOWS]
        assert c[5] == "Start Snapkin with Windows", c
        # Its row below the settings, under the help pane, inside the grown dialog, which
        # still fits the smallest screen the program accepts (800 x 600 at this size).
        assert c[1] > controls(s, OPTIONS)[700][3], c
        code, out = run_tool(s, "rect", OPTIONS)
        left, top, right, bottom = (int(v) for v in out.split()[1:5])
        print("options dialog %d x %d pixels" % (right - left, bottom - top))
        assert right - left <= 800 and bottom - top <= 600, out
        hover(s, OPTIONS, START_WITH_WINDOWS)
        wait_for(lambda: help_pane(s, OPTIONS, HELP_TITLE, HELP_BODY)[0] == "Start with Windows",
                 10, what="its quick help")
        assert not box_checked(s) and run_value(s) is None

        click_box(s)
        wait_for(lambda: run_value(s) == exe, 10, what="the Run value")
        assert box_checked(s)
        click_box(s)
        wait_for(lambda: run_value(s) is None, 10, what="the Run value gone")
        assert not box_checked(s)

        # The box shows the registry at each opening, also after a change made elsewhere.
        click_box(s)
        wait_for(lambda: run_value(s) == exe, 10, what="the Run value again")
        close_options(s)
        show_options(s)
        assert box_checked(s)
        close_options(s)
        assert reg(s, "delete", RUN_KEY, "/v", "Snapkin", "/f").returncode == 0
        show_options(s)
        assert not box_checked(s)
        close_options(s)

        # A value written before the program moved names another path: unchecked, and a
        # tick writes the new one.
        moved = r'"C:\Old place\Snapkin.exe"'
        assert reg(s, "add", RUN_KEY, "/v", "Snapkin", "/d", moved, "/f").returncode == 0
        show_options(s)
        assert not box_checked(s)
        click_box(s)
        wait_for(lambda: run_value(s) == exe, 10, what="the new path")
        assert box_checked(s)
        close_options(s)
        # Nothing of it went into the settings file.
        assert s.read("Snapkin.ini") == bytes([4, 0, 12, 0, 1, 0, 1, 0, 2, 0])


def a_folder_named_in_four_scripts_is_written_as_it_is(build):
    with WineSession(build, "start-with-windows-unicode") as s, no_run_value(s):
        folder = os.path.join(s.root, "Программа Ωμέγα 快照 Łódź")
        os.makedirs(folder)
        s.app = folder  # the program is installed and runs there
        start_in_tray(s)
        show_options(s)
        click_box(s)
        expected = '"%s"' % windows_path(os.path.join(folder, "Snapkin.exe"))
        wait_for(lambda: exported_run_value(s) == expected, 10, what="the Run value")
        assert box_checked(s)
        close_options(s)
        show_options(s)
        assert box_checked(s), "the value read back names this exe"
        click_box(s)
        wait_for(lambda: exported_run_value(s) is None, 10, what="the Run value gone")


def the_icon_comes_back_with_its_face_after_the_shell_restarts(build):
    with WineSession(build, "shell-restart") as s:
        # A watched window in front: the face is yellow, not the blue of the start.
        start_with_notepad(s, CTRL)

        code, out = s.run_tool("shell_restart.exe", "delete-icon", CAPTION, "1")
        assert code == 0 and "deleted 1" in out, out
        # Its place in Wine's tray, the last, is empty: no face is drawn there.
        wait_for(lambda: tray_face(s) is None, 10, what="the icon gone")
        time.sleep(2)  # the face is steady: nothing else puts the icon back
        assert tray_face(s) is None

        start = time.time()
        code, out = s.run_tool("shell_restart.exe", "announce")
        assert code == 0 and "announced" in out, out
        wait_for(lambda: tray_face(s) == "yellow", 10, what="the icon back with its face",
                 step=0.05)
        print("icon back %.2f s after the announcement was sent (the tool's start included)"
              % (time.time() - start))

        # The same icon as before: a click on it still opens the window.
        x, y = snapkin_icon_centre(s)
        click(s, x, y, 1)
        wait_for(lambda: main_windows(s) == [(True, False)], 10, what="the window shown")


if __name__ == "__main__":
    main_for_tests([
        the_box_writes_and_deletes_the_run_value_and_shows_what_the_registry_holds,
        a_folder_named_in_four_scripts_is_written_as_it_is,
        the_icon_comes_back_with_its_face_after_the_shell_restarts,
    ])
