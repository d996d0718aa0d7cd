#!/usr/bin/env python3
"""lnch.exe on its own: it starts the command line in "lnch.dat" beside itself, once."""
import os

from harness import WineSession, main_for_tests, wait_for, windows_path


def run_launcher(s):
    """Runs the program folder's lnch.exe from another current folder; returns its exit code."""
    proc = s.start(s.path("lnch.exe"), cwd=s.root)
    return proc.wait(60)


def launcher_starts_the_command_once_and_removes_the_file(build):
    with WineSession(build, "lnch") as s:
        s.install(["lnch.exe"])
        recorder = windows_path(os.path.join(s.build, "browser_recorder.exe"))
        with open(s.path("lnch.dat"), "wb") as f:
            f.write(('"%s" http://x.test/a b' % recorder).encode())
        assert run_launcher(s) == 0
        wait_for(s.browser_requests, 20, what="the command started")
        assert [r[0] for r in s.browser_requests()] == ["http://x.test/a b"]
        assert not os.path.exists(s.path("lnch.dat"))

        # Started again with the file gone, or with an empty one, it starts nothing.
        assert run_launcher(s) != 0
        open(s.path("lnch.dat"), "wb").close()
        assert run_launcher(s) == 0
        assert not os.path.exists(s.path("lnch.dat"))
        assert len(s.browser_requests()) == 1


if __name__ == "__main__":
    main_for_tests([launcher_starts_the_command_once_and_removes_the_file])
