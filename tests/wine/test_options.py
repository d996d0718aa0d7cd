#!/usr/bin/env python3
"""The options dialog and the quick-help panes of the real program, with the real pointer and
keyboard: settings saved at each click, presets saved when the dialog closes, function keys
re-armed at once, and the help panes' texts read through the window tree."""
import os
import time

from harness import WineSession, main_for_tests, wait_for
from shell_session import (CAPTION, CLOSE, DISABLE_BUTTON, FIRST_ROW, FUNCTION, HELP_BODY,
                           HELP_TITLE, IN_TRAY, INTERVAL, MAIN_HELP_BODY, MAIN_HELP_TITLE, NAMES,
                           OPTIONS, OPTIONS_BUTTON, PLUS_MINUS, SOUND, TYPE_PICTURE,
                           assert_help_page, centre, click_control, client_origin, controls,
                           dialog_open, help_pane, hover, main_windows, open_options,
                           preset_record, press_key_in, pressed, show_main_window,
                           wait_requests, window_texts)

def yellow_pixels(s, rect):
    """How many pixels of a control's rectangle on the screen are yellow (the faces)."""
    left, top, right, bottom = rect[:4]
    out = s.x11("import", "-window", "root", "-crop",
                "%dx%d+%d+%d" % (right - left, bottom - top, left, top), "txt:-")
    count = 0
    for line in out.splitlines()[1:]:
        r, g, b = (int(float(v)) for v in line.split("(", 1)[1].split(")", 1)[0].split(",")[:3])
        count += r > 180 and g > 180 and b < 100
    return count


class KeyRecorder:
    """key_recorder.exe: which keys reach another program."""

    def __init__(self, s):
        self.s = s
        self.proc = s.start(os.path.join(s.build, "key_recorder.exe"))
        self.log = self.proc._log.name
        wait_for(lambda: "ready" in self.output(), 20, what="the key recorder")
        self.wid = wait_for(lambda: s.x11("xdotool", "search", "--onlyvisible", "--name",
                                          "^Key Recorder$", check=False).split(), 20,
                            what="its window")[0]
        # Below the options dialog's top rows, whose clicks must not land on it.
        s.x11("xdotool", "windowmove", self.wid, "0", "560")

    def output(self):
        with open(self.log, "rb") as f:
            return f.read().decode("latin-1")

    def keys_received(self, *keys):
        """Presses each key in the recorder, then a marker key (Escape), and returns the
        virtual-key codes that arrived before the marker."""
        s = self.s
        # A click makes it the active window again after the dialog had the keyboard.
        s.x11("xdotool", "mousemove", "--window", self.wid, "100", "80", "click", "1")
        s.x11("xdotool", "windowfocus", "--sync", self.wid)
        before = self.output().count("key ")
        for key in keys:
            s.x11("xdotool", "key", key)
        s.x11("xdotool", "key", "Escape")
        wait_for(lambda: self.output().count("key ") > before and
                 self.output().rstrip().endswith("key 27"), 10, what="the marker key")
        got = [int(l.split()[1]) for l in self.output().splitlines() if l.startswith("key ")]
        got = got[before:]
        return got[:got.index(27)]


