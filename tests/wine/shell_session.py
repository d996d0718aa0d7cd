"""What the tests of the tray and the main window share: starting the program with another
tray icon beside it, finding its window, and clicking its tray icon with the real pointer."""
import contextlib
import os
import subprocess
import time

from harness import wait_for

CAPTION = " Snapkin !"
TRAY_CALLBACK = 512  # the mouse-move message; the icon id and the mouse event come with it
LEFT_UP, RIGHT_UP = 514, 517
ICON = 20  # pixels a side of an icon in Wine's stand-alone tray window


def run_tool(s, *args):
    """Runs window_tool.exe; a start that Wine's loader fails now and then is tried again."""
    for _ in range(3):
        code, out = s.run_tool("window_tool.exe", *args)
        if "failed to map the shared user data" not in out:
            return code, out
    return code, out


def main_windows(s):
    """[(visible, minimized)] of every top-level window captioned exactly " Snapkin !"."""
    code, out = run_tool(s, "find", CAPTION)
    assert code == 0, out
    found = []
    for line in out.splitlines():
        parts = line.split()
        if parts and parts[0] == "window":
            found.append((parts[3] == "1", parts[5] == "1"))
    return found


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
    wait_for(lambda: main_windows(s) == [(False, True)], 30,
             what="a hidden, minimized main window")
    return proc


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
