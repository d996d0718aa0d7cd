#!/usr/bin/env python3
"""The snapshot list previews the snapshot under the pointer (its text, or its picture fitted
into the pane) and "Copy to Clipboard" puts the slot's whole clipboard back, byte-exact and
marked, and sends the window to the tray."""
import os
import subprocess
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import clipboard_formats
from shell_session import (OWN_FORMATS, SLOT0_FORMATS, TEXT_BODY, description, hover_row,
                           image_file, press_copy_button, small_dib, start_shown, viewer_state)


def thumbnail(s, width, height):
    """A red JPEG picture, made by ImageMagick, as a snapshot's thumbnail body."""
    target = os.path.join(s.root, "thumb.jpg")
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:#ff0000",
                    "-quality", "75", target], check=True, timeout=60)
    with open(target, "rb") as f:
        return f.read()


def test_slots(s):
    """Slot 0 a text snapshot, slot 1 a picture snapshot; slot 2 and above are empty."""
    return {
        "Clip0.img": image_file(SLOT0_FORMATS),
        "Clip0.tmb": TEXT_BODY + description("09:14 - Invoice - Notepad"),
        "Clip1.img": image_file([(8, "", small_dib())]),
        "Clip1.tmb": thumbnail(s, 360, 120) + description("09:20 - Drawing - Paint"),
    }


def screen_colour(s, x, y):
    out = s.x11("import", "-window", "root", "-crop", "1x1+%d+%d" % (x, y), "-depth", "8",
                "txt:-")
    rgb = out.splitlines()[1].split("(", 1)[1].split(")", 1)[0].split(",")[:3]
    return tuple(int(float(v)) for v in rgb)


def hovering_previews_text_pictures_and_empty_rows(build):
    with WineSession(build, "viewer-hover") as s:
        origin = start_shown(s, test_slots(s))
        rows = viewer_state(s)["rows"]
        assert len(rows) == 30, rows

        hover_row(s, origin, 0, {"rows": rows})
        state = wait_for(lambda: (lambda st: st if st["label"] == TEXT_BODY.decode() else None)(
            viewer_state(s)), 10, what="the text preview")
        assert not state["picture1"].visible
        visible, (left, top, width, height) = state["copybutton"]
        assert visible and left == round(3185 / 15) and top == rows[0][1], state["copybutton"]
        assert all(r[2] == round(4637 / 15) for r in state["rows"].values()), state["rows"]
        # The button is seen over the highlighted row, not painted over by it.
        # Just left of the button the row shows its background, past the end of its text.
        white = (255, 255, 255)
        row_colour = wait_for(lambda: (lambda c: c if c != white else None)(screen_colour(
            s, origin[0] + left - 6, origin[1] + rows[0][1] + rows[0][3] // 2)), 5,
            what="the row highlighted")
        button_colour = screen_colour(s, origin[0] + left + 4, origin[1] + top + 3)
        assert row_colour != button_colour, (row_colour, button_colour)

        hover_row(s, origin, 1, state)
        state = wait_for(lambda: (lambda st: st if st["picture1"].visible else None)(viewer_state(s)),
                         10, what="the picture preview")
        assert state["label"] == TEXT_BODY.decode()  # left under the picture
        pleft, ptop, pwidth, pheight = state["picture1"].rect
        ileft, itop, iwidth, iheight = state["image1"].rect
        assert state["image1"].visible
        # 360 x 120 pixels are wider than the pane: fitted to its inner width, centred in height.
        inner_width, inner_height = pwidth - 2, pheight - 2
        assert ileft == 0 and iwidth == inner_width, state["image1"]
        assert abs(iheight - inner_width / 3) <= 1, state["image1"]
        assert abs(itop - (inner_height - iheight) / 2) <= 1, state["image1"]
        x = origin[0] + pleft + 1 + ileft + iwidth // 2
        y = origin[1] + ptop + 1 + itop + iheight // 2
        r, g, b = screen_colour(s, x, y)
        assert r > 200 and g < 60 and b < 60, (r, g, b)
        assert state["copybutton"].rect[1] == rows[1][1]

        hover_row(s, origin, 2, state)  # an empty row
        state = wait_for(lambda: (lambda st: st if st["label"] == "" else None)(viewer_state(s)),
                         10, what="the preview cleared")
        assert not state["picture1"].visible
        assert not state["copybutton"].visible

        hover_row(s, origin, 0, state)  # back: read again
        wait_for(lambda: viewer_state(s)["label"] == TEXT_BODY.decode(), 10,
                 what="the text preview again")


def copy_to_clipboard_restores_the_slot_byte_exact(build):
    with WineSession(build, "viewer-copy") as s:
        origin = start_shown(s, test_slots(s))
        hover_row(s, origin, 0, viewer_state(s))
        press_copy_button(s, origin)

        formats = clipboard_formats(s)
        for fid, name, data in SLOT0_FORMATS:
            key = name or fid
            assert formats.get(key) == data, "%r: got %r, want %r" % (key, formats.get(key), data)
        for name in OWN_FORMATS:
            assert formats.get(name) == b"ok", (name, formats.get(name))
        assert "ScrivanoData" not in formats
        # The next ticks find the mark and leave the clipboard as it is.
        time.sleep(2.5)
        assert clipboard_formats(s) == formats


if __name__ == "__main__":
    main_for_tests([hovering_previews_text_pictures_and_empty_rows,
                    copy_to_clipboard_restores_the_slot_byte_exact])
