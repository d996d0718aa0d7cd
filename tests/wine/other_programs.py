"""The programs besides Snapkin that the Wine tests work with: Wine's notepad and wordpad as
editors, SciTE as a Scintilla editor, the test tools that look at the clipboard as another
program would, and keyboard_probe.exe, which holds the keyboard handlers over the real hooks."""
import argparse
import collections
import os
import re
import time
import urllib.parse

from harness import WineSession, unescape, wait_for, windows_path
from shell_session import (data, face, focus_window, snap_with_f12, start_in_tray, window_texts,
                           write_settings)

PROBE = "snap_probe.exe"
WORDPAD = r"C:\Program Files\Windows NT\Accessories\wordpad.exe"


def editor_text(s, which="notepad"):
    """The whole text of notepad's or wordpad's edit box, or of the first Edit child of the
    window captioned `which`; None while there is no such window."""
    code, out = s.run_tool(PROBE, "text", which)
    for line in out.splitlines():
        if line.startswith("text="):
            return unescape(line[5:].rstrip("\r"))
    return None


def selection(s, which):
    """(start, end) of the editor's selection; equal when it is just the caret."""
    code, out = s.run_tool(PROBE, "caret", which)
    assert code == 0, out
    for line in out.splitlines():
        if line.startswith("selection="):
            start, end = line[10:].strip().split("..")
            return int(start), int(end)
    raise AssertionError("no selection in: " + out)


LOADER_FAILED = b"failed to map the shared user data"


def start_notepad(s, name):
    """Starts notepad on `name` and waits for its window. Now and then Wine's loader cannot map
    its shared data at a process's start and the process ends at once; such a start is made
    again, twice at most."""
    title = name + " - Notepad"
    for _ in range(3):
        proc = s.start("notepad", name)

        def up_or_failed():
            if proc.poll() is not None:
                with open(proc._log.name, "rb") as f:
                    return "failed" if LOADER_FAILED in f.read() else "ended"
            found = s.x11("xdotool", "search", "--onlyvisible", "--name", title, check=False)
            return "up" if found.strip() else None

        if wait_for(up_or_failed, 30, what="window %r" % title) != "failed":
            return proc
    raise AssertionError("Wine's loader failed to start notepad three times")


def open_notepad(s, text, caret=None, name="note.txt"):
    """Starts notepad on a file `name` holding `text`, gives it the focus, waits until the text
    is in and, with `caret`, puts the caret that many characters from the start."""
    with open(s.path(name), "w", newline="") as f:
        f.write(text)
    start_notepad(s, name)
    wid = focus_window(s, name + " - Notepad")
    wait_for(lambda: editor_text(s) == text, 30, what="notepad's text")
    if caret is not None:
        s.x11("xdotool", "key", "--clearmodifiers", "ctrl+Home")
    if caret:  # xdotool refuses a key command without keys
        s.x11("xdotool", "key", "--delay", "10", *(["Right"] * caret))
    return wid


def open_wordpad(s, text):
    """Starts wordpad, gives it the focus and types `text` (lines end with \r\n) into it."""
    s.start(WORDPAD)
    focus_window(s, "Wine Wordpad")
    for n, line in enumerate(text.split("\r\n")):
        if n:
            s.x11("xdotool", "key", "Return")
        s.x11("xdotool", "type", "--delay", "30", line)
    wait_for(lambda: editor_text(s, "wordpad") == text, 20, what="wordpad's text")


class NotepadWatch:
    """text_watch.exe in the background: each text notepad showed, and when it was first seen."""

    def __init__(self, s):
        self.proc = s.start(os.path.join(s.build, "text_watch.exe"), "120")
        self.log = self.proc._log.name
        wait_for(lambda: "ready" in self.lines(), 30, what="the text watcher")

    def lines(self):
        with open(self.log, "rb") as f:
            return f.read().decode("latin-1").splitlines()

    def seen(self, since):
        """[(seconds since the epoch, text)] seen at or after `since`."""
        out = []
        for line in self.lines():
            if line.startswith("text "):
                _, ms, text = (line.rstrip("\r") + " ").split(" ", 2)
                if int(ms) / 1000 >= since:
                    out.append((int(ms) / 1000, unescape(text[:-1])))
        return out

    def first(self, since, test):
        return next(((t, text) for t, text in self.seen(since) if test(text)), None)


