#!/usr/bin/env python3
"""Soak of the real Snapkin.exe under Wine: the focus goes back and forth between a window
that a preset watches and one that nothing watches, so the tray face and its sound change at every
switch, while another program makes copies of mixed sizes that Snapkin backs up. Prints
Snapkin's processor time per face change and its memory and handles at the start, after
warm-up and every tenth of the way, first for face changes alone, then for copies alone,
then for snapshots of notepad taken with the function key (a word typed before each, so each
is stored and the store rotates), so that each one's cost is told apart.

    python3 tests/wine/bench_soak.py --build build/win64 [--changes 1000] [--copies 200]
                                     [--snaps 200] [--sound 1]
"""
import argparse
import os
import struct
import time

from harness import WineSession, wait_for
from other_programs import editor_text
from shell_session import CAPTION, focus_window, run_tool, snapkin_pid, start_in_tray, tray_face

PERIOD = 1.1  # seconds between switches: the face follows at the next one-second tick
COPY_PAUSE_MS = 1100  # between copies: each is backed up by the next one-second tick
CLK_TCK = os.sysconf("SC_CLK_TCK")


def steady_face(s):
    try:
        return tray_face(s)
    except RuntimeError:  # the tray's X window went while it was looked at
        return None


def sample(s, pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime + stime
    with open("/proc/%d/status" % pid) as f:
        rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:")) / 1024
    fds = len(os.listdir("/proc/%d/fd" % pid))
    code, out = run_tool(s, "resources", CAPTION)
    gui = out.split() if code == 0 else []
    objects = dict(zip(gui[0::2], gui[1::2]))
    return {"cpu": cpu, "rss": rss, "fds": fds, "gdi": objects.get("gdi", "?"),
            "user": objects.get("user", "?"), "handles": objects.get("handles", "?"),
            "time": time.time()}


def show(label, m):
    print("%-12s cpu %7.2f s  rss %6.1f MB  fds %3d  gdi %s  user %s  handles %s"
          % (label, m["cpu"], m["rss"], m["fds"], m["gdi"], m["user"], m["handles"]),
          flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--changes", type=int, default=1000)
    ap.add_argument("--copies", type=int, default=200)
    ap.add_argument("--snaps", type=int, default=200)
    ap.add_argument("--sound", type=int, default=1)
    a = ap.parse_args()
    with WineSession(a.build, "soak", sound=True) as s:
        with open(s.path("Snapkin.ini"), "wb") as f:  # F12, Shift, the sound as chosen
            f.write(struct.pack("<5h", 10, 12, 0, a.sound, 0))
        start_in_tray(s)
        pid = snapkin_pid(s)
        time.sleep(2)
        first = sample(s, pid)
        show("start", first)
        time.sleep(10)
        idle = sample(s, pid)
        idle_ms = (idle["cpu"] - first["cpu"]) * 1000 / (idle["time"] - first["time"])
        print("idle: %.2f ms of processor time per second" % idle_ms)

        # Face changes alone: two plain windows brought to the front in turn, one the
        # preset "Write Email" watches, one nothing watches.
        switcher = s.start(os.path.join(s.build, "window_tool.exe"), "alternate",
                           "Draft - Write Email", "Inbox - Mail", str(a.changes),
                           str(int(PERIOD * 1000)))
        fronts = lambda: log_count(switcher, b"front ")
        warm_up = max(a.changes // 10, 2)
        face_marks = follow(s, pid, switcher, fronts, "change",
                            [warm_up] + [warm_up + (a.changes - warm_up) * k // 10
                                         for k in range(1, 11)], PERIOD * 10)
        # The last window stays in front: the face follows it.
        face = "yellow" if a.changes % 2 == 0 else "blue"
        wait_for(lambda: steady_face(s) == face, 10, what="the face of the last window")
        switcher.wait(30)
        sound = os.path.getsize(s.sound_log) if os.path.exists(s.sound_log) else 0
        print("sound output: %d KB" % (sound // 1024))

        # Copies alone, each backed up, with the face steady.
        copies = []
        if a.copies:
            copier = s.start(os.path.join(s.build, "clipboard_store.exe"), "copies",
                             str(a.copies), str(COPY_PAUSE_MS))
            made = lambda: log_count(copier, b"copy ")
            copies = follow(s, pid, copier, made, "copy",
                            [1, a.copies // 2, a.copies], COPY_PAUSE_MS / 1000 + 30)
            copier.wait(60)
            backup = s.path("Data", "Clip.sav")
            print("last backup: %d bytes" % (os.path.getsize(backup) if os.path.exists(backup) else -1))

        snaps = snapshots(s, pid, a.snaps) if a.snaps else []

        print()
        report("face change", face_marks, idle_ms)
        if copies:
            report("copy", copies, idle_ms)
        if snaps:
            report("snapshot", snaps, idle_ms)


def snapshots(s, pid, n):
    """n function-key snapshots of notepad, a word typed before each; samples as follow does."""
    text = "A letter that grows by a word before every snapshot."
    with open(s.path("soak.txt"), "w", newline="") as f:
        f.write(text)
    s.start("notepad", "soak.txt")
    focus_window(s, "soak.txt - Notepad")
    wait_for(lambda: editor_text(s) == text, 30, what="notepad's text")
    s.x11("xdotool", "key", "ctrl+End")
    warm_up = max(n // 10, 2)
    marks = sorted({warm_up, *(warm_up + (n - warm_up) * k // 10 for k in range(1, 11))})
    samples = []
    image = s.path("Data", "Test.img")
    for i in range(1, n + 1):
        s.x11("xdotool", "type", " w%d" % i)
        text += " w%d" % i
        wait_for(lambda: editor_text(s) == text, 10, what="the typed word")
        before = mtime(image)
        s.x11("xdotool", "key", "F12")
        # The capture file is made anew: it may be missing for a moment.
        wait_for(lambda: mtime(image) not in (before, None), 15, what="snapshot %d" % i)
        # Done once the marker is gone again and the store has the new slot.
        try:
            wait_for(lambda: editor_text(s) == text, 10, what="the text after snapshot %d" % i)
        except AssertionError:
            now = editor_text(s) or ""
            raise AssertionError("after snapshot %d notepad holds %r, not %r"
                                 % (i, now[-80:], text[-80:]))
        time.sleep(0.3)
        if i in marks:
            samples.append(dict(sample(s, pid), n=i))
            show("snapshot %d" % i, samples[-1])
    slots = [f for f in os.listdir(s.path("Data")) if f.startswith("Clip") and f[4:5].isdigit()]
    print("snapshot files in the store: %d" % len(slots))
    return samples


def mtime(path):
    try:
        return os.path.getmtime(path)
    except OSError:
        return None


def log_count(proc, word):
    with open(proc._log.name, "rb") as f:
        return f.read().count(word)


def follow(s, pid, proc, count, label, marks, stall):
    """Samples at each of the counts in marks; fails when the count stops for stall seconds."""
    samples = {}
    for n in marks:
        if n in samples:
            continue
        last, moved = count(), time.time()
        while last < n:
            time.sleep(0.2)
            now = count()
            if now != last:
                last, moved = now, time.time()
            elif time.time() - moved > stall or proc.poll() not in (None, 0):
                raise AssertionError("%s stalled at %d of %d (exit %s)"
                                     % (label, last, marks[-1], proc.poll()))
        samples[n] = dict(sample(s, pid), n=n)
        show("%s %d" % (label, n), samples[n])
    return [samples[n] for n in sorted(samples)]


def report(what, marks, idle_ms):
    """Cost after warm-up (the first mark) and growth over the second half."""
    w, e = marks[0], marks[-1]
    h = marks[len(marks) // 2]
    n = e["n"] - w["n"]
    if n <= 0:
        print("%s: too few after warm-up to report" % what)
        return
    busy_ms = (e["cpu"] - w["cpu"]) * 1000
    idle_span = idle_ms * (e["time"] - w["time"])
    print("%s after warm-up: %d in %.0f s; processor time per %s: %.2f ms "
          "(%.2f ms beyond idle)" % (what, n, e["time"] - w["time"], what, busy_ms / n,
                                    (busy_ms - idle_span) / n))
    print("  growth from %s %d to %d: rss %+.2f MB, fds %+d, gdi %s -> %s, user %s -> %s, "
          "handles %s -> %s" % (what, h["n"], e["n"], e["rss"] - h["rss"], e["fds"] - h["fds"],
                                h["gdi"], e["gdi"], h["user"], e["user"], h["handles"],
                                e["handles"]))


if __name__ == "__main__":
    main()
