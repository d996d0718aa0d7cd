#!/usr/bin/env python3
"""Runs the real Snapkin.exe under Wine on a private Xvfb display.

A WineSession owns everything it starts: the X server, a copy of the program in a fresh
folder, a Wine prefix of its own and so its own Wine server, and every Wine process; it ends
them all when the test is over, also when the test fails, and waits until they are gone. The
build folder keeps a template prefix, made once by `harness.py --init-prefix --build DIR` and
made again when Wine's fonts have changed; a session's prefix holds copies of its registry
and of its drive C. No process of one session can reach another, so sessions may run side by
side: a Wine program talks to the server of its own prefix, and that server's desktop process
is bound to its own session's display.
"""
import argparse
import ctypes
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

RUNTIME_SUFFIXES = (".exe", ".wav")
RUNTIME_FOLDERS = ("Help",)
BROWSER_KEY = r"HKCR\http\shell\open\command"


ADDR_NO_RANDOMIZE = 0x0040000


def keep_wine_addresses_fixed():
    """Debian's Wine comes without its preloader, which reserves the addresses Wine needs before
    anything else maps there. With the kernel's address randomization the loader's heap now and
    then starts far enough up to take the page of Wine's shared user data, and that process ends
    at once ("failed to map the shared user data"). Every process started from here inherits
    this personality, so each Wine process gets the same, working layout."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        current = libc.personality(0xFFFFFFFF)
        if current != -1 and not current & ADDR_NO_RANDOMIZE:
            libc.personality(current | ADDR_NO_RANDOMIZE)
    except (OSError, AttributeError):
        pass  # no such call: randomization stays, and the starts that retry cover it


keep_wine_addresses_fixed()


def windows_path(path):
    """The Windows name of a Unix path: Wine maps the Unix root to drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def host_runs_32bit():
    """Some kernels here lack 32-bit (IA32) support; then Wine can only run 64-bit programs."""
    try:
        r = subprocess.run(["/usr/lib/wine/wineserver32", "--version"], capture_output=True,
                           timeout=20)
        return r.returncode == 0
    except OSError:
        return False


def wine_loader(build):
    """The Wine loader that fits the build: wine for a PE32 exe, wine64 for a PE32+ one."""
    with open(os.path.join(build, "Snapkin.exe"), "rb") as f:
        head = f.read(4096)
    pe = int.from_bytes(head[0x3C:0x40], "little")
    is64 = int.from_bytes(head[pe + 4:pe + 6], "little") == 0x8664
    return ("/usr/lib/wine/wine64", "win64") if is64 else ("/usr/lib/wine/wine", "win32")


def wine_env(prefix, display=None, arch="win32"):
    env = dict(os.environ)
    loader = "/usr/lib/wine/wine64" if arch == "win64" else "/usr/lib/wine/wine"
    env.update({
        "WINEPREFIX": prefix,
        "WINEARCH": arch,
        "WINELOADER": loader,
        "WINEDEBUG": "fixme-all",
        # No Mono/Gecko install prompts and no audio-device noise.
        "WINEDLLOVERRIDES": "mscoree,mshtml=;winealsa.drv,winepulse.drv=",
    })
    if display:
        env["DISPLAY"] = display
    return env


def prefix_dir(build):
    return os.path.join(os.path.abspath(build), "wineprefix")


WINE_FONTS = "/usr/share/wine/fonts"


def fonts_stamp():
    """What Wine's own fonts are: a prefix registers the fonts present when it was made, and
    keeps drawing with stand-ins for ones installed later."""
    try:
        names = sorted(os.listdir(WINE_FONTS))
    except OSError:
        names = []
    return "".join("%s %d %d\n" % (n, os.path.getsize(os.path.join(WINE_FONTS, n)),
                                    os.path.getmtime(os.path.join(WINE_FONTS, n)))
                   for n in names)


def stamp_path(build):
    return prefix_dir(build) + ".fonts"


def browser_command(build):
    """The prefix's http open command: the project's recorder, which writes what it was asked to
    open into the session's log, so that no test ever starts a real browser."""
    recorder = os.path.join(os.path.abspath(build), "browser_recorder.exe")
    return '"%s" -url "%%1"' % windows_path(recorder)


