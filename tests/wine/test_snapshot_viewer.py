#!/usr/bin/env python3
"""The snapshot list previews the snapshot under the pointer (its text, or its picture fitted
into the pane) and "Copy to Clipboard" puts the slot's whole clipboard back, byte-exact and
marked, and sends the window to the tray."""
import os
import struct
import subprocess
import time

from harness import WineSession, main_for_tests, wait_for
from shell_session import LEFT_UP, main_windows, start_tray_keeper, tray_callback
from test_snapshot import unescape

DEFAULT_SETTINGS = bytes([0x04, 0, 0x0C, 0, 0x01, 0, 0x01, 0, 0x02, 0])  # no first run
TEXT_BODY = b"Dear Sir,\r\nthe invoice (!)is attached."
OWN_FORMATS = ["SnapkinData", "Marrowby", "Quenlock", "PictavoData"]


def description(text):
    return text.encode("latin-1")[:50].ljust(50, b" ")


def small_dib():
    """A 2 x 2 24-bit bitmap: its information header and two padded rows."""
    header = struct.pack("<iiiHHiiiiii", 40, 2, 2, 1, 24, 0, 16, 2835, 2835, 0, 0)
    return header + bytes([0, 0, 255, 0, 255, 0, 0, 0]) + bytes([255, 0, 0, 255, 255, 255, 0, 0])


# The clipboard slot 0 holds: format id (registered ones by name), name, data.
SLOT0_FORMATS = [
    (1, "", b"Dear Sir,\r\nthe invoice is attached.\0"),
    (0xC100, "HTML Format", b"Version:0.9\r\n<b>Dear Sir</b>\0"),
    (8, "", small_dib()),
    (0xC101, "Snapkin Test Private", bytes(range(256)) + b"\0\0\xff"),
]


def image_file(records):
    out = struct.pack("<ii", -1, len(records))
    for fid, name, data in records:
        out += struct.pack("<ii", fid, len(name)) + name.encode("latin-1")
        out += struct.pack("<i", len(data)) + data
    return out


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


def showcase_slots(s):
    """A morning's snapshots for the README's picture."""
    texts = [
        ("09:02 - Untitled - Notepad", b"Shopping: milk, bread,(!) coffee"),
        ("09:14 - Re: invoice 4711 - Write Email", b"Dear Mr Brown,\r\n\r\nthank you for "
         b"your letter of 3 May.(!)"),
        ("09:31 - notes.txt - Notepad", b"Meeting at 10:30 in room 2.\r\nBring the figures(!)"),
        ("09:47 - Report - Write Email", b"Dear Ms Green,\r\n\r\nplease find the quarterly "
         b"report below. Sales rose by 4 %\r\nin the north and stayed level in the south."
         b"\r\n\r\nThe figures for(!)"),
        ("10:05 - Untitled - Notepad", b"To do:\r\n- call the bank\r\n- (!)"),
    ]
    files = {}
    for n, (caption, body) in enumerate(texts):
        files["Clip%d.img" % n] = image_file([(1, "", body.replace(b"(!)", b"") + b"\0")])
        files["Clip%d.tmb" % n] = body + description(caption)
    return files


def seed_slots(s, slots=test_slots):
    with open(s.path("Snapkin.ini"), "wb") as f:
        f.write(DEFAULT_SETTINGS)
    os.makedirs(s.path("Data"))
    for name, data in slots(s).items():
        with open(s.path("Data", name), "wb") as f:
            f.write(data)


def viewer_state(s):
    # Each main tick gives the window another caption for a moment; ask again then.
    for _ in range(5):
        code, out = s.run_tool("viewer_state.exe")
        if code != 2:
            break
        time.sleep(0.2)
    assert code == 0, out
    state = {"rows": {}}
    for line in out.splitlines():
        key, _, rest = line.partition(" ")
        if key == "label":
            state["label"] = unescape(rest)
        elif key == "client":
            state["client"] = tuple(int(v) for v in rest.split())
        elif key == "row":
            n, *place = rest.split()
            state["rows"][int(n)] = tuple(int(v) for v in place[1:])
        elif rest != "none":
            v = [int(x) for x in rest.split()]
            state[key] = (v[0] == 1, tuple(v[1:]))
    return state


