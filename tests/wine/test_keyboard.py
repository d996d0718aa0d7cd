#!/usr/bin/env python3
"""The keyboard guard, the toggle and function keys and send-keys over the real hooks, with
Wine's notepad as the editor and xdotool as the user (keyboard_probe.exe holds the handlers)."""
import os
import time

from harness import WineSession, main_for_tests, unescape, wait_for
from other_programs import open_notepad

PROBE = "keyboard_probe.exe"


def values(output):
    """The name=value lines of the probe's output."""
    found = {}
    for line in output.splitlines():
        name, eq, value = line.partition("=")
        if eq and " " not in name:
            found[name] = unescape(value)
    return found


class Probe:
    """keyboard_probe.exe running in one of its long modes until finish()."""

    def __init__(self, s, *args):
        self.s = s
        stop = s.path("stop")
        if os.path.exists(stop):
            os.remove(stop)
        self.proc = s.start(s.path(PROBE), *args)
        self.log = self.proc._log.name
        wait_for(lambda: "ready" in self.output(), 20, what="the probe's hooks")

    def output(self):
        with open(self.log, "rb") as f:
            return f.read().decode("latin-1").replace("\r\n", "\n")

    def keys(self, *args):
        self.s.x11("xdotool", *args)

    def finish(self):
        time.sleep(0.5)  # the last keys reach notepad
        open(self.s.path("stop"), "w").close()
        self.proc.wait(20)
        out = self.output()
        return out, values(out), [l for l in out.splitlines() if l.startswith(("timer", "snap"))]


def session(build, name):
    s = WineSession(build, name)
    s.install([PROBE])
    return s


def locked_guard_holds_back_typing_and_records_it(build):
    with session(build, "guard") as s:
        open_notepad(s, "some text")
        p = Probe(s, "guard")
        # xdotool's "shift+h" lets go of Shift first; a typist lets go of H first.
        p.keys("keydown", "shift", "keydown", "h", "keyup", "h", "keyup", "shift")
        p.keys("key", "--delay", "20", "e", "l", "l", "o", "space", "4")
        # Keys that record nothing: Enter, Backspace, punctuation, Ctrl+V.
        p.keys("key", "--delay", "20", "Return", "BackSpace", "period")
        p.keys("keydown", "ctrl", "keydown", "v", "keyup", "v", "keyup", "ctrl")
        _, v, _ = p.finish()
        assert v["replay"] == "Hello 4", v
        assert v["notepad"] == "some text", v


def toggle_key_with_shift_is_swallowed_and_starts_the_follow_up(build):
    with session(build, "toggle") as s:
        open_notepad(s, "")
        p = Probe(s, "idle", "0")
        p.keys("key", "--delay", "20", "a")
        p.keys("keydown", "shift", "keydown", "equal", "keyup", "equal", "keyup", "shift")
        p.keys("key", "b")
        _, v, events = p.finish()
        assert v["notepad"] == "ab", v
        assert events == ["timer Timer1 off", "timer TimerPlusMinus on"], events
        assert v["toggleIsPlus"] == "1", v

        p = Probe(s, "idle", "0")
        p.keys("key", "--delay", "20", "a", "equal", "b")
        _, v, events = p.finish()
        assert v["notepad"] == "aba=b", v
        assert events == [], events


def function_key_release_raises_a_snapshot_request(build):
    with session(build, "fkey") as s:
        open_notepad(s, "")
        p = Probe(s, "fkey", "12")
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
        code, out = s.run_tool(PROBE, "send", "^a^c", "3")
        v = values(out)
        assert code == 0 and v["sent"] == "1", out
        assert v["clipboard"] == text, v
        assert v["notepad"] == text, v


def watchdog_puts_back_a_keyboard_hook_that_stopped(build):
    with session(build, "watchdog") as s:
        open_notepad(s, "")
        p = Probe(s, "watchdog")
        p.keys("key", "x")  # the hook is gone: x reaches notepad unguarded
        time.sleep(2)       # the watchdog sees input its hooks missed and re-installs them
        p.keys("key", "--delay", "20", "y", "z")
        _, v, _ = p.finish()
        assert v["reinstalls"] == "1", v
        assert v["replay"] == "yz", v
        assert v["notepad"] == "x", v


if __name__ == "__main__":
    main_for_tests([
        locked_guard_holds_back_typing_and_records_it,
        toggle_key_with_shift_is_swallowed_and_starts_the_follow_up,
        function_key_release_raises_a_snapshot_request,
        send_keys_select_all_and_copy_copies_notepads_text,
        watchdog_puts_back_a_keyboard_hook_that_stopped,
    ])
