#!/usr/bin/env python3
"""The harness itself: sessions started one right after the other each get a working display
and a Wine server and prefix of their own, and nothing of an earlier session outlives it."""
import os
import subprocess
import time

from harness import WineSession, main_for_tests, prefix_processes, running, wait_for

SETTING_KEY = r"HKCU\Software\Snapkin Test"


def window_shown(s, caption):
    """Starts window_tool.exe with a window of that caption and waits until the session's X
    display shows it."""
    s.start(os.path.join(s.build, "window_tool.exe"), "show", caption, "60000")
    wait_for(lambda: s.x11("xdotool", "search", "--onlyvisible", "--name", "^%s$" % caption,
                           check=False).strip(), 30, what="window %r on %s" % (caption, s.display))


def reg(s, *args):
    return subprocess.run([s.loader, "reg"] + list(args), env=s.env, capture_output=True,
                          timeout=60)


def sessions_in_quick_succession_each_get_a_display_and_a_server_of_their_own(build):
    servers, displays = [], []
    for n in range(3):
        with WineSession(build, "sessions-%d" % n) as s:
            # The server's folder is settled before the first program, so a program and a tool
            # started at once cannot each pick their own.
            assert os.path.exists(os.path.join(s.prefix, "wineserver")), "no server folder yet"
            window_shown(s, "Session %d" % n)
            servers.append(s.server_pid())
            displays.append(s.display)
            assert servers[-1] is not None, "no Wine server for the session's prefix"
            assert servers[-1] not in servers[:-1], servers
            # A registry change stays inside the session that made it.
            assert reg(s, "query", SETTING_KEY).returncode != 0, "an earlier session's key"
            assert reg(s, "add", SETTING_KEY, "/v", "Session", "/d", str(n), "/f").returncode == 0
        # Closed means gone: no program, desktop or server of the session is left.
        assert prefix_processes(s.prefix) == [], prefix_processes(s.prefix)
        assert not any(running(pid) for pid in servers), servers
    print("displays %s, servers %s" % (displays, servers))


def a_session_closed_with_programs_running_leaves_none_behind(build):
    with WineSession(build, "sessions-busy") as s:
        window_shown(s, "Busy")
        s.start("notepad")
        started = time.time()
        wait_for(lambda: len(prefix_processes(s.prefix)) >= 3, 30, what="Wine's processes")
    took = time.time() - started
    assert prefix_processes(s.prefix) == [], prefix_processes(s.prefix)
    print("closed in %.1f s" % took)


if __name__ == "__main__":
    main_for_tests([
        sessions_in_quick_succession_each_get_a_display_and_a_server_of_their_own,
        a_session_closed_with_programs_running_leaves_none_behind,
    ])
