#!/usr/bin/env python3
"""clipboard_listener.exe sees the clipboard as a clipboard history does: a copy another program
makes is one update, unflagged, and a copy marked private is flagged."""
import time

from harness import WineSession, main_for_tests
from other_programs import ClipboardListener

TOOL = "clipboard_store.exe"


def a_copy_is_one_unflagged_update_and_a_private_copy_is_flagged(build):
    with WineSession(build, "listener") as s:
        listener = ClipboardListener(s, text=True)
        code, out = s.run_tool(TOOL, "copies", "1", "0")
        assert code == 0, out
        [copy] = listener.wait_updates(1)
        time.sleep(1)  # nothing more comes of that one copy
        assert listener.updates() == [copy], listener.updates()
        assert copy.flagged == [], copy
        assert 1 in copy.formats and copy.text == "a" * 10, copy

        code, out = s.run_tool(TOOL, "private", "correct horse battery staple")
        assert code == 0, out
        updates = listener.wait_updates(2)
        time.sleep(1)
        assert len(listener.updates()) == 2, listener.updates()
        private = updates[1]
        assert private.flagged == ["exclude"], private
        assert "ExcludeClipboardContentFromMonitorProcessing" in private.formats.values(), private
        assert private.sequence > copy.sequence, (copy, private)


if __name__ == "__main__":
    main_for_tests([a_copy_is_one_unflagged_update_and_a_private_copy_is_flagged])
