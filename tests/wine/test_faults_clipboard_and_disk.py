#!/usr/bin/env python3
"""The real program under a clipboard another program keeps open and a Data folder that
cannot be written (read-only, or on a full file system): a snapshot gives up within its
bounds, the keyboard comes free, and the user's clipboard, the document and the stored
snapshots stay as they were; the user is told, and no snap sound plays for a snapshot not
stored; once the fault is gone, snapshots work again, and the user is told that too."""
import os
import subprocess
import time

from harness import Skip, WineSession, main_for_tests, wait_for, windows_path
from other_programs import PROBE, editor_text, open_notepad, user_clipboard
from shell_session import data, main_windows, notice, snap_with_f12, start_backed_up

TOOL = "clipboard_store.exe"


def as_root(*command):
    """Runs a mount command as root (directly, or through sudo without a password)."""
    prefix = [] if os.geteuid() == 0 else ["sudo", "-n"]
    return subprocess.run(prefix + list(command), capture_output=True, timeout=30).returncode == 0


class SmallDisk:
    """A tmpfs of `size` mounted on the program's Data folder for one session."""

    def __init__(self, s, size="256k"):
        self.folder = s.path("Data")
        os.makedirs(self.folder, exist_ok=True)
        self.mounted = as_root("mount", "-t", "tmpfs", "-o", "size=%s,mode=777" % size, "tmpfs",
                               self.folder)

    def read_only(self, on):
        assert as_root("mount", "-o", "remount,%s" % ("ro" if on else "rw"), self.folder)

    def fill(self):
        """Writes a filler file until the file system is full."""
        with open(os.path.join(self.folder, "filler.bin"), "wb", buffering=0) as f:
            try:
                while True:
                    f.write(b"\0" * 4096)
            except OSError:
                pass

    def free(self):
        os.remove(os.path.join(self.folder, "filler.bin"))

    def close(self):
        if self.mounted:
            subprocess.run(["umount", "-l", self.folder] if os.geteuid() == 0 else
                           ["sudo", "-n", "umount", "-l", self.folder], capture_output=True)


def sound_played(s):
    """When the session's sound device was last written to, and how much it holds: each sound
    opens the device (a file) anew."""
    st = os.stat(s.sound_log) if os.path.exists(s.sound_log) else None
    return (st.st_mtime_ns, st.st_size) if st else (0, 0)


def quiet_sound(s):
    """The sound device's state once no sound is playing."""
    def steady():
        before = sound_played(s)
        time.sleep(0.5)
        return before if sound_played(s) == before else None
    return wait_for(steady, 10, what="no sound playing")


def copy_text(s, count):
    """Another program copies: the last of `count` copies of clipboard_store's sizes."""
    code, out = s.run_tool(TOOL, "copies", str(count), "0")
    assert code == 0, out


def snapshot_files(s):
    return {name: data(s, name) for name in sorted(os.listdir(s.path("Data")))
            if name.startswith("Clip") and name[4].isdigit()}


def a_snapshot_leaves_a_clipboard_that_another_program_keeps_open_alone(build):
    with WineSession(build, "fault-held") as s:
        start_backed_up(s)
        text = "A letter kept open"
        open_notepad(s, text, 8)
        s.run_tool(PROBE, "put-user")
        users = user_clipboard(s)
        time.sleep(1.5)  # the tick backs the copy up and marks it

        holder = s.start(os.path.join(s.build, TOOL), "keep-open", "release")
        wait_for(lambda: "holding" in open(holder._log.name, errors="replace").read(), 10,
                 what="the clipboard held")
        s.x11("xdotool", "key", "F12")
        wait_for(lambda: os.path.exists(s.path("Data", "Snapshot.run")), 5, step=0.02,
                 what="the snapshot under way")
        started = time.time()
        # The user goes on typing: held back during the snapshot, typed once it gives up.
        s.x11("xdotool", "type", "--delay", "100", "xy")
        wait_for(lambda: editor_text(s) == "A letterxy kept open", 10, step=0.05,
                 what="the held-back keys typed")
        freed = time.time() - started
        print("keyboard free %.2f s after the snapshot began (clipboard bound 1 s)" % freed)
        assert freed < 0.5 + 1.0 + 3.0, freed
        wait_for(lambda: not os.path.exists(s.path("Data", "Snapshot.run")), 5,
                 what="the snapshot over")
        assert data(s, "Clip0.img") is None

        with open(os.path.join(s.app, "release"), "w"):
            pass
        wait_for(lambda: "released" in open(holder._log.name, errors="replace").read(), 10,
                 what="the clipboard released")
        time.sleep(1.5)
        assert user_clipboard(s) == users, (user_clipboard(s), users)
        assert editor_text(s) == "A letterxy kept open", repr(editor_text(s))

        # Free again, the function key snapshots as always.
        snap_with_f12(s, "Clip0.img")
        assert user_clipboard(s) == users, (user_clipboard(s), users)


def a_data_folder_that_cannot_be_written_stops_snapshots_and_loses_nothing(build):
    with WineSession(build, "fault-disk", sound=True) as s:
        disk = SmallDisk(s)
        if not disk.mounted:
            raise Skip("mounting a small file system needs root or password-less sudo")
        try:
            start_backed_up(s)
            open_notepad(s, "A letter on a small disk", 8)
            snap_with_f12(s, "Clip0.img")
            kept = snapshot_files(s)

            for fault, count, on, off in (
                    ("read-only", 1, lambda: disk.read_only(True), lambda: disk.read_only(False)),
                    ("full", 2, disk.fill, disk.free)):
                on()
                copy_text(s, count)  # a copy whose backup cannot be written
                time.sleep(1.5)
                copied = user_clipboard(s)
                before = editor_text(s)
                sound = quiet_sound(s)
                s.x11("xdotool", "key", "F12")
                told = wait_for(lambda: "was not stored" in notice(s) and notice(s), 10,
                                what="the notice")
                assert windows_path(s.path("Data")) in told, told
                time.sleep(3)
                assert sound_played(s) == sound, "%s: a snap sound played" % fault
                assert main_windows(s), "%s: the program ended" % fault
                assert editor_text(s) == before, (fault, editor_text(s))
                assert user_clipboard(s) == copied, (fault, user_clipboard(s), copied)
                assert snapshot_files(s) == kept, fault
                assert not os.path.exists(s.path("Data", "Snapshot.run")), fault
                print("%s: the snapshot gave up, clipboard and snapshots kept" % fault)

                off()
                s.x11("xdotool", "type", "--delay", "30", " " + fault)
                time.sleep(0.5)
                slot = "Clip%d.img" % len([n for n in kept if n.endswith(".img")])
                sound = quiet_sound(s)
                snap_with_f12(s, slot)
                assert user_clipboard(s) == copied, (fault, user_clipboard(s), copied)
                wait_for(lambda: "Snapshots are stored again" in notice(s), 10,
                         what="the notice that snapshots are stored again")
                # A folder that takes files again passed the check before the sound; after a
                # file refused in a folder that took one, the sound waits for a stored snapshot.
                if "a file in the folder" in told:
                    assert sound_played(s) == sound, "%s: a snap sound played" % fault
                else:
                    wait_for(lambda: sound_played(s) != sound, 5, what="the snap sound")
                print("%s: told %r" % (fault, told))
                kept = snapshot_files(s)
        finally:
            disk.close()


if __name__ == "__main__":
    main_for_tests([
        a_snapshot_leaves_a_clipboard_that_another_program_keeps_open_alone,
        a_data_folder_that_cannot_be_written_stops_snapshots_and_loses_nothing,
    ])
