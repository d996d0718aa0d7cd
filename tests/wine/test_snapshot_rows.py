#!/usr/bin/env python3
"""Snapshots already on disk when Snapkin starts show their captions in the main window's list."""
import os
import time

from harness import WineSession, main_for_tests, wait_for
from shell_session import DEFAULT_SETTINGS, description, read_rows

SLOTS = [  # body of the description file, description text
    ("Dear Sir,(!)", "09:14 - Re: invoice - Write Email"),
    ("picture thumbnail bytes", "09:20 - Untitled - Notepad"),
    ("Unable to display this format.", "11:02 - A window caption long enough to be cut at fifty"),
]


def description_file(body, text):
    return body.encode("latin-1") + description(text)


def expected_rows():
    rows = {n: "" for n in range(30)}
    for n, (_, text) in enumerate(SLOTS):
        rows[n] = text[:50].rstrip(" ")
    return rows


def hand_made_slots_show_their_captions_at_start(build):
    with WineSession(build, "snapshot-rows") as s:
        s.install()
        with open(s.path("Snapkin.ini"), "wb") as f:
            f.write(DEFAULT_SETTINGS)  # no first run
        os.makedirs(s.path("Data"))
        for n, (body, text) in enumerate(SLOTS):
            with open(s.path("Data", "Clip%d.img" % n), "wb") as f:
                f.write(b"image of slot %d" % n)
            with open(s.path("Data", "Clip%d.tmb" % n), "wb") as f:
                f.write(description_file(body, text))
        s.start_program()

        wait_for(lambda: read_rows(s) is not None, 20, step=0.5,
                 what="a window captioned ' Snapkin !'")
        # The scan runs at the end of start-up; give it a moment after the window appears.
        want = expected_rows()
        deadline = time.time() + 20
        rows = read_rows(s)
        while rows != want and time.time() < deadline:
            time.sleep(0.5)
            rows = read_rows(s)
        assert rows, "the main window has no row labels (control ids 1000 to 1029)"
        assert rows == want, "rows differ:\n" + "\n".join(
            "  row %d: got %r, want %r" % (n, rows.get(n), want[n])
            for n in range(30) if rows.get(n) != want[n])
        # The slots' files are the program's to keep: the scan must not have changed them.
        for n, (body, text) in enumerate(SLOTS):
            assert s.read("Data", "Clip%d.tmb" % n) == description_file(body, text)


if __name__ == "__main__":
    main_for_tests([hand_made_slots_show_their_captions_at_start])
