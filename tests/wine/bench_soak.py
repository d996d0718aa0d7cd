#!/usr/bin/env python3
"""Soak of the real Snapkin.exe under Wine: the focus goes back and forth between a window
that a preset watches and one that nothing watches, so the tray face and its sound change at every
switch, while another program makes copies of mixed sizes that Snapkin backs up. Prints
Snapkin's processor time per face change and its memory and handles at the start, after
warm-up, half-way and at the end.

    python3 tests/wine/bench_soak.py --build build/win64 [--changes 1000] [--copies 200]
                                     [--sound 1]
"""
import argparse
import os
import struct
import time

from harness import WineSession, wait_for
from shell_session import CAPTION, run_tool, start_in_tray, tray_face

PERIOD = 1.1  # seconds between switches: the face follows at the next one-second tick
CLK_TCK = os.sysconf("SC_CLK_TCK")


def linux_pid(s):
    """The Linux process running this session's Snapkin.exe."""
    marker = os.path.basename(s.root)
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmd = f.read().decode("latin-1")
        except OSError:
            continue
        if "Snapkin.exe" in cmd and marker in cmd:
            return int(pid)
    raise AssertionError("no Snapkin process")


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
    ap.add_argument("--sound", type=int, default=1)
    a = ap.parse_args()
    with WineSession(a.build, "soak", sound=True) as s:
        with open(s.path("Snapkin.ini"), "wb") as f:  # F12, Shift, the sound as chosen
            f.write(struct.pack("<5h", 10, 12, 0, a.sound, 0))
        start_in_tray(s)
        pid = linux_pid(s)
        time.sleep(2)
        first = sample(s, pid)
        show("start", first)
        time.sleep(10)
        idle = sample(s, pid)
        idle_ms = (idle["cpu"] - first["cpu"]) * 1000 / (idle["time"] - first["time"])
        print("idle: %.2f ms of processor time per second" % idle_ms)

        # Two plain windows brought to the front in turn: one the preset "Write Email"
        # watches, one nothing watches.
        switcher = s.start(os.path.join(s.build, "window_tool.exe"), "alternate",
                           "Draft - Write Email", "Inbox - Mail", str(a.changes),
                           str(int(PERIOD * 1000)))
        pause_ms = int(a.changes * PERIOD * 1000 / max(a.copies, 1))
        copier = s.start(os.path.join(s.build, "clipboard_store.exe"), "copies",
                         str(a.copies), str(pause_ms))
        fronts = lambda: open(switcher._log.name, errors="replace").read().count("front ")
        warm_up = max(a.changes // 10, 2)
        half = warm_up + (a.changes - warm_up) // 2
        marks = {}
        for n in (warm_up, half, a.changes):
            wait_for(lambda: fronts() >= n, a.changes * PERIOD * 3, step=0.2,
                     what="front %d" % n)
            marks[n] = sample(s, pid)
            show("change %d" % n, marks[n])
        # The last window stays in front: the face follows it.
        face = "yellow" if a.changes % 2 == 0 else "blue"
        wait_for(lambda: steady_face(s) == face, 10, what="the face of the last window")
        sound = os.path.getsize(s.sound_log) if os.path.exists(s.sound_log) else 0
        print("sound output: %d KB" % (sound // 1024))
        copier.wait(120)
        with open(copier._log.name, "rb") as f:
            made = f.read().count(b"copy ")
        w, h, e = marks[warm_up], marks[half], marks[a.changes]
        changes = a.changes - warm_up
        busy_ms = (e["cpu"] - w["cpu"]) * 1000
        idle_span = idle_ms * (e["time"] - w["time"])
        print("after warm-up: %d face changes, %d copies in %.0f s" %
              (changes, made, e["time"] - w["time"]))
        print("processor time per face change: %.2f ms (%.2f ms beyond idle)" %
              (busy_ms / changes, (busy_ms - idle_span) / changes))
        print("second half growth: rss %+.2f MB, fds %+d, gdi %s -> %s, user %s -> %s, "
              "handles %s -> %s" % (e["rss"] - h["rss"], e["fds"] - h["fds"], h["gdi"], e["gdi"],
                                    h["user"], e["user"], h["handles"], e["handles"]))


if __name__ == "__main__":
    main()
