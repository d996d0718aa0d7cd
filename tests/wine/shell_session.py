"""What the Wine tests share about Snapkin itself: starting it with another tray icon beside it,
its main window (found by caption, its snapshot list read and pointed at), its tray icon
clicked with the real pointer and read off the screen, the options dialog, the help pages it
opens, a snapshot taken with the function key, and the files it keeps beside itself."""
import collections
import contextlib
import os
import re
import struct
import subprocess
import time

from harness import pids_of, unescape, wait_for, windows_path

CAPTION = " Snapkin !"
OPTIONS = "Snapkin - Options"
# A first run's settings: interval 4, F12, Ctrl, sound on, reserved 2. Written before the start,
# they keep the program from taking its first-run steps.
DEFAULT_SETTINGS = bytes([0x04, 0, 0x0C, 0, 0x01, 0, 0x01, 0, 0x02, 0])
# The formats the program marks its own clipboard writes with.
OWN_FORMATS = ["SnapkinData", "Marrowby", "Quenlock", "PictavoData"]
TRAY_CALLBACK = 512  # the mouse-move message; the icon id and the mouse event come with it
LEFT_UP, RIGHT_UP = 514, 517
ICON = 20  # pixels a side of an icon in Wine's stand-alone tray window


# At every main tick the program gives its window another caption for a moment (its
# instance check looks for another window with its own): a window looked up by caption in
# that moment is not found, so a lookup that finds none is made again before it counts.
LOOKUPS = 3
LOOKUP_PAUSE = 0.05


def run_tool(s, *args):
    """Runs window_tool.exe; a start that Wine's loader fails now and then is tried again, and
    so is a lookup that found no window (see LOOKUPS)."""
    for _ in range(LOOKUPS):
        code, out = s.run_tool("window_tool.exe", *args)
        if "failed to map the shared user data" not in out and "no window captioned" not in out:
            break
        time.sleep(LOOKUP_PAUSE)
    return code, out