def browser_marker(build):
    return os.path.join(prefix_dir(build), "snapkin-browser-recorder")


def read_or_none(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def prefix_ready(build):
    """The prefix exists, was made with the Wine fonts installed now and opens web pages with
    this build's recorder."""
    return (os.path.exists(os.path.join(prefix_dir(build), "system.reg"))
            and read_or_none(stamp_path(build)) == fonts_stamp()
            and read_or_none(browser_marker(build)) == browser_command(build))


class Xvfb:
    """An X server on a display number it picks itself (-displayfd), never a fixed one; ready
    once it answers a client. It never resets: by default an X server starts over whenever its
    last client leaves, and a Wine program that connects meanwhile (the first one of a session
    comes right after the harness's own check) fails with "no driver could be loaded"."""

    def __init__(self, log_dir):
        r, w = os.pipe()
        self.log = open(os.path.join(log_dir, "xvfb.log"), "wb")
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(w,), stdout=self.log, stderr=self.log)
        os.close(w)
        data = b""
        deadline = time.time() + 20
        while not data.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(r, 16)
            if not chunk:
                break
            data += chunk
        os.close(r)
        if not data.strip():
            self.stop()
            raise RuntimeError("Xvfb did not report a display")
        self.display = ":" + data.decode().strip()
        try:
            wait_for(self.answers, 20, step=0.05, what="Xvfb on %s to answer" % self.display)
        except AssertionError:
            self.stop()
            raise

    def answers(self):
        env = dict(os.environ, DISPLAY=self.display)
        try:
            return subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True,
                                  timeout=10).returncode == 0
        except subprocess.TimeoutExpired:
            return False

    def stop(self):
        """Ends the server and waits until it is gone, so its display number is free again."""
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(10)
        self.log.close()


