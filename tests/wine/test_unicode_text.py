#!/usr/bin/env python3
"""Text in any script, in the real program: a notepad document in Greek and Cyrillic whose file
name is Cyrillic is snapshotted with the function key; the row shows the caption and the
preview the text as typed, read back as Unicode from the controls; the files whose bytes are
fixed hold what they always held; "Copy to Clipboard" still gives the slot back byte-exact; and
the help panes of both windows hold and show Greek and Cyrillic."""
import json
import os
import re

from harness import WineSession, main_for_tests, wait_for
from other_programs import clipboard_formats, editor_text
from shell_session import (CAPTION, FIRST_ROW, HELP_BODY, HELP_TITLE, MAIN_HELP_BODY,
                           MAIN_HELP_TITLE, NAMES, OPTIONS, OPTIONS_BUTTON, click, client_origin,
                           clipped, data, dialog_open, focus_window, hover, hover_row,
                           press_copy_button, read_image_file, shoot_window, show_main_window,
                           snap_with_f12, start_backed_up, viewer_state)

FILE_NAME = "Привет мир.txt"
DOCUMENT = "Привет мир, καλημέρα κόσμε\r\nвторая строка"
CARET = 6  # after the first word
SAMPLE = "Ωμέγα – Щука"
LABEL1 = 1300


def unicode_texts(s, caption, *settings):
    """{control id: text} of a window, read with the W functions; `settings` are pairs of a
    control id and a text to send the control first."""
    args = []
    for control, text in zip(settings[::2], settings[1::2]):
        args += [str(control), text.encode("utf-8").hex()]
    code, out = s.run_tool("unicode_texts.exe", caption, *args)
    assert code == 0, out
    texts = {}
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if parts[0] == "control":
            texts[int(parts[1])] = json.loads(parts[2])
    return texts


def open_document(s):
    """Notepad with the document, the caret after its first word."""
    with open(s.path(FILE_NAME), "wb") as f:
        f.write(b"\xef\xbb\xbf" + DOCUMENT.encode("utf-8"))  # notepad reads it as Unicode
    s.start("notepad", FILE_NAME)
    wid = focus_window(s, "%s - Notepad" % FILE_NAME)
    # The probe reads the text in the code page: one character a letter.
    wait_for(lambda: len(editor_text(s) or "") == len(DOCUMENT), 30, what="notepad's text")
    s.x11("xdotool", "key", "--clearmodifiers", "ctrl+Home")
    s.x11("xdotool", "key", "--delay", "10", *(["Right"] * CARET))
    return wid


def keep_picture(s, caption, name):
    """A picture of the window beside the build, to be looked at."""
    shoot_window(s, caption, os.path.join(s.build, name))


def greek_and_cyrillic_show_as_typed_in_the_row_and_the_preview(build):
    with WineSession(build, "unicode") as s:
        s.env["LC_ALL"] = "C.UTF-8"  # Unix file names and arguments in UTF-8
        start_backed_up(s)
        notepad = open_document(s)
        snap_with_f12(s, "Clip0.img")
        # Out of the way of the pictures of the program's windows.
        s.x11("xdotool", "windowmove", notepad, "600", "500")

        # The files of fixed format hold the text in the system code page, as ever.
        records = read_image_file(data(s, "Clip0.img"))
        unicode = [r[2] for r in records if r[0] == 13][0]
        marked = DOCUMENT[:CARET] + "(!)" + DOCUMENT[CARET:]
        assert unicode.decode("utf-16-le").split("\0")[0] == marked
        plain = [r[2] for r in records if r[0] == 1][0].split(b"\0")[0]
        tmb = data(s, "Clip0.tmb")
        assert tmb[:-50] == plain and b"?" in plain, tmb
        description = tmb[-50:].decode("latin-1")
        assert re.match(r"^\d\d:\d\d - \?{6} \?{3}\.txt - notepad +$", description), description
        row = (description[:8] + FILE_NAME + " - Notepad").ljust(50)
        # Copied after the pair.
        side = wait_for(lambda: data(s, "Clip0.uni"), 5, what="Clip0.uni").decode("utf-8")
        side = side.split("\n")
        assert side[2:] == ["extract marked", "row " + row, ""], side

        show_main_window(s)
        origin = client_origin(s, CAPTION)
        hover_row(s, origin, 0, viewer_state(s))
        texts = wait_for(lambda: (lambda t: t if t.get(LABEL1) == marked else None)(
            unicode_texts(s, CAPTION)), 10, what="the Unicode preview")
        assert texts[FIRST_ROW] == row, texts[FIRST_ROW]
        # The help panes hold text in any script and show it in a font that has its letters.
        texts = unicode_texts(s, CAPTION, MAIN_HELP_TITLE, SAMPLE, MAIN_HELP_BODY, SAMPLE)
        assert texts[MAIN_HELP_TITLE] == SAMPLE and texts[MAIN_HELP_BODY] == SAMPLE, texts
        keep_picture(s, CAPTION, "unicode-main-window.png")

        press_copy_button(s, origin)
        formats = clipboard_formats(s)
        for fid, name, body in records:
            assert formats.get(name or fid) == body, (name or fid, formats.get(name or fid))

        show_main_window(s)
        x, y = client_origin(s, CAPTION)
        click(s, x + OPTIONS_BUTTON[0], y + OPTIONS_BUTTON[1], 1)
        wait_for(lambda: dialog_open(s), 10, what="the options dialog")
        # The help pane's font holds its longest text as the old one did.
        hover(s, OPTIONS, NAMES)
        wait_for(lambda: unicode_texts(s, OPTIONS).get(HELP_TITLE) == "Program Pre-Settings", 10,
                 what="the presets' help")
        assert clipped(s) == 0
        texts = unicode_texts(s, OPTIONS, HELP_TITLE, SAMPLE, HELP_BODY, SAMPLE)
        assert texts[HELP_TITLE] == SAMPLE and texts[HELP_BODY] == SAMPLE, texts
        keep_picture(s, OPTIONS, "unicode-options.png")


if __name__ == "__main__":
    main_for_tests([greek_and_cyrillic_show_as_typed_in_the_row_and_the_preview])