def bench_document(s, kb):
    """For the benchmarks: notepad in front on a document of `kb` KB of short lines, the caret
    at the end of its second line."""
    line = "a line of the document, typed by someone who does not want to lose it\r\n"
    text = (line * (kb * 1024 // len(line) + 1))[:kb * 1024]
    with open(s.path("note.txt"), "w", newline="") as f:
        f.write(text)
    s.start("notepad", "note.txt")
    focus_window(s, "note.txt - Notepad")
    wait_for(lambda: len(editor_text(s) or "") == len(text), 60, what="notepad's text")
    s.x11("xdotool", "key", "--clearmodifiers", "ctrl+Home", "Down", "End")


def run_notepad_bench(tool, files, session, sealable=False):
    """The main of a notepad benchmark: for each size asked for (KB), a session with `tool` and
    `files` installed beside the program, notepad on a bench_document, and the tool run with
    the number of runs asked for (and "sealed" with --sealed, for a tool that takes it); prints
    what the tool prints."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--sizes", type=int, nargs="*", default=[1, 100, 1000])
    if sealable:
        ap.add_argument("--sealed", action="store_true",
                        help="store the snapshots encrypted, as \"Encrypt stored snapshots\" does")
    a = ap.parse_args()
    for kb in a.sizes:
        with WineSession(a.build, session) as s:
            s.install([tool] + files)
            bench_document(s, kb)
            start = time.time()
            sealed = ["sealed"] if sealable and a.sealed else []
            code, out = s.run_tool(tool, str(a.runs), *sealed,
                                   timeout=900)
            print("%d KB document:" % kb)
            print(out.replace("\r\n", "\n"), end="")
            print("(%.1f s, exit %d)\n" % (time.time() - start, code), flush=True)


def caret_keys(text, caret, word=0, backwards=False):
    """The xdotool keys that, after Ctrl+Home, put the caret before character `caret` of `text`
    and then select the `word` characters after it, the caret at the selection's end (at its
    start `backwards`); a line break is one arrow step."""
    def steps(a, b):
        return b - a - text.count("\r\n", a, b)
    if backwards:  # the caret at the selection's start
        return ["Right"] * steps(0, caret + word) + ["shift+Left"] * steps(caret, caret + word)
    return ["Right"] * steps(0, caret) + ["shift+Right"] * steps(caret, caret + word)


def snapshot_keeps_the_caret(s, text, read_text, read_selection, caret, word, restore,
                             backwards=False):
    """One case of the caret tests, in an editor holding `text` with the focus: puts the caret
    (and selection) with caret_keys, presses F12, and checks that the marker went to the caret,
    the text and selection came back, and a typed "Z" gives what it would have without the
    snapshot. `restore` then puts `text` back in the editor for the next case."""
    s.x11("xdotool", "key", "--clearmodifiers", "ctrl+Home")
    keys = caret_keys(text, caret, word, backwards)
    if keys:  # xdotool refuses a key command without keys
        s.x11("xdotool", "key", "--delay", "20", *keys)
    before = read_selection()
    snap_with_f12(s, None)
    at = caret if backwards else caret + word
    marked = text[:at] + "(!)" + text[at:]
    body = data(s, "Test.tmb")[:-50]
    assert body == marked.encode("cp1252"), (body, marked)
    assert read_text() == text, repr(read_text())
    assert read_selection() == before, (read_selection(), before)
    s.x11("xdotool", "type", "Z")
    typed = text[:caret] + "Z" + text[caret + word:]
    wait_for(lambda: read_text() == typed, 10, what="the typed Z: %r" % read_text())
    time.sleep(0.3)
    assert read_text() == typed, repr(read_text())
    restore()
    wait_for(lambda: read_text() == text, 10, what="the text back: %r" % read_text())


def user_clipboard(s):
    """The formats snap_probe's "put-user" puts, as the clipboard holds them now."""
    code, out = s.run_tool(PROBE, "dump-user")
    assert code == 0, out
    return [line.strip() for line in out.splitlines() if "=" in line]


def clipboard_formats(s):
    """Every format on the clipboard: {registered name or id: bytes, or None for no data}."""
    code, out = s.run_tool("clipboard_dump.exe")
    assert code == 0, out
    formats = {}
    for line in out.splitlines():
        parts = line.split(" ", 4)
        if parts[0] != "format":
            continue
        fid, size, content, name = int(parts[1]), parts[2], parts[3], parts[4].rstrip("\r")
        key = name if name != "-" else fid
        formats[key] = None if size == "none" else bytes.fromhex(content)
    return formats


# --- a clipboard history's view --------------------------------------------------------------
ClipboardUpdate = collections.namedtuple("ClipboardUpdate", "number ms sequence flagged formats text")


class ClipboardListener:
    """clipboard_listener.exe running in a session: every clipboard update as a clipboard
    history tool sees it. `flagged` lists the markers that ask histories to leave the copy
    alone (empty when none), `formats` is {id: registered name, "" for standard formats} and
    `text` the update's Unicode text (with text=True, else None). `grab` = (letter, count, ms)
    opens the clipboard as each of the first `count` presses of Ctrl+letter goes to the
    editor, for ms."""

    def __init__(self, s, text=False, hold_ms=0, grab=None):
        self.proc = s.start(os.path.join(s.build, "clipboard_listener.exe"),
                            *(["text"] if text else []),
                            *(["hold=%d" % hold_ms] if hold_ms else []),
                            *(["grab=%s:%d:%d" % grab] if grab else []))
        self.log = self.proc._log.name
        wait_for(lambda: "listening" in self.output() or self.proc.poll() is not None, 30,
                 what="the clipboard listener")
        assert "listening" in self.output(), self.output()

    def output(self):
        with open(self.log, "rb") as f:
            return f.read().decode("utf-8", errors="replace")

    def updates(self):
        return [parse_clipboard_update(line) for line in self.output().splitlines()
                if line.startswith("update ")]

    def wait_updates(self, count, timeout=10):
        """The updates seen once there are at least `count` of them."""
        return wait_for(lambda: len(self.updates()) >= count and self.updates(), timeout,
                        what="%d clipboard update(s)" % count)


def parse_clipboard_update(line):
    """One line of clipboard_listener.exe as a ClipboardUpdate."""
    words = line.rstrip("\r").split(" ")
    fields = dict(word.split("=", 1) for word in words[2:])
    formats = {}
    for item in filter(None, fields["formats"].split("|")):
        fid, _, name = item.partition(":")
        formats[int(fid)] = urllib.parse.unquote(name)
    flagged = [] if fields["flagged"] == "-" else fields["flagged"].split(",")
    text = urllib.parse.unquote(fields["text"]) if "text" in fields else None
    return ClipboardUpdate(number=int(words[1]), ms=float(fields["ms"]),
                           sequence=int(fields["seq"]), flagged=flagged, formats=formats,
                           text=text)


# --- SciTE, a Scintilla editor -------------------------------------------------------------
SCITE = os.path.join("scite", "Sc1.exe")  # in the build folder, made by scripts/build-scite.sh
# A SciTE that opens the one file it is given and nothing else, under a caption "NAME - Sc1":
# no session or recent files to restore, no second instance to hand the file to, no panes
# beside the editor, UTF-8 text. Closing with changes still asks whether to save them.
SCITE_PROPERTIES = """\
save.session=0
save.recent=0
save.find=0
save.position=0
load.session.always=0
check.if.already.open=0
buffers=1
title.full.path=0
title.show.buffers=0
tabbar.visible=0
toolbar.visible=0
statusbar.visible=0
output.initial.hide=1
load.on.activate=0
are.you.sure=1
ensure.final.line.end=0
ensure.consistent.line.ends=0
strip.trailing.spaces=0
code.page=65001
"""
SciteControl = collections.namedtuple("SciteControl", "id cls text focused")


def open_scite(s, text, name="s.txt"):
    """Starts SciTE on a file `name` holding `text` with the properties above, gives it the
    focus and waits until its editor holds the text; returns the window's caption."""
    home = os.path.join(s.root, "scite-home")
    os.makedirs(home, exist_ok=True)
    with open(os.path.join(home, "SciTEUser.properties"), "w", newline="\r\n") as f:
        f.write(SCITE_PROPERTIES)
    s.env["SciTE_HOME"] = windows_path(home)
    with open(s.path(name), "w", newline="", encoding="utf-8") as f:
        f.write(text)
    s.start(os.path.join(s.build, SCITE), name)
    caption = "%s - Sc1" % name
    focus_window(s, "^%s$" % re.escape(caption))
    wait_for(lambda: scite_text(s, name) == text, 30, what="SciTE's text")
    return caption


def scite_controls(s, name):
    """SciTE's controls as another program sees them, under either caption of file `name`
    ("NAME * Sc1" while it has unsaved changes): [SciteControl], or None while there is no
    such window."""
    for caption in ("%s - Sc1" % name, "%s * Sc1" % name):
        code, out = window_texts(s, caption)
        if code == 0:
            break
    else:
        return None
    focus = None
    controls = []
    for line in out.splitlines():
        parts = line.rstrip("\r").split(" ", 8)
        if parts[0] == "focus" and len(parts) >= 3:
            focus = (int(parts[1]), parts[2])
        elif parts[0] == "control":
            controls.append((int(parts[1]), parts[2], unescape(parts[8]) if len(parts) > 8 else ""))
    return [SciteControl(id=cid, cls=cls, text=text, focused=(cid, cls) == focus)
            for cid, cls, text in controls]


def scite_editor(s, name):
    """The control that has SciTE's keyboard focus: its editor, a Scintilla control."""
    controls = scite_controls(s, name) or []
    focused = [c for c in controls if c.focused]
    return focused[0] if focused else None


def scite_selection(s, name):
    """(start, end, caret) of SciTE's editor, in its positions (bytes of its UTF-8 text)."""
    for caption in ("%s - Sc1" % name, "%s * Sc1" % name):
        code, out = s.run_tool(PROBE, "caret", caption)
        if code == 0:
            fields = dict(line.rstrip("\r").split("=", 1) for line in out.splitlines()
                          if "=" in line)
            start, end = fields["selection"].split("..")
            return int(start), int(end), int(fields["caret"])
    raise AssertionError("no SciTE window")


def scite_text(s, name):
    """The text of SciTE's editor (read with WM_GETTEXT from outside), or None."""
    editor = scite_editor(s, name)
    return editor.text if editor else None


def start_with_notepad(s, modifier):
    write_settings(s, modifier)
    start_in_tray(s)
    wid = open_notepad(s, "")
    s.x11("xdotool", "windowmove", wid, "300", "200")  # off the tray, which sits at 0,0
    s.x11("xdotool", "mousemove", "--window", wid, "60", "60")
    wait_for(lambda: face(s) == "yellow", 10, what="the yellow face over notepad")
    return wid


KEYBOARD_PROBE = "keyboard_probe.exe"


def probe_values(output):
    """The name=value lines of keyboard_probe.exe's output."""
    found = {}
    for line in output.splitlines():
        name, eq, value = line.partition("=")
        if eq and " " not in name:
            found[name] = unescape(value)
    return found


class KeyboardProbe:
    """keyboard_probe.exe running in one of its long modes until finish()."""

    def __init__(self, s, *args):
        self.s = s
        stop = s.path("stop")
        if os.path.exists(stop):
            os.remove(stop)
        self.proc = s.start(s.path(KEYBOARD_PROBE), *args)
        self.log = self.proc._log.name
        # The first program of a fresh session waits for Wine's own start: on a busy machine
        # that alone can take most of 20 s.
        wait_for(lambda: "ready" in self.output(), 60, what="the probe's hooks")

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
        return out, probe_values(out), [l for l in out.splitlines() if l.startswith(("timer", "snap"))]


def updates_after(listener, count, seconds=1.5):
    """The listener's updates after the first `count`, once `seconds` passed without one."""
    seen = -1
    while len(listener.updates()) != seen:
        seen = len(listener.updates())
        time.sleep(seconds)
    return listener.updates()[count:]