# Centres of the main window's buttons and its preview pane in client pixels at 15 twips per
# pixel (96 dots per inch).
OPTIONS_BUTTON = (4800 + 1152 // 2) // 15, (7020 + 672 // 2) // 15
DISABLE_BUTTON = (7260 + 1190 // 2) // 15, (7380 + 312 // 2) // 15
HELP_BUTTON = (6000 + 1212 // 2) // 15, (7380 + 312 // 2) // 15
UPGRADES_BUTTON = (7260 + 1190 // 2) // 15, (7020 + 312 // 2) // 15
PREVIEW = (4800 + 3648 // 2) // 15, (3240 + 3684 // 2) // 15

MainWindow = collections.namedtuple("MainWindow", "visible minimized")
IN_TRAY = MainWindow(visible=False, minimized=True)  # how the program rests
SHOWN = MainWindow(visible=True, minimized=False)
HIDDEN = MainWindow(visible=False, minimized=False)  # while a dialog of the program is open


def main_windows(s):
    """A MainWindow for every top-level window captioned exactly " Snapkin !"; [] only when
    none was there in LOOKUPS looks."""
    for _ in range(LOOKUPS):
        code, out = run_tool(s, "find", CAPTION)
        assert code == 0, out
        found = []
        for line in out.splitlines():
            parts = line.split()
            if parts and parts[0] == "window":
                found.append(MainWindow(visible=parts[3] == "1", minimized=parts[5] == "1"))
        if found:
            return found
        time.sleep(LOOKUP_PAUSE)
    return []


def start_tray_keeper(s):
    """Starts tray_keeper.exe and waits for Wine's tray window. Now and then the first Wine
    program of a fresh display finds no desktop process yet and ends at once; it is started
    again then."""
    shown = lambda: s.x11("xdotool", "search", "--onlyvisible", "--name", "Wine System Tray",
                          check=False).strip()
    for _ in range(3):
        keeper = s.start(os.path.join(s.build, "tray_keeper.exe"))
        wait_for(lambda: shown() or keeper.poll() is not None, 30, what="the tray window")
        if shown():
            return
        time.sleep(1)
    raise AssertionError("tray_keeper.exe could not show an icon")


def start_in_tray(s):
    """Starts Snapkin beside another tray icon and waits until it rests hidden in the tray.

    Without a window manager, Wine hides its stand-alone tray window when the last icon goes
    and waits two seconds for a manager that never answers; Snapkin deletes and re-adds its
    icon on every change, so the icon of tray_keeper.exe keeps the tray from emptying.
    """
    s.install()
    start_tray_keeper(s)
    proc = s.start_program()
    wait_for(lambda: main_windows(s) == [IN_TRAY], 30, what="a hidden, minimized main window")
    return proc


def show_main_window(s):
    """Shows the resting program's window as a left click on its tray icon does."""
    tray_callback(s, LEFT_UP)
    wait_for(lambda: main_windows(s) == [SHOWN], 10, what="the main window shown")


def start_on_data(s, files, folders=()):
    """Starts the program, past its first run, on a Data folder holding `files` {name: bytes}
    and the empty `folders`, and waits until it rests in the tray."""
    s.install()
    with open(s.path("Snapkin.ini"), "wb") as f:
        f.write(DEFAULT_SETTINGS)
    os.makedirs(s.path("Data"))
    for name in folders:
        os.makedirs(s.path("Data", name))
    for name, content in files.items():
        with open(s.path("Data", name), "wb") as f:
            f.write(content)
    start_tray_keeper(s)
    s.start_program()
    wait_for(lambda: main_windows(s) == [IN_TRAY], 30, what="the program in the tray")


def start_shown(s, files):
    """start_on_data, then shows the window; returns the screen origin of its client area."""
    start_on_data(s, files)
    show_main_window(s)
    return viewer_state(s)["client"]


def preset_record(name, kind):
    """One 52-byte record of Progs.dat: the name, space-padded (a trailing blank kept as a NUL),
    and its PresetType."""
    data = name.encode("latin-1")
    if data.endswith(b" "):
        data = data[:-1] + b"\0"
    return data.ljust(50, b" ") + kind.to_bytes(2, "little")


def start_backed_up(s, settings=None, presets=None):
    """Starts the program in the tray (with `settings` as its Snapkin.ini, and `presets`, a list
    of (name, PresetType), as its Progs.dat) and waits for its first clipboard backup, which a
    snapshot restores."""
    s.install()
    if settings:
        with open(s.path("Snapkin.ini"), "wb") as f:
            f.write(settings)
    if presets:
        os.makedirs(s.path("Data"), exist_ok=True)
        with open(s.path("Data", "Progs.dat"), "wb") as f:
            f.write(b"".join(preset_record(name, kind) for name, kind in presets))
    s.install = lambda names=None: s.app  # installed once, with the settings
    proc = start_in_tray(s)
    wait_for(lambda: data(s, "Clip.sav") is not None, 10, what="the first backup")
    return proc


def snap_with_f12(s, slot_file):
    """Presses F12 and waits until the snapshot has been written and the keyboard is free. The
    key method writes its capture as Data/Test.img, which stays; the quiet method writes its
    files once, into the slot."""
    def written(name):
        path = name and s.path("Data", name)
        return os.path.getmtime(path) if path and os.path.exists(path) else 0

    before = written("Test.img"), written(slot_file)
    s.x11("xdotool", "key", "F12")
    # The program gives a busy editor up to 10 s for each step before it copies.
    wait_for(lambda: (written("Test.img"), written(slot_file)) != before and
             (written("Test.img") or written(slot_file)), 30, what="the capture")
    # The store and its rotation are part of the snapshot: its end bounds them on a busy machine.
    wait_for_snapshot_end(s)
    if slot_file:
        description = os.path.splitext(slot_file)[0] + ".tmb"
        wait_for(lambda: data(s, slot_file) is not None and data(s, description) is not None, 2,
                 what=slot_file + " and " + description)


def wait_for_snapshot_end(s, timeout=30):
    """Waits until the running snapshot has ended: the undo keys, the store and its rotation,
    the restore of the clipboard and the held-back keys. The program notes a snapshot that has
    changed the clipboard in "Snapshot.run" and removes the note at its end."""
    # Only asked whether it is there: a read could meet the note as it is being removed.
    wait_for(lambda: not os.path.exists(s.path("Data", "Snapshot.run")), timeout, step=0.05,
             what="the snapshot to end")


SNAPS_CHOSEN_QUERY = 0x8000 + 0x50  # WM_APP + 0x50: requests handed to the snapshot methods


def snaps_chosen(s):
    """(primary, alternative): how many snapshot requests went to each method, or None while a
    snapshot runs (the window answers between snapshots only)."""
    code, out = run_tool(s, "send", CAPTION, str(SNAPS_CHOSEN_QUERY), "0", "0")
    if code != 0:
        return None
    value = int(out.split()[1])
    return value & 0xFFFF, value >> 16


def snapkin_pid(s):
    """The Linux process running this session's Snapkin.exe."""
    found = pids_of("Snapkin.exe", os.path.basename(s.root))
    assert found, "no Snapkin process"
    return found[0]


def tray_callback(s, code):
    """Sends the tray's callback as the shell does: message 512, icon id 1, the mouse event."""
    code_, out = run_tool(s, "post", CAPTION, str(TRAY_CALLBACK), "1", str(code))
    assert code_ == 0, out


def snapkin_icon_centre(s):
    """Where the pointer clicks Snapkin's tray icon: the last one, as it is always re-added."""
    tray = s.x11("xdotool", "search", "--onlyvisible", "--name", "Wine System Tray").split()[0]
    geometry = s.x11("xdotool", "getwindowgeometry", "--shell", tray)
    g = dict(line.split("=") for line in geometry.split())
    x, y, width = int(g["X"]), int(g["Y"]), int(g["WIDTH"])
    icons = 2  # the keeper's and Snapkin's
    assert width >= icons * ICON, geometry
    return x + (icons - 1) * ICON + ICON // 2, y + ICON // 2


def visible_of_class(s, window_class):
    """How many top-level windows of a class are visible ("#32768": open popup menus)."""
    code, out = run_tool(s, "class", window_class)
    assert code == 0, out
    return int(out.split()[1])


def open_menus(s):
    return visible_of_class(s, "#32768")


def click(s, x, y, button):
    s.x11("xdotool", "mousemove", str(x), str(y), "click", str(button))


def wait_exit(proc, timeout):
    """Seconds until the process ended; fails after `timeout`."""
    start = time.time()
    wait_for(lambda: proc.poll() is not None, timeout, step=0.05, what="the program to end")
    return time.time() - start


def client_origin(s, caption):
    """Screen position of a window's client area: without a window manager Wine's X window for
    a top-level window is exactly its client area."""
    xid = s.x11("xdotool", "search", "--onlyvisible", "--name", "^%s$" % caption).split()[0]
    g = dict(line.split("=") for line in s.x11("xdotool", "getwindowgeometry", "--shell",
                                              xid).split())
    return int(g["X"]), int(g["Y"])


def press_key_in(s, x, y, key):
    """Moves the pointer to (x, y), gives the X window there the focus and presses a key."""
    s.x11("xdotool", "mousemove", str(x), str(y))
    where = dict(line.split("=") for line in
                 s.x11("xdotool", "getmouselocation", "--shell").split())
    s.x11("xdotool", "windowfocus", "--sync", where["WINDOW"])
    s.x11("xdotool", "key", key)


@contextlib.contextmanager
def screen_dpi(s, dpi):
    """Makes Wine report `dpi` dots per inch (1440 / dpi twips per pixel) while in effect."""
    key = r"HKCU\Control Panel\Desktop"

    def reg(*args):
        subprocess.run([s.loader, "reg"] + list(args), env=s.env, capture_output=True,
                       timeout=60, check=True)

    reg("add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
    try:
        yield
    finally:
        reg("delete", key, "/v", "LogPixels", "/f")


X11_DRIVER_KEY = r"HKCU\Software\Wine\X11 Driver"


@contextlib.contextmanager
def wine_draws_frames(s):
    """Wine draws the windows' own frames and captions, as without an X window manager it
    otherwise shows none; for pictures. Set in the prefix before the programs start, and taken
    back afterwards."""
    def reg(*args):
        subprocess.run([s.loader, "reg"] + list(args), env=s.env, capture_output=True,
                       timeout=60)

    reg("add", X11_DRIVER_KEY, "/v", "Managed", "/d", "N", "/f")
    try:
        yield
    finally:
        reg("delete", X11_DRIVER_KEY, "/v", "Managed", "/f")


def shoot_window(s, caption, out):
    """Saves the picture of the first top-level window with this caption as `out` (a PNG)."""
    code, rect = run_tool(s, "rect", caption)
    assert code == 0, rect
    left, top, right, bottom = (int(v) for v in rect.split()[1:5])
    shot = os.path.join(s.root, "screen.png")
    s.screenshot(shot)
    subprocess.run(["/usr/bin/convert", shot, "-crop", "%dx%d+%d+%d" %
                    (right - left, bottom - top, left, top), "+repage", out], check=True,
                   timeout=60)


def focus_window(s, title):
    """Finds the visible window whose name contains `title` and gives it the keyboard focus;
    without a window manager the X focus follows the pointer, so the pointer goes there too."""
    def focused():
        # Wine may destroy an X window between the search and the move (BadWindow): try each
        # window found, and search again until one takes the focus.
        for wid in s.x11("xdotool", "search", "--onlyvisible", "--name", title,
                         check=False).split():
            moved = subprocess.run(["xdotool", "mousemove", "--window", wid, "60", "60"],
                                   env=s.env, capture_output=True, timeout=20).returncode == 0
            if moved and subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=s.env,
                                        capture_output=True, timeout=20).returncode == 0:
                return wid
        return None

    return wait_for(focused, 30, what="window %r" % title)


def keys_to_window(s, title, names, done, what, tries=3, timeout=5):
    """Clicks into the window, as a user brings it in front, and types the keys until `done()`:
    Wine may keep another window active a moment after X gave this one the focus, and keys
    typed then are lost. Only for a click and keys that do the same when repeated."""
    for _ in range(tries):
        window = focus_window(s, title)
        s.x11("xdotool", "mousemove", "--window", window, "60", "60", "click", "1")
        s.x11("xdotool", "key", "--clearmodifiers", "--delay", "60", *names)
        try:
            return wait_for(done, timeout, what=what)
        except AssertionError:
            continue
    raise AssertionError("%s never came, %d times typed" % (what, tries))


def tray_icon_colours(s):
    """The colours of Snapkin's tray icon as the screen shows it: how many pixels are yellow,
    red and blue (the faces are drawn in those colours on a plain background)."""
    x, y = snapkin_icon_centre(s)
    half = ICON // 2
    out = s.x11("import", "-window", "root", "-crop", "%dx%d+%d+%d" % (ICON, ICON, x - half,
                                                                       y - half), "txt:-")
    counts = {"yellow": 0, "red": 0, "blue": 0}
    for line in out.splitlines()[1:]:
        rgb = line.split("(", 1)[1].split(")", 1)[0].split(",")[:3]
        r, g, b = (int(float(v)) for v in rgb)
        if r > 180 and g > 180 and b < 100:
            counts["yellow"] += 1
        elif r > 180 and g < 80 and b < 80:
            counts["red"] += 1
        elif b > 180 and r < 100 and g < 160:
            counts["blue"] += 1
    return counts


def tray_face(s):
    """The colour most of the icon's face is drawn in."""
    counts = tray_icon_colours(s)
    colour = max(counts, key=counts.get)
    return colour if counts[colour] > 10 else None


# --- the snapshot list ---------------------------------------------------------------------
ROW_LINE = re.compile(r"^row (\d+) \[(.*)\]\r?$")
Control = collections.namedtuple("Control", "visible rect")  # rect: left, top, width, height


def read_rows(s):
    """Row captions of the running main window by row number, or None while there is no window."""
    code, out = s.run_tool("list_rows.exe")
    if code == 2:
        return None
    if code != 0:
        raise AssertionError("list_rows.exe failed (%d): %s" % (code, out))
    rows = {}
    for line in out.splitlines():
        m = ROW_LINE.match(line)
        if m:
            rows[int(m.group(1))] = m.group(2)
    return rows


def viewer_state(s):
    """The main window's list and preview as viewer_state.exe reads them: "client" (its
    screen origin), "rows" {n: (left, top, width, height)}, the preview's "label" text and
    a Control for each of "copybutton", "picture1" and "image1"."""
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
            state[key] = Control(visible=v[0] == 1, rect=tuple(v[1:]))
    return state


def hover_row(s, origin, row, state):
    """Moves the real pointer onto a row, a little inside its left end."""
    left, top, _, height = state["rows"][row]
    s.x11("xdotool", "mousemove", str(origin[0] + left + 30), str(origin[1] + top + height // 2))
    time.sleep(0.1)
    s.x11("xdotool", "mousemove_relative", "--", "2", "0")  # a second move, as a hand makes


def press_copy_button(s, origin):
    """Clicks "Copy to Clipboard" once it shows beside the hovered row, and waits until the
    window has gone back to the tray."""
    state = wait_for(lambda: (lambda st: st if st["copybutton"].visible else None)(
        viewer_state(s)), 10, what="the copy button")
    left, top, width, height = state["copybutton"].rect
    s.x11("xdotool", "mousemove", str(origin[0] + left + width // 2),
          str(origin[1] + top + height // 2), "click", "1")
    wait_for(lambda: main_windows(s) == [IN_TRAY], 10, what="the window in the tray")


# --- the options dialog and the help pages -------------------------------------------------
def window_texts(s, caption):
    """Runs window_texts.exe; a start that Wine's loader fails now and then is tried again."""
    for _ in range(3):
        code, out = s.run_tool("window_texts.exe", caption)
        if "failed to map the shared user data" not in out:
            break
    return code, out


def notice(s):
    """The text of the program's notice window, or "" while there is none."""
    code, out = window_texts(s, "class:SnapkinNotice")
    lines = [line.split(" ", 8) for line in out.splitlines()] if code == 0 else []
    return " ".join(unescape(parts[8]) for parts in lines if parts[0] == "control" and
                    len(parts) > 8)


def save_as(s, name):
    """Types `name` into the "Save As" dialog in front and presses Enter once the dialog shows
    the whole name: keys typed while the dialog is still setting itself up can be lost, so the
    name is typed again then."""
    def name_shown():
        code, out = window_texts(s, "Save As")
        return code == 0 and any(
            parts[0] == "control" and parts[2].lower() == "edit" and unescape(parts[8]) == name
            for parts in (line.split(" ", 8) for line in out.splitlines()) if len(parts) > 8)

    for _ in range(3):
        focus_window(s, "Save As")
        s.x11("xdotool", "key", "--clearmodifiers", "End", "shift+Home")
        s.x11("xdotool", "type", "--delay", "30", name)
        try:
            wait_for(name_shown, 5, step=0.2, what="the name in the Save As dialog")
            break
        except AssertionError:
            continue
    else:
        raise AssertionError("the Save As dialog never showed the name %r" % name)
    # The look at the dialog ran a program of its own: the keyboard focus goes back first.
    focus_window(s, "Save As")
    s.x11("xdotool", "key", "Return")


def dialog_open(s):
    """The options dialog is on the screen: made, with all its controls, and shown."""
    return (window_texts(s, OPTIONS)[0] == 0 and
            s.x11("xdotool", "search", "--onlyvisible", "--name", "^%s$" % OPTIONS,
                  check=False).strip() != "")


def wait_requests(s, n):
    """What the prefix's browser was asked to open, once it was asked `n` times."""
    return wait_for(lambda: len(s.browser_requests()) >= n and s.browser_requests(), 30,
                    what="%d browser request(s)" % n)


def assert_help_page(s, request, page):
    """The target is the page's short path: it is its own short form and leads to the page."""
    target, short, long = request
    expected = windows_path(s.path("Help", "%d.htm" % page))
    assert long.lower() == expected.lower(), (request, expected)
    assert target == short, request  # passed in its short form
    assert target.lower() != expected.lower(), request  # the session folder has a long name


# --- the files the program keeps beside itself ---------------------------------------------
def data(s, name):
    """A file of the program's Data folder, or None while there is none."""
    path = s.path("Data", name)
    return s.read("Data", name) if os.path.exists(path) else None


def read_image_file(blob):
    """Parses a clipboard image file (Clip.sav, ClipN.img); returns its records as
    (id, name, data)."""
    signature, count = struct.unpack_from("<ii", blob, 0)
    assert signature == -1, signature
    pos, records = 8, []
    for _ in range(count):
        fid, name_len = struct.unpack_from("<Ii", blob, pos)
        pos += 8
        name = blob[pos:pos + name_len].decode("latin-1")
        pos += name_len
        (data_len,) = struct.unpack_from("<i", blob, pos)
        pos += 4
        records.append((fid, name, blob[pos:pos + data_len]))
        pos += data_len
    assert pos == len(blob), "the file ends with the last record"
    return records


def image_file(records):
    """A clipboard image file of (id, name, data) records."""
    out = struct.pack("<ii", -1, len(records))
    for fid, name, content in records:
        out += struct.pack("<ii", fid, len(name)) + name.encode("latin-1")
        out += struct.pack("<i", len(content)) + content
    return out


def plain_text_of(blob):
    """The plain text (format 1) of a clipboard image file, up to its first 0 byte."""
    for fmt, _, body in read_image_file(blob):
        if fmt == 1:
            return body.split(b"\0", 1)[0].decode("latin-1")
    return None


def description(text):
    """The 50-byte description that ends a snapshot's ClipN.tmb file."""
    return text.encode("latin-1")[:50].ljust(50, b" ")


def small_dib():
    """A 2 x 2 24-bit bitmap: its information header and two padded rows."""
    header = struct.pack("<iiiHHiiiiii", 40, 2, 2, 1, 24, 0, 16, 2835, 2835, 0, 0)
    return header + bytes([0, 0, 255, 0, 255, 0, 0, 0]) + bytes([255, 0, 0, 255, 255, 255, 0, 0])


# A stored text snapshot: its clipboard formats (registered ones by name) and its preview.
SLOT0_FORMATS = [
    (1, "", b"Dear Sir,\r\nthe invoice is attached.\0"),
    (0xC100, "HTML Format", b"Version:0.9\r\n<b>Dear Sir</b>\0"),
    (8, "", small_dib()),
    (0xC101, "Snapkin Test Private", bytes(range(256)) + b"\0\0\xff"),
]
TEXT_BODY = b"Dear Sir,\r\nthe invoice (!)is attached."


# The options dialog.
# Control ids of the options window.
FUNCTION, INTERVAL, PLUS_MINUS, SOUND, NAMES, TYPE_PICTURE = 100, 200, 300, 400, 500, 600
CLOSE, HELP_TITLE, HELP_BODY = 700, 900, 901
# And of the main window.
MAIN_HELP_TITLE, MAIN_HELP_BODY, FIRST_ROW = 1200, 1201, 1000


def controls(s, caption):
    """{id: (left, top, right, bottom, check, text)} of a window's controls; for ids shared by
    several controls (0), the last one."""
    code, out = window_texts(s, caption)
    assert code == 0, out
    found = {}
    for line in out.splitlines():
        parts = line.split(" ", 8)
        if parts[0] == "control":
            left, top, right, bottom, check = (int(v) for v in parts[3:8])
            found[int(parts[1])] = (left, top, right, bottom, check,
                                    unescape(parts[8]) if len(parts) > 8 else "")
    return found


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def click_control(s, caption, control_id):
    x, y = centre(controls(s, caption)[control_id])
    click(s, x, y, 1)


def hover(s, caption, control_id):
    x, y = centre(controls(s, caption)[control_id])
    s.x11("xdotool", "mousemove", str(x), str(y))


CLIPPED_TEXT_QUERY = 0x8000 + 0x51  # WM_APP + 0x51


def clipped(s):
    """How many controls of the program's open windows show text that does not fit them."""
    code, out = run_tool(s, "send", CAPTION, str(CLIPPED_TEXT_QUERY), "0", "0")
    assert code == 0, out
    return int(out.split()[1])


def pressed(s, base, count):
    """The options of a group shown pressed, by number."""
    c = controls(s, OPTIONS)
    return [i for i in range(count) if base + i in c and c[base + i][4] == 1]


def help_pane(s, caption, title_id, body_id):
    c = controls(s, caption)
    return c[title_id][5], c[body_id][5]


def options_from_tray(s):
    """Opens the options dialog of a program resting in the tray: its icon shows the main window,
    whose Options button opens the dialog."""
    tray_callback(s, LEFT_UP)
    wait_for(lambda: main_windows(s) == [(True, False)], 10, what="the main window shown")
    x, y = client_origin(s, CAPTION)
    click(s, x + OPTIONS_BUTTON[0], y + OPTIONS_BUTTON[1], 1)
    wait_for(lambda: dialog_open(s), 10, what="the dialog")


def click_option_box(s, control_id, label):
    """Clicks the options dialog's check box `control_id` on its square, once its label is
    checked; returns whether it was ticked before."""
    c = controls(s, OPTIONS)[control_id]
    assert c[5] == label, c
    click(s, c[0] + 6, (c[1] + c[3]) // 2, 1)
    return c[4] == 1


def close_options(s):
    """Closes the options dialog with its Close button."""
    c = controls(s, OPTIONS)[700]
    click(s, (c[0] + c[2]) // 2, (c[1] + c[3]) // 2, 1)
    wait_for(lambda: not dialog_open(s), 10, what="the dialog closed")


def show_options(s):
    """Opens the options dialog of the running program from its main window's button."""
    show_main_window(s)
    x, y = client_origin(s, CAPTION)
    click(s, x + OPTIONS_BUTTON[0], y + OPTIONS_BUTTON[1], 1)
    wait_for(lambda: dialog_open(s), 10, what="the dialog")


def open_options(s):
    proc = start_in_tray(s)
    show_options(s)
    assert main_windows(s) == [HIDDEN]  # hidden while the dialog is open
    return proc


# Snapkin beside notepad, with its plus/minus modifier chosen.
KEY_F12 = 12


def write_settings(s, modifier):
    """Snapkin.ini: interval 10, function key F12, the modifier, sound on, reserved."""
    os.makedirs(s.app, exist_ok=True)
    with open(s.path("Snapkin.ini"), "wb") as f:
        f.write(struct.pack("<5h", 10, KEY_F12, modifier, 1, 0))


def steady(read):
    """read(), or None when the tray's X window went while it was looked at (the icon is
    deleted and added again on every change)."""
    try:
        return read()
    except RuntimeError:
        return None


def face(s):
    return steady(lambda: tray_face(s))