def settings_saved_at_each_click_and_function_key_rearmed_at_once(build):
    with WineSession(build, "options") as s:
        proc = open_options(s)
        assert s.read("Snapkin.ini") == bytes([4, 0, 12, 0, 1, 0, 1, 0, 2, 0])
        # The first run's settings are shown pressed.
        assert pressed(s, FUNCTION, 13) == [12]
        assert pressed(s, INTERVAL, 5) == [2]
        assert pressed(s, PLUS_MINUS, 3) == [1]
        assert pressed(s, SOUND, 2) == [1]

        recorder = KeyRecorder(s)
        F7, F12 = 118, 123
        assert recorder.keys_received("F7", "F12") == [F7]  # F12 is Snapkin's

        click_control(s, OPTIONS, FUNCTION + 7)
        wait_for(lambda: s.read("Snapkin.ini")[2] == 7, 10, what="F7 saved")
        assert pressed(s, FUNCTION, 13) == [7]
        # At once, with the dialog still open: F7 is taken, F12 reaches programs again.
        assert recorder.keys_received("F7", "F12") == [F12]

        click_control(s, OPTIONS, INTERVAL + 3)
        wait_for(lambda: s.read("Snapkin.ini")[0] == 6, 10, what="3 minutes saved")
        click_control(s, OPTIONS, SOUND + 0)
        wait_for(lambda: s.read("Snapkin.ini")[6] == 0, 10, what="no sound saved")
        click_control(s, OPTIONS, PLUS_MINUS + 2)
        wait_for(lambda: s.read("Snapkin.ini")[4] == 2, 10, what="Alt saved")
        click_control(s, OPTIONS, INTERVAL + 1)
        wait_for(lambda: s.read("Snapkin.ini")[0] == 2, 10, what="1 minute saved")
        click_control(s, OPTIONS, INTERVAL + 2)
        wait_for(lambda: s.read("Snapkin.ini")[0] == 4, 10, what="2 minutes saved")
        assert s.read("Snapkin.ini") == bytes([4, 0, 7, 0, 2, 0, 0, 0, 2, 0])
        assert pressed(s, INTERVAL, 5) == [2] and pressed(s, SOUND, 2) == [0]

        click_control(s, OPTIONS, FUNCTION + 1)  # "None": no function key at all
        wait_for(lambda: s.read("Snapkin.ini")[2] == 1, 10, what="None saved")
        assert recorder.keys_received("F7", "F12") == [F7, F12]

        click_control(s, OPTIONS, CLOSE)
        wait_for(lambda: not dialog_open(s), 10, what="the dialog closed")
        wait_for(lambda: main_windows(s) == [IN_TRAY], 10, what="the window in the tray")
        assert proc.poll() is None


def presets_saved_in_row_order_when_the_close_box_closes_the_dialog(build):
    with WineSession(build, "presets", sound=True) as s:
        open_options(s)
        progs = s.read("Data", "Progs.dat")
        assert len(progs) == 8 * 52
        c = controls(s, OPTIONS)
        assert c[NAMES + 0][5] == " Notepad" and c[NAMES + 7][5] == "New Message"
        assert c[NAMES + 8][5] == ""

        # F1 in the dialog opens the full help; the first start had opened page 0.
        wait_requests(s, 1)
        press_key_in(s, *centre(c[HELP_BODY]), "F1")
        assert_help_page(s, wait_requests(s, 2)[1], 1)

        # An empty row shows the smiling face only while its box has the focus.
        picture = lambda row: yellow_pixels(s, c[TYPE_PICTURE + row])
        assert picture(13) == 0 and picture(0) > 10
        click_control(s, OPTIONS, NAMES + 13)
        wait_for(lambda: picture(13) > 10, 10, what="the face of the focused empty row")
        # Type a name into another empty row of the right column.
        click_control(s, OPTIONS, NAMES + 12)
        wait_for(lambda: picture(13) == 0, 10, what="the face gone with the focus")
        s.x11("xdotool", "type", "--delay", "30", "Scratch Pad ")
        # Clear " Wordpad".
        click_control(s, OPTIONS, NAMES + 1)
        s.x11("xdotool", "key", "End")
        s.x11("xdotool", "key", "--repeat", "12", "--delay", "20", "BackSpace")
        wait_for(lambda: controls(s, OPTIONS)[NAMES + 1][5] == "", 10, what="the row cleared")
        # The first row's picture turns it to watched only, with the off sound, which plays
        # even with the icon sounds switched off.
        click_control(s, OPTIONS, SOUND + 0)
        wait_for(lambda: s.read("Snapkin.ini")[6] == 0, 10, what="no sound saved")
        assert not os.path.exists(s.sound_log) or os.path.getsize(s.sound_log) == 0
        click_control(s, OPTIONS, TYPE_PICTURE + 0)
        wait_for(lambda: os.path.exists(s.sound_log) and os.path.getsize(s.sound_log) > 0, 10,
                 what="the off sound")
        assert s.read("Data", "Progs.dat") == progs  # nothing saved before the dialog closes

        # Alt+F4 is what the close box does: the window's close command.
        x, y = centre(c[CLOSE])
        s.x11("xdotool", "mousemove", str(x), str(y))
        s.x11("xdotool", "key", "alt+F4")
        wait_for(lambda: not dialog_open(s), 10, what="the dialog closed")
        expected = [(" Notepad", 2), (" Microsoft Word", 1), ("Corel WordPerfect ", 1),
                    (" Dreamweaver", 1), ("Re: ", 1), ("Write Email", 1), ("New Message", 1),
                    ("Scratch Pad ", 1)]
        assert s.read("Data", "Progs.dat") == b"".join(preset_record(n, t) for n, t in expected)


