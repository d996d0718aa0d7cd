#!/usr/bin/env python3
"""The clipboard store against Wine's real clipboard, through the clipboard_store test tool."""
import os
import re
import struct
import time

from harness import WineSession, main_for_tests, wait_for
from shell_session import read_image_file

TOOL = "clipboard_store.exe"
HANDLE_FORMATS = {2, 3, 9, 14, 0x80, 0x82, 0x83, 0x8E} | set(range(0x300, 0x400))
SKIPPED = ("LINK", "OBJECT", "OLE ")


def four_formats_round_trip_byte_for_byte(build):
    with WineSession(build, "clipstore-roundtrip") as s:
        code, out = s.run_tool(TOOL, "roundtrip", "Clip.sav")
        print(out)
        assert code == 0, "the tool found differences"
        records = read_image_file(s.read("Clip.sav"))
        by_name = {name or fid: data for fid, name, data in records}
        assert by_name[1].startswith(b"Hello from the clipboard store\r\nsecond line\0")
        assert b"<b>Hi</b>" in by_name["HTML Format"]
        assert by_name[8][:4] == struct.pack("<I", 40)
        assert len(by_name["Snapkin Test Private"]) >= 300
        assert by_name["SnapkinData"][:2] == b"ok"
        for fid, name, data in records:
            assert len(data) > 0, fid
            assert name or fid not in HANDLE_FORMATS, "handle format %d saved" % fid
            assert not any(word in name.upper() for word in SKIPPED), name


def save_waits_while_another_program_holds_the_clipboard(build):
    with WineSession(build, "clipstore-held") as s:
        def log_has(log, text):
            return os.path.exists(log) and text in open(log, "rb").read()

        # The holder keeps the clipboard until told; it is told only once the save has begun
        # and had time to find the clipboard held, however slowly the tools start.
        holder_log = os.path.join(s.logs, "proc%d.out" % len(s.procs))
        s.start(os.path.join(s.build, TOOL), "hold", "release")
        wait_for(lambda: log_has(holder_log, b"holding"), 30,
                 what="the other program to hold the clipboard")
        saver_log = os.path.join(s.logs, "proc%d.out" % len(s.procs))
        saver = s.start(os.path.join(s.build, TOOL), "save", "Wait.sav")
        started = time.time()
        wait_for(lambda: log_has(saver_log, b"opening"), 30, what="the save to begin")
        time.sleep(0.5)
        open(s.path("release"), "wb").close()
        code = saver.wait(timeout=60)
        out = open(saver_log, "rb").read().decode("latin-1")
        print(out)
        assert code == 0
        waited = int(re.search(r"waited (\d+) ms", out).group(1))
        assert waited >= 300, "the save did not wait for the clipboard: %d ms" % waited
        assert time.time() - started < 20
        records = read_image_file(s.read("Wait.sav"))
        assert (1, "", b"held for a while\0") in [(f, n, d[:17]) for f, n, d in records]
        assert b"released" in open(holder_log, "rb").read()


if __name__ == "__main__":
    main_for_tests([four_formats_round_trip_byte_for_byte,
                    save_waits_while_another_program_holds_the_clipboard])
