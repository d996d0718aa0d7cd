#!/usr/bin/env python3
"""First start of the real program in an empty folder."""
import os

from harness import WineSession, main_for_tests, wait_for
from shell_session import DEFAULT_SETTINGS


def first_run_writes_default_settings_and_data_folder(build):
    with WineSession(build, "first-run") as s:
        s.install()
        s.start_program()
        ini = s.path("Snapkin.ini")
        wait_for(lambda: os.path.exists(ini) and os.path.getsize(ini) == 10, 20,
                 what="Snapkin.ini")
        assert s.read("Snapkin.ini") == DEFAULT_SETTINGS, s.read("Snapkin.ini").hex()
        assert os.path.isdir(s.path("Data"))


if __name__ == "__main__":
    main_for_tests([first_run_writes_default_settings_and_data_folder])