def help_panes_explain_the_controls_under_the_pointer(build):
    with WineSession(build, "quickhelp") as s:
        open_options(s)
        pane = lambda: help_pane(s, OPTIONS, HELP_TITLE, HELP_BODY)
        # Empty, but for the "Keep older snapshots" box, which the dialog opens under the
        # pointer that clicked Options.
        assert pane()[0] in ("", "Keep older snapshots"), pane()

        hover(s, OPTIONS, INTERVAL + 2)
        wait_for(lambda: pane()[0] == "Auto-Snap time interval", 10, what="interval help")
        assert pane()[1] == ("Select the time interval at which Snapkin should take snapshots "
                             "of your work when auto-snap is on.\r\n\r\n")
        hover(s, OPTIONS, TYPE_PICTURE + 0)  # " Notepad" is in its row
        wait_for(lambda: pane()[0] == "Icons", 10, what="icons help")
        assert pane()[1] == ("YELLOW:   Auto-snap on - Manual snap function key active\r\n\r\n"
                             "WHITE:   Manual snap function key active - Auto-snap off.\r\n\r\n"
                             "Click to change.")
        # An empty row's picture and the close button leave the pane as it is.
        hover(s, OPTIONS, TYPE_PICTURE + 15)
        hover(s, OPTIONS, CLOSE)
        time.sleep(0.5)
        assert pane()[0] == "Icons"
        hover(s, OPTIONS, NAMES + 15)
        wait_for(lambda: pane()[0] == "Program Pre-Settings", 10, what="names help")
        assert pane()[1].endswith("To remove a program from the list, delete its name.")
        hover(s, OPTIONS, SOUND + 1)
        wait_for(lambda: pane()[0] == "Sound Option", 10, what="sound help")
        hover(s, OPTIONS, FUNCTION + 4)
        wait_for(lambda: pane()[0] == "Snapkin Function Key", 10, what="function key help")
        assert "Usage:-\r\n\r\nKEY:\r\nTakes a snapshot\r\n\r\n" in pane()[1]

        click_control(s, OPTIONS, CLOSE)
        wait_for(lambda: main_windows(s) == [IN_TRAY], 10, what="the window in the tray")

        main = lambda: help_pane(s, CAPTION, MAIN_HELP_TITLE, MAIN_HELP_BODY)
        show_main_window(s)
        x, y = client_origin(s, CAPTION)
        s.x11("xdotool", "mousemove", str(x + DISABLE_BUTTON[0]), str(y + DISABLE_BUTTON[1]))
        wait_for(lambda: main()[0] == "Disable Snapkin", 10, what="disable help")
        assert main()[1] == (
            "Because Snapkin monitors the Windows clipboard, it can cause very large copy "
            "operations to be slow.\r\n\r\nThis would only happen if you are copying large "
            "numbers of records in a database.\r\n\r\nIf this happens, you can disable Snapkin "
            "here without actually closing it down.\r\n\r\n")
        s.x11("xdotool", "mousemove", str(x + OPTIONS_BUTTON[0]), str(y + OPTIONS_BUTTON[1]))
        wait_for(lambda: main()[0] == "Options", 10, what="options help")
        assert main()[1] == "Displays the options window.\r\n\r\n"
        hover(s, CAPTION, FIRST_ROW + 29)  # the top row, empty on a first run
        wait_for(lambda: main()[0] == "Snapshot list", 10, what="list help")
        assert main()[1] == "Snapshots appear here in time order.\r\n\r\n"
        hover(s, CAPTION, MAIN_HELP_BODY)
        wait_for(lambda: main()[0] == "Snapkin Quick help", 10, what="the pane's own help")