def init_prefix(build):
    """Makes the template prefix once; sessions that start side by side wait for the first."""
    os.makedirs(os.path.abspath(build), exist_ok=True)
    with open(prefix_dir(build) + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        return make_prefix(build)


def make_prefix(build):
    prefix = prefix_dir(build)
    if prefix_ready(build):
        print("prefix exists:", prefix)
        return 0
    shutil.rmtree(prefix, ignore_errors=True)
    log_dir = tempfile.mkdtemp(prefix="snapkin-wineboot-")
    x = Xvfb(log_dir)
    try:
        loader, arch = wine_loader(build)
        env = wine_env(prefix, x.display, arch)
        with open(os.path.join(log_dir, "wineboot.log"), "wb") as log:
            subprocess.run([loader, "wineboot", "--init"], env=env, stdout=log, stderr=log, timeout=180)
            subprocess.run(["wineserver", "-w"], env=env, timeout=120)
            subprocess.run([loader, "reg", "add", BROWSER_KEY, "/ve", "/d", browser_command(build),
                            "/f"], env=env, stdout=log, stderr=log, timeout=120, check=True)
            subprocess.run(["wineserver", "-w"], env=env, timeout=120)
        # This Wine looks for its own fonts (Marlett for the caption buttons, MS Sans Serif,
        # ...) in the prefix's Fonts folder only, which its wineboot leaves empty.
        fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        if os.path.isdir(WINE_FONTS):
            for name in os.listdir(WINE_FONTS):
                shutil.copy(os.path.join(WINE_FONTS, name), fonts)
        with open(stamp_path(build), "w") as f:
            f.write(fonts_stamp())
        with open(browser_marker(build), "w") as f:
            f.write(browser_command(build))
        print("prefix made:", prefix)
        return 0
    finally:
        x.stop()
        shutil.rmtree(log_dir, ignore_errors=True)


# What a session's prefix copies from the template: the registry and the prefix's version
# (without it Wine would update the prefix at the first start). The template's "wineserver"
# file, which names its server's folder, is left behind, so the copy gets a server of its own.
PREFIX_COPIES = ("system.reg", "user.reg", "userdef.reg", ".update-timestamp")
# Drive C's large files (Wine's programs and libraries, fonts) are only ever read: a session
# links them. The small ones (settings files Wine may rewrite in place) it copies.
LINK_AT_LEAST = 256 * 1024


def session_drive_c(template, target):
    """A drive C of the session's own, made in a fraction of a second: its own folders, so
    whatever a session's programs create stays in it."""
    for folder, dirs, files in os.walk(template):
        here = os.path.join(target, os.path.relpath(folder, template))
        os.makedirs(here, exist_ok=True)
        # Links to folders (the user's Desktop, Documents, ... point into the home folder) are
        # not walked into: they are links again.
        for name in dirs:
            if os.path.islink(os.path.join(folder, name)):
                files.append(name)
        for name in files:
            source, copy = os.path.join(folder, name), os.path.join(here, name)
            if os.path.islink(source):
                os.symlink(os.readlink(source), copy)
                continue
            if os.path.getsize(source) >= LINK_AT_LEAST:
                try:
                    os.link(source, copy)
                    continue
                except OSError:
                    pass  # another file system: copied
            shutil.copy2(source, copy)


def session_prefix(template, target):
    """A prefix of its own for one session: copies of the template's registry and of its drive
    C, and its own drive letters."""
    os.makedirs(os.path.join(target, "dosdevices"))
    for name in PREFIX_COPIES:
        shutil.copy2(os.path.join(template, name), target)
    session_drive_c(os.path.join(template, "drive_c"), os.path.join(target, "drive_c"))
    for link in os.listdir(os.path.join(template, "dosdevices")):
        os.symlink(os.readlink(os.path.join(template, "dosdevices", link)),
                   os.path.join(target, "dosdevices", link))
    return target


def running(pid):
    """Whether a Linux process runs (an ended one waiting for its parent to reap it does not)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def prefix_processes(prefix):
    """Linux processes of Wine (programs and server) running with this prefix."""
    marker = ("WINEPREFIX=" + prefix).encode()
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if marker in f.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            continue
    return found


class WineSession:
    """One test's private world: X display, program folder, Wine prefix and Wine processes."""

    def __init__(self, build, name="test", sound=False):
        self.build = os.path.abspath(build)
        if not prefix_ready(self.build):
            init_prefix(self.build)
        self.root = tempfile.mkdtemp(prefix="snapkin-%s-" % name)
        self.app = os.path.join(self.root, "app")
        os.makedirs(self.app)
        self.logs = os.path.join(self.root, "logs")
        os.makedirs(self.logs)
        self.procs = []
        self.x = Xvfb(self.logs)
        self.display = self.x.display
        self.loader, arch = wine_loader(self.build)
        self.prefix = session_prefix(prefix_dir(self.build), os.path.join(self.root, "prefix"))
        self.env = wine_env(self.prefix, self.display, arch)
        # PlaySound output goes to a file, so a test can tell that a sound played.
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.home)
        self.sound_log = os.path.join(self.root, "sound.raw")
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write('pcm.!default { type file slave.pcm "null" file "%s" format "raw" }\n'
                    % self.sound_log)
        self.env["HOME"] = self.home
        # What the prefix's browser, the project's recorder, was asked to open.
        self.browser_log = os.path.join(self.root, "browser.log")
        self.env["SNAPKIN_BROWSER_LOG"] = windows_path(self.browser_log)
        if sound:
            # ALSA on, into the file device above; PulseAudio stays off.
            self.env["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winepulse.drv="
        self.start_server()

    def start_server(self):
        """Starts the prefix's Wine server before any program: the first Wine process of a new
        prefix picks the server's folder and names it in the prefix, and two first processes
        at once (a program and a tool that looks for its window) could each pick their own,
        leaving one unable to reach the server."""
        subprocess.run(["wineserver"], env=self.env, timeout=30, check=True)

    def browser_requests(self):
        """What the recorder was asked to open: [(target, short form, long form)]."""
        if not os.path.exists(self.browser_log):
            return []
        with open(self.browser_log, "rb") as f:
            lines = f.read().decode("utf-8", "replace").splitlines()
        return [tuple(line.split("|")) for line in lines if line]

    # --- program files -------------------------------------------------------------------
    def install(self, names=None):
        """Copies the built program and its run-time files into the fresh program folder."""
        for name in os.listdir(self.build):
            if names is not None and name not in names:
                continue
            if name.endswith(RUNTIME_SUFFIXES):
                shutil.copy(os.path.join(self.build, name), self.app)
            elif name in RUNTIME_FOLDERS:
                shutil.copytree(os.path.join(self.build, name), os.path.join(self.app, name))
        return self.app

    def path(self, *parts):
        return os.path.join(self.app, *parts)

    def read(self, *parts):
        with open(self.path(*parts), "rb") as f:
            return f.read()

    # --- processes -----------------------------------------------------------------------
    def start(self, exe, *args, cwd=None):
        """Starts a Windows program under Wine; output goes to files, never pipes."""
        n = len(self.procs)
        out = open(os.path.join(self.logs, "proc%d.out" % n), "wb")
        proc = subprocess.Popen([self.loader, exe] + list(args), env=self.env, cwd=cwd or self.app,
                                stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                start_new_session=True)
        proc._log = out
        self.procs.append(proc)
        return proc

    def start_program(self, *args):
        return self.start(self.path("Snapkin.exe"), *args)

    def run_tool(self, exe, *args, timeout=60):
        """Runs one of the project's Win32 test programs to its end; returns (code, output)."""
        log = os.path.join(self.logs, "tool%d.out" % len(self.procs))
        with open(log, "wb") as out:
            proc = subprocess.Popen([self.loader, os.path.join(self.build, exe)] + list(args),
                                    env=self.env, cwd=self.app, stdout=out,
                                    stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                    start_new_session=True)
            self.procs.append(proc)
            code = proc.wait(timeout)
        with open(log, "rb") as f:
            return code, f.read().decode("latin-1")

    def x11(self, *args, timeout=20, check=True):
        """Runs an X tool (xdotool, xwininfo, import) against this session's display.

        A window that closes while xdotool walks the window tree makes it fail with BadWindow
        (Wine opens and closes helper windows at any time), so such a failure is tried again."""
        for attempt in range(3):
            r = subprocess.run(list(args), env=self.env, capture_output=True, timeout=timeout)
            if r.returncode == 0 or b"BadWindow" not in r.stderr:
                break
            time.sleep(0.1)
        if check and r.returncode != 0:
            raise RuntimeError("%s failed: %s" % (args[0], r.stderr.decode(errors="replace")))
        return r.stdout.decode(errors="replace")

    def screenshot(self, target):
        self.x11("import", "-window", "root", target)

    def close(self):
        """Ends every process of the session and waits until each is gone: its programs,
        what Wine started for them (the desktop, services) and its Wine server, then the X
        server. Whatever outlives the bounds is killed."""
        self.x_ended = self.x.proc.poll()  # the display went away during the test
        for proc in self.procs:
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=30)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=30)
        for proc in self.procs:
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                proc.wait(5)
            log = getattr(proc, "_log", None)
            if log:
                log.close()
        try:
            wait_for(lambda: not prefix_processes(self.prefix), 10, step=0.05,
                     what="the session's Wine processes to end")
        except AssertionError:
            for pid in prefix_processes(self.prefix):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            wait_for(lambda: not prefix_processes(self.prefix), 10, step=0.05,
                     what="the session's Wine processes to be killed")
        self.remove_server_folder()
        self.x.stop()

    def remove_server_folder(self):
        """Removes the folder this session's Wine server kept its socket in, now unused (Wine
        names it in the prefix's "wineserver" file)."""
        try:
            with open(os.path.join(self.prefix, "wineserver")) as f:
                name = f.read().strip()
        except OSError:
            return
        if re.fullmatch(r"wine-[A-Za-z0-9]+", name):
            shutil.rmtree(os.path.join(tempfile.gettempdir(), name), ignore_errors=True)

    def server_pid(self):
        """The Linux process of this session's Wine server, or None while it has none."""
        for pid in prefix_processes(self.prefix):
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as f:
                    if b"wineserver" in f.read().split(b"\0")[0]:
                        return pid
            except OSError:
                continue
        return None

    def __enter__(self):
        return self

    def display_check(self):
        """When a Wine program of the session could not reach the display, which state of the
        display it met: the X server gone, alive but not answering, or answering (then the
        program's connection itself failed). None when no program said so."""
        failed = []
        for name in sorted(os.listdir(self.logs)):
            if not name.endswith(".out"):
                continue
            with open(os.path.join(self.logs, name), "rb") as f:
                text = f.read()
            if any(sign in text for sign in DISPLAY_FAILURES):
                failed.append(name)
        if not failed:
            return None
        ended = self.x.proc.poll()
        if ended is not None:
            state = "the X server had ended (exit code %s)" % ended
        elif not self.x.answers():
            state = "the X server was running but did not answer"
        else:
            state = "the X server was running and answering"
        return "%s could not reach the display %s: %s" % (", ".join(failed), self.display, state)

    def print_data_folder(self):
        """Lists the program's Data folder, for a failure seen where the session is not kept."""
        folder = self.path("Data")
        if not os.path.isdir(folder):
            print("no Data folder")
            return
        for name in sorted(os.listdir(folder)):
            full = os.path.join(folder, name)
            if os.path.isfile(full):
                print("  Data/%s %d bytes, modified %.3f" % (name, os.path.getsize(full),
                                                          os.path.getmtime(full)))
            else:
                print("  Data/%s/" % name)

    def __exit__(self, *exc):
        check = self.display_check() if exc[0] is not None else None
        self.close()
        if exc[0] is None:
            shutil.rmtree(self.root, ignore_errors=True)
        else:
            print("kept for inspection:", self.root)
            self.print_data_folder()
            if check:
                print("display check:", check)
            if self.x_ended is not None:
                print("the X server on %s had ended (exit code %s) before the session closed"
                      % (self.display, self.x_ended))
        return False


