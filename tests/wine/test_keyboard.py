#!/usr/bin/env python3
"""The keyboard guard, the toggle and function keys and send-keys over the real hooks, with
Wine's notepad as the editor and xdotool as the user (keyboard_probe.exe holds the handlers)."""
import time

from harness import WineSession, main_for_tests
from other_programs import KEYBOARD_PROBE, KeyboardProbe, open_notepad, probe_values

def session(build, name):
    s = WineSession(build, name)
    s.install([KEYBOARD_PROBE])
    return s


def locked_guard_holds_back_typing_and_records_it(build):
    with session(build, "guard") as s:
        open_notepad(s, "some text")
        p = KeyboardProbe(s, "guard")
        # xdotool's "shift+h" lets go of Shift first; a typist lets go of H first.
        p.keys("keydown", "shift", "keydown", "h", "keyup", "h", "keyup", "shift")
        p.keys("key", "--delay", "20", "e", "l", "l", "o", "space", "4")
        # Keys that record nothing: Enter, Backspace, punctuation, Ctrl+V.
        p.keys("key", "--delay", "20", "Return", "BackSpace", "period")
        p.keys("keydown", "ctrl", "keydown", "v", "keyup", "v", "keyup", "ctrl")
        _, v, _ = p.finish()
        assert v["replay"] == "Hello 4", v
        assert v["notepad"] == "some text", v


def hooks_still_guard_after_an_idle_spell(build):
    # Wine gives up on the hooks of a thread that has fetched no message for some seconds.
    with session(build, "idle-guard") as s:
        open_notepad(s, "")
        p = KeyboardProbe(s, "guard")
        time.sleep(8)
        p.keys("key", "--delay", "20", "h", "i")
        _, v, _ = p.finish()
        assert v["replay"] == "hi", v
        assert v["notepad"] == "", v


def toggle_key_with_shift_is_swallowed_and_starts_the_follow_up(build):
    with session(build, "toggle") as s:
        open_notepad(s, "")
        p = KeyboardProbe(s, "idle", "0")
        p.keys("key", "--delay", "20", "a")
        p.keys("keydown", "shift", "keydown", "equal", "keyup", "equal", "keyup", "shift")
        p.keys("key", "b")
        _, v, events = p.finish()
        assert v["notepad"] == "ab", v
        assert events == ["timer Timer1 off", "timer TimerPlusMinus on"], events
        assert v["toggleIsPlus"] == "1", v

        p = KeyboardProbe(s, "idle", "0")
        p.keys("key", "--delay", "20", "a", "equal", "b")
        _, v, events = p.finish()
        assert v["notepad"] == "aba=b", v
        assert events == [], events


def function_key_release_raises_a_snapshot_request(build):
    with session(build, "fkey") as s:
        open_notepad(s, "")
        p = KeyboardProbe(s, "fkey", "12")
        p.keys("key", "F12")
        time.sleep(0.3)
        p.keys("keydown", "ctrl", "keydown", "F12", "keyup", "F12", "keyup", "ctrl")
        time.sleep(0.3)
        # Shift+F12 and F11 are not watched and ask for nothing.
        p.keys("keydown", "shift", "keydown", "F12", "keyup", "F12", "keyup", "shift")
        p.keys("key", "F11", "x")
        _, v, events = p.finish()
        grab = ["timer TimerGrab off", "timer TimerGrab on"]
        assert events == grab + ["snapAction 2"] + grab + ["snapAction 3"], events
        assert v["notepad"] == "x", v


def send_keys_select_all_and_copy_copies_notepads_text(build):
    with session(build, "send") as s:
        text = "first line\r\nsecond line"
        open_notepad(s, text)
        code, out = s.run_tool(KEYBOARD_PROBE, "send", "^a^c", "3")
        v = probe_values(out)
        assert code == 0 and v["sent"] == "1", out
        assert v["clipboard"] == text, v
        assert v["notepad"] == text, v


def watchdog_puts_back_a_keyboard_hook_that_stopped(build):
    # Woken by the system's raw input reports, and, where there are none, looking every 500 ms.
    for mode, watch in (("watchdog", "raw"), ("watchdog-look", "looking")):
        with session(build, mode) as s:
            open_notepad(s, "")
            p = KeyboardProbe(s, mode)
            assert "watch=" + watch in p.output(), p.output()
            p.keys("key", "x")  # the hook is gone: x reaches notepad unguarded
            time.sleep(2)       # the watchdog sees input its hooks missed and re-installs them
            p.keys("key", "--delay", "20", "y", "z")
            _, v, _ = p.finish()
            print("%s: put back %s ms after the key it missed" % (watch, v["putBackAfterMs"]))
            assert v["reinstalls"] == "1", v
            assert v["replay"] == "yz", v
            assert v["notepad"] == "x", v


if __name__ == "__main__":
    main_for_tests([
        locked_guard_holds_back_typing_and_records_it,
        hooks_still_guard_after_an_idle_spell,
        toggle_key_with_shift_is_swallowed_and_starts_the_follow_up,
        function_key_release_raises_a_snapshot_request,
        send_keys_select_all_and_copy_copies_notepads_text,
        watchdog_puts_back_a_keyboard_hook_that_stopped,
    ])
