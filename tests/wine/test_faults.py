#!/usr/bin/env python3
"""Faults the real program must come through whole: ended by force in the middle of a
snapshot, it gives the user's clipboard back at its next start and leaves every stored
snapshot whole."""
import os
import signal
import time

from bench_soak import linux_pid
from harness import WineSession, main_for_tests, wait_for
from shell_session import main_windows
from test_snapshot import PROBE, data, open_notepad, snap_with_f12, start, user_clipboard


def killed_during_a_snapshot_it_gives_the_clipboard_back_at_the_next_start(build):
    with WineSession(build, "fault-kill") as s:
        start(s)
        open_notepad(s, "A letter\r\nwith a second line", 4)
        s.run_tool(PROBE, "put-user")
        users = user_clipboard(s)
        snap_with_f12(s, "Clip0.img")
        stored = {name: data(s, name) for name in ("Clip0.img", "Clip0.tmb")}

        s.x11("xdotool", "type", "--delay", "30", " more")
        time.sleep(0.5)
        s.x11("xdotool", "key", "F12")
        # The note stands from just before the clipboard is cleared until it is given back.
        wait_for(lambda: os.path.exists(s.path("Data", "Snapshot.run")), 10, step=0.02,
                 what="a snapshot under way")
        time.sleep(0.05)
        os.kill(linux_pid(s), signal.SIGKILL)
        wait_for(lambda: main_windows(s) == [], 15, what="the program gone")
        assert user_clipboard(s) != users, "the snapshot had the clipboard when it was ended"

        s.start_program()
        wait_for(lambda: main_windows(s) == [(False, True)], 30, what="the program again")
        wait_for(lambda: user_clipboard(s) == users, 15, what="the user's clipboard back")
        assert not os.path.exists(s.path("Data", "Snapshot.run"))
        for name, content in stored.items():
            assert data(s, name) == content, name


if __name__ == "__main__":
    main_for_tests([
        killed_during_a_snapshot_it_gives_the_clipboard_back_at_the_next_start,
    ])