# What a Wine program prints when it cannot open its session's X display.
DISPLAY_FAILURES = (b"no driver could be loaded", b"The explorer process failed to start",
                    b"Make sure that your X server is running")


def unescape(value):
    """Undoes tool::escaped (tools/tool_support.h): line breaks and backslashes come back."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out.append({"r": "\r", "n": "\n"}.get(value[i + 1], value[i + 1]))
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def pids_of(exe, marker):
    """Linux processes whose command line names `exe` and contains `marker`."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmd = f.read().decode("latin-1")
        except OSError:
            continue
        if exe in cmd and marker in cmd:
            found.append(int(pid))
    return found


def wait_for(predicate, timeout, step=0.1, what="condition"):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise AssertionError("timed out after %.1fs waiting for %s" % (timeout, what))


SKIP_CODE = 77  # ctest's SKIP_RETURN_CODE for the Wine tests


class Skip(Exception):
    """Raised by a test that needs something this machine lacks; the run reports a skip."""


def main_for_tests(tests, needs=()):
    """Runs test functions (each taking the build folder), or those named on the command line,
    and prints a closing line. Exits 0 only when every test asked for ran and passed; with
    skips and no failure it exits SKIP_CODE. --list prints the tests' names, --needs what
    they need built first beside the program (ctest fixtures, such as "scite")."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--build")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--needs", action="store_true")
    ap.add_argument("only", nargs="*")
    a = ap.parse_args()
    if a.list or a.needs:
        print("\n".join(needs if a.needs else [t.__name__ for t in tests]))
        return
    if not a.build:
        ap.error("--build is required")
    names = [t.__name__ for t in tests]
    unknown = [name for name in a.only if name not in names]
    if unknown:
        ap.error("no such test: " + ", ".join(unknown))
    passed = failed = skipped = 0
    for t in tests:
        if a.only and t.__name__ not in a.only:
            continue
        start = time.time()
        try:
            t(a.build)
            passed += 1
            print("PASS %s (%.1fs)" % (t.__name__, time.time() - start), flush=True)
        except Skip as why:
            skipped += 1
            print("SKIP %s: %s" % (t.__name__, why), flush=True)
        except Exception:
            failed += 1
            print("FAIL %s (%.1fs)" % (t.__name__, time.time() - start), flush=True)
            traceback.print_exc()
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    if failed or not (passed or skipped):
        sys.exit(1)
    sys.exit(SKIP_CODE if skipped else 0)


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--init-prefix", action="store_true")
    a = ap.parse_args()
    sys.exit(init_prefix(a.build) if a.init_prefix else 0)
