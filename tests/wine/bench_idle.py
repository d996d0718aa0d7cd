#!/usr/bin/env python3
"""What the real Snapkin.exe costs the user's desktop while nothing happens, each figure beside
a reference measured in the same run:

  startup  start-up to the tray icon, beside an empty Win32 program that shows a window
           (key_recorder.exe, up to its "ready"); each run a new process, the Wine server
           and the tray already up; Snapkin.exe stripped as the package ships it
           (--unstripped: as built)
  idle     processor time over --seconds with notepad (watched by a default preset) in front,
           beside key_recorder.exe idling with its one window in the same stretch; the Wine
           server's extra time is the difference between that stretch and one just before
           it without Snapkin. With each, the write calls a second of the program's threads:
           under Wine nearly each is a request to its server, so the main thread's are the
           calls of a quiet tick (one a second) and the rest mostly the hook thread's watchdog.
           --before EXE measures another Snapkin.exe (an older build) the same way right after
  ticks    with SNAPKIN_TIMING set, how long each main tick takes with nothing changing, and
           the keyboard hook's callback time while xdotool types fast into notepad
  calls    (not by default) each system call of a quiet tick timed alone, notepad in front,
           with how often the tick made it before and makes it now
  events   (not by default) which change signals Wine delivers while things happen (another
           window in front, notepad saving under a new name, a window captioned " Snapkin !",
           a copy, typing), beside what asking shows; and which kinds Snapkin found signalled
  watchdog (not by default) how long after a key the keyboard hook missed the watchdog puts
           the hooks back, woken by raw input and looking every 500 ms, --runs times each

    python3 tests/wine/bench_idle.py --build build/win64
        [--parts startup idle ticks calls events watchdog] [--runs 5] [--seconds 60]
        [--keys 2000] [--before OLD/Snapkin.exe]
"""
import argparse
import os
import random
import shutil
import signal
import struct
import subprocess
import time

from harness import WineSession, pids_of, wait_for, windows_path, wine_loader
from other_programs import KEYBOARD_PROBE, KeyboardProbe, open_notepad
from shell_session import IN_TRAY, focus_window, main_windows, save_as, start_tray_keeper

CLK_TCK = os.sysconf("SC_CLK_TCK")
WORK_TEXT = "Some text the user is working on."


def wineserver_pid(prefix):
    """The Wine server of this build folder's prefix."""
    for pid in pids_of("wineserver", ""):
        try:
            with open("/proc/%d/environ" % pid, "rb") as f:
                env = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=" + prefix).encode() in env:
            return pid
    raise AssertionError("no Wine server for " + prefix)


def write_calls(pid):
    """Write calls so far of each thread of a process: {thread id: count}."""
    calls = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/io" % (pid, tid)) as f:
                fields = dict(line.split(": ") for line in f.read().splitlines())
        except OSError:
            continue
        calls[int(tid)] = int(fields["syscw"])
    return calls


def cpu_seconds(pid):
    """User and system time of a process and its threads so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def timing_report(path):
    """The report Snapkin writes when SNAPKIN_TIMING names it: {name: [numbers]}."""
    try:
        with open(path) as f:
            rows = [line.split() for line in f if line.strip()]
    except OSError:
        return {}
    return {r[0]: [float(v) for v in r[1:]] for r in rows if len(r) > 1}


def tray_icon_at(path):
    """When Snapkin's tray icon went in (seconds since 1970), or 0."""
    return timing_report(path).get("tray_icon", [0])[0]


def write_settings(s):
    """Not a first run: no help page opens at start-up. F12, Shift, sound off."""
    with open(s.path("Snapkin.ini"), "wb") as f:
        f.write(struct.pack("<5h", 10, 12, 0, 0, 0))


