#!/usr/bin/env python3
"""Headless demo: runs Snapkin under Wine on a private X display beside Wine's notepad, types
into a short letter as a user would, takes two snapshots with the function key (the second
while the user keeps typing), shows the newest snapshot in the main window and puts it back on
the clipboard, saying what happens as it happens.

    python3 tests/wine/demo.py --build build/win64 [--out build/demo-window.png]

The times printed are seen from outside the program: text_watch.exe reads notepad's text every
few milliseconds and notes when each change showed, and the demo notes when it pressed the key.
For the first snapshot the figure runs from the key until notepad's text was back as before.
For the second, typed on through, it is how long no typed key reached notepad: keys typed while
the keyboard is locked are held back and typed at the end, so the stall is the lock, give or
take one keystroke.
"""
import argparse
import os
import time

from harness import WineSession, prefix_ready, wait_for
from other_programs import NotepadWatch, clipboard_formats, editor_text, open_notepad
from shell_session import (CAPTION, LEFT_UP, SHOWN, data, hover_row, main_windows, plain_text_of,
                           press_copy_button, read_rows, shoot_window, start_backed_up,
                           tray_callback, viewer_state, wait_exit, wine_draws_frames)

LETTER = "Dear Sam,\r\n\r\nthank you for the photos of the garden."
TYPED_FIRST = " The roses are"
TYPED_DURING = " lovely this year and the apple tree is full"
MARKER = "(!)"
KEY_EVERY_MS = 120
BURST_GAP = 0.05  # seconds between replayed keys, well under the typing pace
FORMAT_NAMES = {1: "CF_TEXT", 7: "CF_OEMTEXT", 13: "CF_UNICODETEXT", 16: "CF_LOCALE"}
STARTED = time.time()


def say(line):
    print("[%4.1f s] %s" % (time.time() - STARTED, line), flush=True)


def shown(text):
    return '"%s"' % text.replace("\r\n", " / ")


def stored(s, slot):
    return plain_text_of(data(s, "Clip%d.img" % slot))


def snapshot(s, watch, slot, typed=""):
    """Presses F12, and with `typed` keeps typing at a steady pace from then on; waits until
    the capture is stored and notepad's text has settled. Returns what notepad showed from the
    key on: [(seconds since the key, text)]."""
    pressed = time.time()
    s.x11("xdotool", "key", "F12")
    if typed:
        say("  ... and goes on typing %s at a steady pace" % shown(typed))
        s.x11("xdotool", "type", "--delay", str(KEY_EVERY_MS), typed, timeout=60)
    wait_for(lambda: data(s, slot) is not None, 15, what="the snapshot " + slot)

    def settled():
        seen = watch.seen(pressed)
        return seen and time.time() - seen[-1][0] > 0.5 and MARKER not in seen[-1][1]

    wait_for(settled, 15, what="notepad's text to settle")
    return [(t - pressed, text) for t, text in watch.seen(pressed)]


