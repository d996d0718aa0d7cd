#!/usr/bin/env python3
"""A snapshot of an editor that is slow to take its keys (slow_editor.exe repaints and waits
before each one) takes longer, never goes wrong: afterwards the document holds exactly what the
user typed during it, the user's clipboard is as it was, and the stored slot holds the document
with the marker at the caret. An editor that only looks like notepad, or a password field,
gets nothing stored and keeps its text, with the typing."""
import collections
import os
import time

from harness import WineSession, main_for_tests, wait_for
from other_programs import PROBE, user_clipboard
from shell_session import (controls, data, focus_window, plain_text_of, visible_of_class,
                           start_backed_up, wait_for_snapshot_end)

LETTER = "Dear Ann,\r\nthe parcel came today.\r\nBest, Tom"
MARKED = "Dear Ann,\r\nthe (!)parcel came today.\r\nBest, Tom"
WORD = "ok"
CAPTION = "letter.txt - Slow Editor"  # watched through the preset below
NOTEPAD_CAPTION = "letter.txt - Notepad"
PRESETS = [("Slow Editor", 2), (" - Notepad", 2)]
# A snapshot is some twenty keys, each waited for up to 10 s by the program; at 1000 ms a key
# (a key down and its character each take the delay) it takes about 15 s.
SNAPSHOT_BOUND = 60

# Each row: the editor's delay a key (ms), its text, the caret and the characters selected
# after it, whether WORD is typed right after F12, slow_editor's option, and what may come of
# it: "stored" (the document as before, a slot with the marker at the caret), "may be left"
# (as "stored", or the marker still at the caret with a notice shown) or "nothing stored".
Case = collections.namedtuple("Case", "name delay text caret selected typing option outcome")
CASES = [
    Case("no_delay_caret_at_the_start", 0, LETTER, 0, 0, False, "", "stored"),
    Case("no_delay_typing_in_the_middle", 0, LETTER, 15, 0, True, "", "stored"),
    Case("delay_150_caret_at_the_end", 150, LETTER, len(LETTER), 0, False, "", "stored"),
    Case("delay_150_typing_over_a_selection", 150, LETTER, 15, 6, True, "", "stored"),
    Case("delay_600_typing_at_the_end", 600, LETTER, len(LETTER), 0, True, "", "stored"),
    Case("delay_1000_a_selection", 1000, LETTER, 15, 6, False, "", "stored"),
    Case("delay_1000_typing_at_the_start", 1000, LETTER, 0, 0, True, "", "stored"),
    Case("document_with_a_marker_already", 150, MARKED, 11, 0, True, "", "may be left"),
    Case("notepad_without_a_menu", 150, LETTER, 15, 0, True, "notepad-no-menu",
         "nothing stored"),
    Case("password_field", 150, "hunter2", 3, 0, False, "password", "nothing stored"),
]


def escaped(text):
    """As tool::escaped writes it, which slow_editor undoes."""
    return text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n")


def field_text(s, caption):
    """The text of the editor's one box, read from outside with WM_GETTEXT, or None while the
    window is not there."""
    try:
        found = controls(s, caption)
    except AssertionError:  # no such window
        return None
    return next(iter(found.values()))[5] if found else None


def notice_shown(s):
    return visible_of_class(s, "SnapkinNotice") > 0


def slots(s):
    return sorted(n for n in os.listdir(s.path("Data")) if n.startswith("Clip") and
                  n.endswith(".img"))


def quiet_for(read, seconds):
    """Waits until read() has given the same for `seconds`, at most SNAPSHOT_BOUND."""
    last, since, deadline = read(), time.time(), time.time() + SNAPSHOT_BOUND
    while time.time() < deadline and time.time() - since < seconds:
        time.sleep(0.2)
        now = read()
        if now != last:
            last, since = now, time.time()


def snapshot_of_a_slow_editor(build, case):
    caption = NOTEPAD_CAPTION if case.option == "notepad-no-menu" else CAPTION
    at = case.caret + case.selected  # the caret stands at the selection's end
    # Typing over a selection replaces it, as it would without the snapshot.
    typed = case.text[:case.caret] + WORD + case.text[at:] if case.typing else case.text
    # Letters typed right after F12 may reach the editor before its keyboard is locked: the
    # snapshot then holds them, over the selection and before the marker.
    head = [WORD[:k] for k in range(len(WORD) + 1)] if case.typing else [""]
    marked = {case.text[:at] + "(!)" + case.text[at:]} | {
        case.text[:case.caret] + h + "(!)" + case.text[at:] for h in head if h}
    # Where the marker was left, the typed word stands around it; the letters the program held
    # back and could not type are named in the notice.
    left = marked | {case.text[:case.caret] + h + "(!)" + WORD[len(h):] + case.text[at:]
                     for h in head if case.typing} if case.outcome == "may be left" else set()
    with WineSession(build, "slow-editor") as s:
        start_backed_up(s, presets=PRESETS)
        s.run_tool(PROBE, "put-user")
        clipboard = user_clipboard(s)
        s.start(os.path.join(s.build, "slow_editor.exe"), caption, str(case.delay),
                escaped(case.text), str(case.caret), str(case.selected),
                *([case.option] if case.option else []))
        focus_window(s, "^%s$" % caption)
        wait_for(lambda: field_text(s, caption) == case.text, 30, what="the editor's text")

        s.x11("xdotool", "key", "F12")
        if case.typing:
            s.x11("xdotool", "type", "--delay", "50", WORD)

        def settled():
            text = field_text(s, caption)
            stored = case.outcome != "stored" or data(s, "Clip0.img") is not None
            return not os.path.exists(s.path("Data", "Snapshot.run")) and \
                (text == typed and stored or text in left)
        try:
            wait_for(settled, SNAPSHOT_BOUND, step=0.2, what="the snapshot's end")
        except AssertionError as e:
            print(e)  # the checks below say what is wrong
        # Keys the editor still has queued, a late store or a notice have time to show.
        quiet_for(lambda: field_text(s, caption), 2 + 4 * case.delay / 1000)
        wait_for_snapshot_end(s, SNAPSHOT_BOUND)
        check_after(s, case, caption, typed, marked, left, clipboard)


def check_after(s, case, caption, typed, marked, left, clipboard):
    """Every check at once, so that a failure tells all that went wrong."""
    text, notice, now = field_text(s, caption), notice_shown(s), user_clipboard(s)
    wrong = []
    if not (text == typed or (text in left and notice)):
        wrong.append("text %r, not %r (notice shown: %s)" % (text, typed, notice))
    if now != clipboard:
        wrong.append("clipboard %r, not %r" % (now, clipboard))
    if case.outcome == "nothing stored":
        if slots(s):
            wrong.append("stored %s" % slots(s))
    elif text == typed and not notice:
        slot = data(s, "Clip0.img")
        if slots(s) != ["Clip0.img"] or plain_text_of(slot) not in marked:
            wrong.append("slots %s, the newest holding %r, not %r" %
                         (slots(s), slot and plain_text_of(slot), marked))
    assert not wrong, "; ".join(wrong)


def case_test(case):
    test = lambda build: snapshot_of_a_slow_editor(build, case)
    test.__name__ = case.name
    return test


if __name__ == "__main__":
    main_for_tests([case_test(case) for case in CASES])