def stop(proc):
    try:
        os.killpg(proc.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    proc.wait(10)


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


STAGES = ["process_created", "winmain", "hooks", "main_window_load", "tray_icon"]


def start_timed(s, report, stages=None):
    """Starts Snapkin with its timing report and waits for its tray icon; returns the
    process and the seconds from the start to the icon. Adds to `stages` the seconds from the
    start to each stage of start-up that Snapkin noted."""
    if os.path.exists(report):
        os.remove(report)
    start = time.time()
    proc = s.start_program()
    wait_for(lambda: tray_icon_at(report) != 0, 30, step=0.01, what="Snapkin's tray icon")
    noted = timing_report(report)
    if stages is not None:
        for stage in STAGES:
            if stage in noted:
                stages.setdefault(stage, []).append((noted[stage][0] - start) * 1000)
    return proc, tray_icon_at(report) - start


def strip_as_packaged(s):
    """Strips the installed Snapkin.exe of its debugging sections, as scripts/package.sh does:
    Wine reads an exe's sections at start-up, the 11 MB of debugging data too."""
    tool = ("x86_64" if wine_loader(s.build)[1] == "win64" else "i686") + "-w64-mingw32-strip"
    subprocess.run([tool, s.path("Snapkin.exe")], check=True, timeout=120)


def bench_startup(s, runs, stripped):
    """Start-up to the tray icon, beside an empty program to its window. Snapkin notes when
    its icon went in (SNAPKIN_TIMING); the empty program prints "ready" once its window is up."""
    s.install()
    if stripped:
        strip_as_packaged(s)
    write_settings(s)
    report = s.path("timing.txt")
    s.env["SNAPKIN_TIMING"] = windows_path(report)
    start_tray_keeper(s)
    # Once, so that the presets file exists and no run is a first run.
    proc, _ = start_timed(s, report)
    time.sleep(2)
    stop(proc)
    ours, reference, stages = [], [], {}
    for run in range(runs):
        time.sleep(1)
        start = time.time()
        ref = s.start(os.path.join(s.build, "key_recorder.exe"))
        wait_for(lambda: b"ready" in open(ref._log.name, "rb").read(), 30, step=0.002,
                 what="key_recorder's window")
        reference.append((time.time() - start) * 1000)
        stop(ref)
        time.sleep(1)
        proc, seconds = start_timed(s, report, stages)
        ours.append(seconds * 1000)
        time.sleep(2)  # the rest of start-up, so that ending it leaves nothing half done
        stop(proc)
        print("run %d: Snapkin to its tray icon %.0f ms, empty program to its window %.0f ms"
              % (run, ours[-1], reference[-1]), flush=True)
    m, r = median(ours), median(reference)
    print("start-up to the tray icon, median of %d: %.0f ms; reference (empty program to its "
          "window) %.0f ms; beyond reference %+.0f ms (aim: at most +100 ms)"
          % (runs, m, r, m - r))
    print("  Snapkin's start-up stages, ms after the start (medians): " +
          ", ".join("%s %.0f" % (k, median(stages[k])) for k in STAGES if k in stages),
          flush=True)


def bench_idle(s, seconds, before=None):
    """Snapkin's idle processor time with a watched editor in front, beside an idle program."""
    s.install()
    write_settings(s)
    start_tray_keeper(s)
    ref = s.start(os.path.join(s.build, "key_recorder.exe"))
    wait_for(lambda: b"ready" in open(ref._log.name, "rb").read(), 30, what="key_recorder")
    ref_pid = pids_of("key_recorder.exe", "")[0]
    open_notepad(s, WORK_TEXT, name="idle.txt")
    server = wineserver_pid(s.prefix)

    def stretch(pids):
        time.sleep(5)  # settle
        cpu = {p: cpu_seconds(p) for p in pids}
        calls = {p: write_calls(p) for p in pids}
        start = time.time()
        time.sleep(seconds)
        span = time.time() - start
        cpu = {p: (cpu_seconds(p) - cpu[p]) / span * 100 for p in pids}
        calls = {p: {t: (n - calls[p].get(t, 0)) / span for t, n in write_calls(p).items()}
                 for p in pids}
        return span, cpu, calls

    span, without, _ = stretch([ref_pid, server])
    programs = [("Snapkin.exe", "Snapkin.exe")]
    if before:
        shutil.copy(before, s.path("SnapkinBefore.exe"))
        programs.append(("before: " + before, "SnapkinBefore.exe"))
    print("idle over %.0f s, notepad (watched) in front, %% of one core; write calls a second "
          "(under Wine nearly each a request to its server)" % span)
    print("  Wine server without Snapkin (stretch just before): %.3f %%" % without[server])
    for name, exe in programs:
        proc = s.start(s.path(exe))
        wait_for(lambda: main_windows(s) == [IN_TRAY], 30, what="Snapkin in the tray")
        focus_window(s, "idle.txt - Notepad")
        ours_pid = pids_of(exe, os.path.basename(s.root))[0]
        span, cpu, calls = stretch([ours_pid, ref_pid, server])
        ours, reference = cpu[ours_pid], cpu[ref_pid]
        server_extra = cpu[server] - without[server]
        main_calls = calls[ours_pid].get(ours_pid, 0)
        other_calls = sum(calls[ours_pid].values()) - main_calls
        print("  %s" % name)
        print("    Snapkin %.3f %%; reference (idle program, one window) %.3f %%; excess "
              "%.3f %%; Wine server %+.3f %%; excess with the server's share %.3f %% "
              "(aim: at most 0.1 %%)" % (ours, reference, ours - reference, server_extra,
                                         ours - reference + server_extra))
        print("    write calls a second: Snapkin's main thread %.1f (a tick a second), its "
              "other threads %.1f; reference %.1f"
              % (main_calls, other_calls, sum(calls[ref_pid].values())), flush=True)
        stop(proc)


def bench_ticks(s, seconds, keys):
    """Main tick time with nothing changing, then the hook's callback time while typing."""
    s.install()
    write_settings(s)
    report = s.path("timing.txt")
    s.env["SNAPKIN_TIMING"] = windows_path(report)
    start_tray_keeper(s)
    open_notepad(s, WORK_TEXT, name="ticks.txt")
    start_timed(s, report)
    focus_window(s, "ticks.txt - Notepad")
    figures = lambda: timing_report(report)
    wait_for(lambda: "main_tick" in figures(), 10, what="the timing report")
    time.sleep(3)
    first = figures()["main_tick"][0]
    time.sleep(seconds)
    tick = figures()["main_tick"]
    print("main tick under Wine, notepad (watched) in front, nothing changing: %d ticks "
          "(%d after warm-up); p50 %.0f us, p99 %.0f us, max %.0f us, mean %.1f us "
          "(aim: at most 200 us)" % (tick[0], tick[0] - first, tick[1], tick[2], tick[3],
                                      tick[4]))
    text = ("the quick brown fox jumps over the lazy dog " * (keys // 44 + 1))[:keys]
    start = time.time()
    s.x11("xdotool", "type", "--delay", "8", text, timeout=keys * 0.1 + 60)
    typed = time.time() - start
    time.sleep(2)  # the keys still queued reach the hook, the next tick rewrites the report
    hook, own = figures()["keyboard_hook"], figures()["keyboard_hook_own"]
    print("keyboard hook callback under Wine, %d keys typed in %.1f s (%d events), us "
          "(1 us buckets; aim: p99 at most 50 us):" % (keys, typed, hook[0]))
    print("  whole callback        p50 %4.0f  p99 %5.0f  max %6.0f  mean %6.1f"
          % tuple(hook[1:5]))
    print("  before CallNextHookEx p50 %4.0f  p99 %5.0f  max %6.0f  mean %6.1f"
          % tuple(own[1:5]), flush=True)


def bench_calls(s):
    """The system calls of a quiet tick one by one, notepad in front."""
    s.install()
    open_notepad(s, WORK_TEXT, name="calls.txt")
    code, out = s.run_tool("tick_calls_bench.exe", "500", timeout=300)
    print(out.replace("\r\n", "\n"), end="", flush=True)


def summary(lines):
    """What the probe's lines say: asking's findings, window events, clipboard updates, raw
    input reports."""
    asked, events, clipboard, raw = [], {}, 0, set()
    for line in lines:
        parts = line.split(" ", 2)
        if parts[0] == "asked":
            asked.append(parts[2].split(" ", 1)[1])
        elif parts[0] == "event":
            name = parts[2].split()[0]
            if "toplevel 1" in line and name in ("create", "show", "namechange"):
                name += " (top-level)"
            events[name] = events.get(name, 0) + 1
        elif parts[0] == "clipboard":
            clipboard += 1
        elif parts[0] == "rawinput":
            raw.add(parts[2])
    said = ", ".join("%s x%d" % kv for kv in sorted(events.items())) or "none"
    return ("asking saw the foreground %s; window events: %s; clipboard updates: %d; raw input: %s"
            % (" then ".join(asked) or "unchanged", said, clipboard, " ".join(sorted(raw)) or "none"))


def bench_events(s):
    """Which change signals Wine delivers while things happen, beside what asking shows, and
    which kinds of change Snapkin found signalled."""
    s.install()
    write_settings(s)
    report = s.path("timing.txt")
    s.env["SNAPKIN_TIMING"] = windows_path(report)
    start_tray_keeper(s)
    probe = s.start(os.path.join(s.build, "win_event_probe.exe"), "600000")

    def log():
        with open(probe._log.name, "rb") as f:
            return f.read().decode("latin-1").replace("\r\n", "\n").splitlines()

    wait_for(lambda: "ready" in log(), 30, what="the probe")
    print(log()[0])
    proc, _ = start_timed(s, report)
    state = {}

    def open_notepad_in_front():
        s.start("notepad")
        state["notepad"] = wid = focus_window(s, "Untitled - Notepad")
        s.x11("xdotool", "windowmove", wid, "300", "200")
        s.x11("xdotool", "mousemove", "--window", wid, "60", "60")

    def notepad_back_in_front():
        # Without a window manager the focus alone leaves no window active; a click does.
        focus_window(s, "Untitled - Notepad")
        s.x11("xdotool", "click", "1")

    def another_window():
        s.start(os.path.join(s.build, "window_tool.exe"), "show", "Inbox - Mail", "600000")
        focus_window(s, "Inbox - Mail")

    def save_under_a_new_name():
        s.x11("xdotool", "key", "ctrl+s")
        save_as(s, "report.txt")  # notepad runs in the program folder
        wait_for(lambda: os.path.exists(s.path("report.txt")), 10, what="the saved file")

    actions = [
        ("notepad opens in front", open_notepad_in_front),
        ("another window comes to the front", another_window),
        ("notepad comes back to the front", notepad_back_in_front),
        ("the user types into notepad", lambda: s.x11("xdotool", "type", "Some words")),
        ("notepad saves under a new name (its caption changes)", save_under_a_new_name),
        ("another program copies", lambda: s.run_tool("clipboard_store.exe", "copies", "1", "0")),
        ("nothing happens for 5 s", lambda: time.sleep(5)),
    ]
    print("change signals under Wine, beside what asking shows:")
    for what, act in actions:
        mark = len(log())
        act()
        time.sleep(1.5)
        print("  %s: %s" % (what, summary(log()[mark:])), flush=True)
    noted = timing_report(report)
    kinds = ["clipboard", "foreground_window", "top_level_windows"]
    print("  Snapkin counts as signalled: %s; asks at every tick: %s" % (
        ", ".join(k for k in kinds if "signals_" + k in noted) or "nothing",
        ", ".join(k for k in kinds if "signals_" + k not in noted) or "nothing"))

    mark = len(log())
    s.start(os.path.join(s.build, "window_tool.exe"), "show", " Snapkin !", "5000")
    wait_for(lambda: any("' Snapkin !'" in l for l in log()[mark:]), 10, what="the window")
    opened = time.time()
    wait_for(lambda: proc.poll() is not None, 15, step=0.05, what="Snapkin to end")
    print("  a window captioned ' Snapkin !' opens: %s; Snapkin ended %.2f s after"
          % (summary(log()[mark:]), time.time() - opened), flush=True)


def bench_watchdog(s, runs):
    """How long after a key the keyboard hook missed the hooks are put back."""
    s.install([KEYBOARD_PROBE])
    open_notepad(s, "")
    print("keyboard hook dropped, then a key: when the watchdog puts the hooks back, ms after "
          "the key, %d runs each" % runs)
    for mode, name in (("watchdog-look", "looking every 500 ms"),
                       ("watchdog", "woken by raw input reports")):
        delays = []
        for _ in range(runs):
            p = KeyboardProbe(s, mode)
            time.sleep(random.uniform(0.2, 0.7))  # any phase of a 500 ms look
            p.keys("key", "x")
            time.sleep(1.5)
            _, found, _ = p.finish()
            if found.get("reinstalls") == "1":
                delays.append(int(found["putBackAfterMs"]))
        delays.sort()
        print("  %s: put back in %d of %d runs; median %s ms, max %s ms"
              % (name, len(delays), runs, median(delays) if delays else "-",
                 delays[-1] if delays else "-"), flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--parts", nargs="*", default=["startup", "idle", "ticks"])
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=int, default=60)
    ap.add_argument("--keys", type=int, default=2000)
    ap.add_argument("--unstripped", action="store_true",
                    help="start-up of the exe as built, with its debugging sections")
    ap.add_argument("--before", help="another Snapkin.exe whose idle to measure beside")
    a = ap.parse_args()
    for part in a.parts:
        with WineSession(a.build, "bench-" + part) as s:
            if part == "startup":
                bench_startup(s, a.runs, not a.unstripped)
            elif part == "idle":
                bench_idle(s, a.seconds, a.before)
            elif part == "events":
                bench_events(s)
            elif part == "watchdog":
                bench_watchdog(s, a.runs)
            elif part == "calls":
                bench_calls(s)
            elif part == "ticks":
                bench_ticks(s, a.seconds, a.keys)
            else:
                raise SystemExit("unknown part " + part)


if __name__ == "__main__":
    main()