CHECK_BOXES = range(1000, 1005)  # start with Windows, quiet, before loss, keep older, encrypt
QUIET_BOX = 1001


def focused(s):
    """The id of the options dialog's control with the keyboard focus, or None."""
    code, out = window_texts(s, OPTIONS)
    for line in out.splitlines():
        if line.startswith("focus "):
            word = line.split()[1]
            return None if word == "none" else int(word)
    return None


def tab_to(s, control_id, key="Tab", most=60):
    """Presses `key` until the control has the focus; the ids the focus went through."""
    seen = []
    for _ in range(most):
        seen.append(focused(s))
        if seen[-1] == control_id:
            return seen
        s.x11("xdotool", "key", key)
    raise AssertionError("%s never reached %d: %s" % (key, control_id, seen))


def the_dialog_works_from_the_keyboard_alone(build):
    """Tab and Shift+Tab reach every row of options (at its chosen one), name box, check box
    and the Close button; the arrows choose within a row and Space ticks a box, each saved as a
    click saves it, with the focus staying where the user is; Escape closes the dialog."""
    with WineSession(build, "options-keys") as s:
        open_options(s)
        s.x11("xdotool", "key", "Tab")
        start = focused(s)
        assert start is not None, "Tab gave no control the focus"
        s.x11("xdotool", "key", "Tab")
        stops = [start] + tab_to(s, start)[:-1]
        want = ([FUNCTION + 12, INTERVAL + 2, PLUS_MINUS + 1, SOUND + 1, CLOSE] +
                [NAMES + row for row in range(20)] + list(CHECK_BOXES))
        assert sorted(stops) == sorted(want), stops

        tab_to(s, INTERVAL + 2)
        s.x11("xdotool", "key", "Right")
        wait_for(lambda: s.read("Snapkin.ini")[0] == 6, 10, what="3 minutes saved")
        assert pressed(s, INTERVAL, 5) == [3] and focused(s) == INTERVAL + 3
        s.x11("xdotool", "key", "Left", "Left")
        wait_for(lambda: s.read("Snapkin.ini")[0] == 2, 10, what="1 minute saved")
        assert pressed(s, INTERVAL, 5) == [1] and focused(s) == INTERVAL + 1

        tab_to(s, QUIET_BOX, "shift+Tab")
        s.x11("xdotool", "key", "space")
        wait_for(lambda: s.read("Snapkin.ini")[10:12] == bytes([1, 0]), 10,
                 what="quiet snapshots saved")
        assert controls(s, OPTIONS)[QUIET_BOX][4] == 1 and focused(s) == QUIET_BOX

        s.x11("xdotool", "key", "Escape")
        wait_for(lambda: not dialog_open(s), 10, what="the dialog closed by Escape")
        assert s.read("Snapkin.ini")[:2] == bytes([2, 0])


if __name__ == "__main__":
    main_for_tests([
        settings_saved_at_each_click_and_function_key_rearmed_at_once,
        presets_saved_in_row_order_when_the_close_box_closes_the_dialog,
        help_panes_explain_the_controls_under_the_pointer,
        the_dialog_works_from_the_keyboard_alone,
    ])