def report(seen, before, typed=""):
    """Says what notepad showed while the snapshot ran, and how long the keyboard was held."""
    marked = [n for n, (_, text) in enumerate(seen) if MARKER in text]
    if not marked:
        say("- (the watcher did not catch the marker in notepad)")
        return
    first, last = marked[0], marked[-1]
    locked_at, locked_text = seen[first - 1] if first else seen[0]
    say("- %.2f s after the key the snapshot marked the caret in notepad with %s, copied the "
        "text and undid the marker" % (seen[first][0], MARKER))
    final = seen[-1][1]
    if not typed:
        back = next((t for t, text in seen[last:] if text == before), None)
        if back is None:
            say("- notepad's text did not come back as before: it reads %s" % shown(final))
        else:
            say("- keyboard held until notepad's text was back as before, %.2f s after the key"
                % back)
        return
    # Keys typed from the lock on are held back and typed in a burst when it ends.
    start = next((n for n in range(last, len(seen)) if final.startswith(seen[n][1]) and
                  len(seen[n][1]) > len(locked_text)), None)
    if start is None:
        say("- no typed key was held back: the typing ended before the keyboard was locked")
        return
    end = start
    while end + 1 < len(seen) and seen[end + 1][0] - seen[end][0] < BURST_GAP:
        end += 1
    say("- keyboard held %.2f s: no typed key reached notepad from %.2f s to %.2f s after the "
        "key; then the %d characters typed meanwhile came within %.2f s" % (
            seen[start][0] - locked_at, locked_at, seen[start][0],
            len(seen[end][1]) - len(locked_text), seen[end][0] - seen[start][0]))
    if final != before + typed:
        say("  notepad reads %s, not what was typed" % shown(final[len(before):]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--out", default="build/demo-window.png")
    a = ap.parse_args()
    out = os.path.abspath(a.out)
    if not prefix_ready(a.build):
        say("Wine prepares its settings folder for the demo; this takes half a minute, once")
    with WineSession(a.build, "demo") as s, wine_draws_frames(s):
        say("Snapkin starts in %s on the private display %s" % (s.app, s.display))
        program = start_backed_up(s)
        say("- it rests in the notification area; its window is hidden")

        open_notepad(s, LETTER, len(LETTER))
        watch = NotepadWatch(s)
        say("- notepad is open with a short letter: %s" % shown(LETTER))
        s.x11("xdotool", "type", "--delay", "60", TYPED_FIRST)
        text = LETTER + TYPED_FIRST
        wait_for(lambda: editor_text(s) == text, 15, what="the typing")
        say("- the user types %s" % shown(TYPED_FIRST))

        say("- the user presses F12, Snapkin's function key")
        seen = snapshot(s, watch, "Clip0.img")
        say("- snapshot 1 stored: Data\\Clip0.img (the clipboard copy) and Clip0.tmb (its row)")
        report(seen, text)
        say("  it holds %s, %s marking the caret" % (shown(stored(s, 0)), MARKER))

        say("- the user presses F12 again")
        seen = snapshot(s, watch, "Clip1.img", TYPED_DURING)
        say("- snapshot 2 stored: Data\\Clip1.img and Clip1.tmb")
        report(seen, text, TYPED_DURING)
        say("  it holds %s: the text as it stood when the keyboard was locked"
            % shown(stored(s, 1)))
        say("  notepad now reads %s" % shown(seen[-1][1]))

        tray_callback(s, LEFT_UP)
        wait_for(lambda: main_windows(s) == [SHOWN], 10, what="the main window")
        origin = viewer_state(s)["client"]
        say("- a click on the tray icon opens the main window; its list:")
        listed = {n: caption.rstrip() for n, caption in read_rows(s).items() if caption.strip()}
        for n, caption in sorted(listed.items()):
            say("    row %d: %s" % (n, caption))
        newest = max(listed)  # row n shows slot n, and the second snapshot went to slot 1
        hover_row(s, origin, newest, viewer_state(s))
        body = data(s, "Clip%d.tmb" % newest)[:-50].decode("latin-1")
        preview = wait_for(lambda: (lambda label: label if label and label in body else None)(
            viewer_state(s).get("label", "")), 10, what="the preview")
        say("- the pointer rests on the newest row; the preview shows %s" % shown(preview))
        time.sleep(0.5)
        shoot_window(s, CAPTION, out)
        say("- picture of the window saved to %s" % out)

        press_copy_button(s, origin)
        formats = clipboard_formats(s)
        say('- "Copy to Clipboard" puts the snapshot back and the window goes to the tray')
        say("- the clipboard now holds %s" % shown(
            (formats.get(1) or b"").split(b"\0")[0].decode("latin-1")))
        say("  in the formats %s" % ", ".join(FORMAT_NAMES.get(k, str(k)) for k in formats))

        program.terminate()
        wait_exit(program, 10)
    say("demo ended; every process it started is gone")


if __name__ == "__main__":
    main()
