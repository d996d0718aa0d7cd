#!/usr/bin/env python3
"""The plus/minus toggle keys and the snap function key of the real program, with Wine's
notepad in front, pressed with xdotool in a typist's order (the key let go before its
modifier) and in the other order (the modifier let go first). Seen as a user sees them: the
bytes of Progs.dat, the tray icon's face and notepad's text."""
import os
import struct
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import editor_text, start_with_notepad
from shell_session import (ICON, face, focus_window, snapkin_icon_centre, snaps_chosen,
                           start_in_tray, steady, write_settings)

MODIFIERS = {0: "shift", 1: "ctrl", 2: "alt"}  # PlusMinusModifier
# The orders in which a hand lets go of a modifier and its key.
KEY_FIRST, MODIFIER_FIRST = "key first", "modifier first"


def notepad_type(s):
    """The PresetType of the " Notepad" record in Progs.dat (52-byte records); None while the
    file is being written anew."""
    try:
        data = s.read("Data", "Progs.dat")
    except FileNotFoundError:
        return None
    for at in range(0, len(data) - 51, 52):
        if data[at:at + 50].rstrip(b" \0") == b" Notepad":
            return struct.unpack_from("<h", data, at + 50)[0]
    return None


def icon_picture(s):
    """Snapkin's tray icon as the screen shows it, pixel by pixel."""
    def read():
        x, y = snapkin_icon_centre(s)
        half = ICON // 2
        return s.x11("import", "-window", "root", "-crop",
                     "%dx%d+%d+%d" % (ICON, ICON, x - half, y - half), "txt:-")
    return steady(read)


def press(s, modifier, key, order):
    """Presses modifier+key; lets go of them in the `order` given."""
    if order == MODIFIER_FIRST:
        s.x11("xdotool", "keydown", modifier, "keydown", key, "keyup", modifier, "keyup", key)
    else:
        s.x11("xdotool", "keydown", modifier, "keydown", key, "keyup", key, "keyup", modifier)
    if modifier == "alt":
        # The editor saw Alt alone (the key between was swallowed), which opens its menu bar.
        s.x11("xdotool", "key", "Escape")


def toggles(build, modifier):
    with WineSession(build, "plusminus-%s" % MODIFIERS[modifier]) as s:
        start_with_notepad(s, modifier)
        assert notepad_type(s) == 1
        smiling = wait_for(lambda: icon_picture(s), 5, what="the tray icon")
        name = MODIFIERS[modifier]
        for order in (KEY_FIRST, MODIFIER_FIRST):
            for minus, plus in (("minus", "equal"), ("KP_Subtract", "KP_Add")):
                press(s, name, minus, order)
                wait_for(lambda: notepad_type(s) == 2, 5, what="type 2 after %s+%s, %s"
                         % (name, minus, order))
                wait_for(lambda: icon_picture(s) not in (None, smiling), 5,
                         what="the frowning face")
                assert wait_for(lambda: face(s), 5, what="the face") == "yellow"
                press(s, name, plus, order)
                wait_for(lambda: notepad_type(s) == 1, 5, what="type 1 after %s+%s, %s"
                         % (name, plus, order))
                wait_for(lambda: icon_picture(s) == smiling, 5, what="the smiling face")
        # Swallowed toggles left nothing in notepad; the same keys alone reach it unchanged.
        assert editor_text(s) == "", editor_text(s)
        progs = s.read("Data", "Progs.dat")
        s.x11("xdotool", "key", "--delay", "30", "a", "minus", "equal", "KP_Subtract", "KP_Add",
              "b")
        wait_for(lambda: editor_text(s) == "a-=-+b", 5, what="the plain keys in notepad")
        time.sleep(1.5)  # a tick or more: no follow-up came of them
        assert s.read("Data", "Progs.dat") == progs
        assert notepad_type(s) == 1


def toggles_with_shift_in_either_release_order(build):
    toggles(build, 0)


def toggles_with_ctrl_in_either_release_order(build):
    toggles(build, 1)


def toggles_with_alt_in_either_release_order(build):
    toggles(build, 2)


def plus_over_an_unlisted_window_switches_it_on_for_this_run(build):
    with WineSession(build, "plusminus-unlisted") as s:
        write_settings(s, 1)
        start_in_tray(s)
        progs = s.read("Data", "Progs.dat")
        for order, caption in ((MODIFIER_FIRST, "Inbox - Mail"), (KEY_FIRST, "Outbox - Mail")):
            other = s.start(os.path.join(s.build, "window_tool.exe"), "show", caption, "60000")
            wait_for(lambda: "shown" in open(other._log.name, errors="replace").read(), 10,
                     what="an unlisted window")
            focus_window(s, caption)
            wait_for(lambda: face(s) == "blue", 10, what="the blue face")
            press(s, "ctrl", "minus", order)  # minus on an unlisted window: nothing
            time.sleep(1.5)
            assert wait_for(lambda: face(s), 5, what="the face") == "blue"
            press(s, "ctrl", "equal", order)
            wait_for(lambda: face(s) == "yellow", 5, what="the yellow face")
        assert s.read("Data", "Progs.dat") == progs


def function_key_alone_asks_for_the_primary_method_and_with_ctrl_or_alt_the_other(build):
    with WineSession(build, "plusminus-fkey") as s:
        start_with_notepad(s, 1)
        assert snaps_chosen(s) == (0, 0)
        s.x11("xdotool", "key", "F12")
        wait_for(lambda: snaps_chosen(s) == (1, 0), 5, what="the primary method")
        # That request takes a real snapshot; a request raised while it runs is dropped with it.
        wait_for(lambda: os.path.exists(s.path("Data", "Test.img")), 10, what="the snapshot")
        time.sleep(1)
        expected = 0
        for name in ("ctrl", "alt"):
            for order in (KEY_FIRST, MODIFIER_FIRST):
                captured = os.path.getmtime(s.path("Data", "Test.img"))
                press(s, name, "F12", order)
                expected += 1
                wait_for(lambda: snaps_chosen(s) == (1, expected), 5,
                         what="the alternative method after %s+F12, %s" % (name, order))
                # A request raised while the snapshot runs would be dropped with it: the next
                # key waits until this snapshot has saved its capture and given the keys back.
                wait_for(lambda: os.path.getmtime(s.path("Data", "Test.img")) != captured, 15,
                         what="the capture of %s+F12, %s" % (name, order))
                time.sleep(1.5)
        s.x11("xdotool", "key", "--delay", "30", "x")
        wait_for(lambda: editor_text(s) == "x", 5, what="x in notepad")
        assert snaps_chosen(s) == (1, 4)


if __name__ == "__main__":
    main_for_tests([
        toggles_with_shift_in_either_release_order,
        toggles_with_ctrl_in_either_release_order,
        toggles_with_alt_in_either_release_order,
        plus_over_an_unlisted_window_switches_it_on_for_this_run,
        function_key_alone_asks_for_the_primary_method_and_with_ctrl_or_alt_the_other,
    ])