def start_shown(s, slots=test_slots):
    s.install()
    seed_slots(s, slots)
    start_tray_keeper(s)
    s.start_program()
    wait_for(lambda: main_windows(s) == [(False, True)], 30, what="the program in the tray")
    tray_callback(s, LEFT_UP)
    wait_for(lambda: main_windows(s) == [(True, False)], 10, what="the window shown")
    return viewer_state(s)["client"]


def hover_row(s, origin, row, state):
    """Moves the real pointer onto a row, a little inside its left end."""
    left, top, _, height = state["rows"][row]
    s.x11("xdotool", "mousemove", str(origin[0] + left + 30), str(origin[1] + top + height // 2))
    time.sleep(0.1)
    s.x11("xdotool", "mousemove_relative", "--", "2", "0")  # a second move, as a hand makes


def screen_colour(s, x, y):
    out = s.x11("import", "-window", "root", "-crop", "1x1+%d+%d" % (x, y), "-depth", "8",
                "txt:-")
    rgb = out.splitlines()[1].split("(", 1)[1].split(")", 1)[0].split(",")[:3]
    return tuple(int(float(v)) for v in rgb)


def hovering_previews_text_pictures_and_empty_rows(build):
    with WineSession(build, "viewer-hover") as s:
        origin = start_shown(s)
        rows = viewer_state(s)["rows"]
        assert len(rows) == 30, rows

        hover_row(s, origin, 0, {"rows": rows})
        state = wait_for(lambda: (lambda st: st if st["label"] == TEXT_BODY.decode() else None)(
            viewer_state(s)), 10, what="the text preview")
        assert not state["picture1"][0]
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
        state = wait_for(lambda: (lambda st: st if st["picture1"][0] else None)(viewer_state(s)),
                         10, what="the picture preview")
        assert state["label"] == TEXT_BODY.decode()  # left under the picture
        shown, (pleft, ptop, pwidth, pheight) = state["picture1"]
        visible, (ileft, itop, iwidth, iheight) = state["image1"]
        assert visible
        # 360 x 120 pixels are wider than the pane: fitted to its inner width, centred in height.
        inner_width, inner_height = pwidth - 2, pheight - 2
        assert ileft == 0 and iwidth == inner_width, state["image1"]
        assert abs(iheight - inner_width / 3) <= 1, state["image1"]
        assert abs(itop - (inner_height - iheight) / 2) <= 1, state["image1"]
        x = origin[0] + pleft + 1 + ileft + iwidth // 2
        y = origin[1] + ptop + 1 + itop + iheight // 2
        r, g, b = screen_colour(s, x, y)
        assert r > 200 and g < 60 and b < 60, (r, g, b)
        assert state["copybutton"][1][1] == rows[1][1]

        hover_row(s, origin, 2, state)  # an empty row
        state = wait_for(lambda: (lambda st: st if st["label"] == "" else None)(viewer_state(s)),
                         10, what="the preview cleared")
        assert not state["picture1"][0]
        assert not state["copybutton"][0]

        hover_row(s, origin, 0, state)  # back: read again
        wait_for(lambda: viewer_state(s)["label"] == TEXT_BODY.decode(), 10,
                 what="the text preview again")


def press_copy_button(s, origin):
    """Clicks "Copy to Clipboard" once it shows beside the hovered row, and waits until the
    window has gone back to the tray."""
    state = wait_for(lambda: (lambda st: st if st["copybutton"][0] else None)(
        viewer_state(s)), 10, what="the copy button")
    _, (left, top, width, height) = state["copybutton"]
    s.x11("xdotool", "mousemove", str(origin[0] + left + width // 2),
          str(origin[1] + top + height // 2), "click", "1")
    wait_for(lambda: main_windows(s) == [(False, True)], 10, what="the window in the tray")


def clipboard_formats(s):
    code, out = s.run_tool("clipboard_dump.exe")
    assert code == 0, out
    formats = {}
    for line in out.splitlines():
        parts = line.split(" ", 4)
        if parts[0] != "format":
            continue
        fid, size, data, name = int(parts[1]), parts[2], parts[3], parts[4].rstrip("\r")
        key = name if name != "-" else fid
        formats[key] = None if size == "none" else bytes.fromhex(data)
    return formats


def copy_to_clipboard_restores_the_slot_byte_exact(build):
    with WineSession(build, "viewer-copy") as s:
        origin = start_shown(s)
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
