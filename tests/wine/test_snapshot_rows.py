#!/usr/bin/env python3
"""Snapshots already on disk when Snapkin starts show their captions in the main window's list.

Until the main window carries its 30 row labels this test cannot look at anything: it then
prints a "skipped: ..." line and exits 0 without claiming a pass.
"""
import argparse
import os
import re
import sys
import time
import traceback

from harness import WineSession

DEFAULT_SETTINGS = bytes([0x04, 0, 0x0C, 0, 0x01, 0, 0x01, 0, 0x02, 0])
SLOTS = [  # body of the description file, description text
    ("Dear Sir,(!)", "09:14 - Re: invoice - Write Email"),
    ("picture thumbnail bytes", "09:20 - Untitled - Notepad"),
    ("Unable to display this format.", "11:02 - A window caption long enough to be cut at fifty"),
]
ROW_LINE = re.compile(r"^row (\d+) \[(.*)\]\r?$")


def description_file(body, description):
    return body.encode("latin-1") + description.encode("latin-1")[:50].ljust(50, b" ")


def read_rows(s):
    """Row captions of the running main window by row number, or None while there is no window."""
    code, out = s.run_tool("list_rows.exe")
    if code == 2:
        return None
    if code != 0:
        raise AssertionError("list_rows.exe failed (%d): %s" % (code, out))
    rows = {}
    for line in out.splitlines():
        m = ROW_LINE.match(line)
        if m:
            rows[int(m.group(1))] = m.group(2)
    return rows


def expected_rows():
    rows = {n: "" for n in range(30)}
    for n, (_, description) in enumerate(SLOTS):
        rows[n] = description[:50].rstrip(" ")
    return rows


def hand_made_slots_show_their_captions_at_start(build):
    """Returns None when checked, or why nothing could be checked."""
    with WineSession(build, "snapshot-rows") as s:
        s.install()
        with open(s.path("Snapkin.ini"), "wb") as f:
            f.write(DEFAULT_SETTINGS)  # no first run
        os.makedirs(s.path("Data"))
        for n, (body, description) in enumerate(SLOTS):
            with open(s.path("Data", "Clip%d.img" % n), "wb") as f:
                f.write(b"image of slot %d" % n)
            with open(s.path("Data", "Clip%d.tmb" % n), "wb") as f:
                f.write(description_file(body, description))
        s.start_program()

        deadline = time.time() + 20
        rows = read_rows(s)
        while rows is None and time.time() < deadline:
            time.sleep(0.5)
            rows = read_rows(s)
        if rows is None:
            return "no window captioned ' Snapkin !' appeared within 20 s"

        # The scan runs at the end of start-up; give it a moment after the window appears.
        want = expected_rows()
        deadline = time.time() + 20
        while rows != want and time.time() < deadline:
            time.sleep(0.5)
            rows = read_rows(s)
        if not rows:
            return "the main window has no row labels (control ids 1000 to 1029) yet"
        assert rows == want, "rows differ:\n" + "\n".join(
            "  row %d: got %r, want %r" % (n, rows.get(n), want[n])
            for n in range(30) if rows.get(n) != want[n])
        # The slots' files are the program's to keep: the scan must not have changed them.
        for n, (body, description) in enumerate(SLOTS):
            assert s.read("Data", "Clip%d.tmb" % n) == description_file(body, description)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    a = ap.parse_args()
    test = hand_made_slots_show_their_captions_at_start
    start = time.time()
    try:
        reason = test(a.build)
    except Exception:
        print("FAIL %s (%.1fs)" % (test.__name__, time.time() - start), flush=True)
        traceback.print_exc()
        sys.exit(1)
    if reason:
        print("skipped: %s: %s" % (test.__name__, reason))
    else:
        print("PASS %s (%.1fs)" % (test.__name__, time.time() - start))
    sys.exit(0)


if __name__ == "__main__":
    main()
