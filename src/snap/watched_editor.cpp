#include "snap/watched_editor.h"

#include <algorithm>

#include "clipstore/clipboard_session.h"
#include "program.h"
#include "snap/capture.h"
#include "snap/text_extract.h"
#include "util/wait.h"

namespace snapkin {

namespace {

// A probe from `caret` shows handled: the selection stretched from there, its way.
bool probeShownAt(std::uint32_t caret, const TextSelection& now, const KeyStep& probe) {
    return &probe == &kProbeLeftStep ? now.end == caret && now.start < caret
                                     : now.start == caret && now.end > caret;
}

// The marker went in once, at the caret of `before`: the text is `before`'s with "(!)" added
// at one place, and the caret stands bare right after it, or, once a probe went after the
// paste, the probe shows handled from there (it would otherwise still change the selection).
bool markerPastedInto(const EditorState& before, const EditorState& now, const KeyStep* probe) {
    const std::u16string& was = before.text;
    const std::u16string& is = now.text;
    const std::uint32_t caret = before.selection.caret() + kCaretMarker.size();
    const bool selectionRight = probe ? probeShownAt(caret, now.selection, *probe)
                                      : now.selection.start == caret && now.selection.end == caret;
    if (!selectionRight || is.size() != was.size() + kCaretMarker.size()) return false;
    std::size_t i = 0;
    while (i < was.size() && was[i] == is[i])
        ++i;
    return is.compare(i, kCaretMarker.size(), u"(!)") == 0 &&
           is.compare(i + kCaretMarker.size(), std::u16string::npos, was, i) == 0;
}

// A whole-text selection by message: beyond the end stands for the end in every such control.
constexpr std::uint32_t kToTheEnd = 0x7FFFFFFF;

// How long a step goes unseen before a probe follows it, and how often a step is sent at most.
constexpr std::uint32_t kProbeAfterMs = 300;
constexpr int kStepAttempts = 3;

// The probe for a bare caret: a selecting key that has room to move, none in an empty text.
const KeyStep* probeFor(const EditorState& before) {
    if (before.selection.caret() > 0) return &kProbeLeftStep;
    if (!before.text.empty()) return &kProbeRightStep;
    return nullptr;
}

// The signs of a step in a watched editor: done (`probed` once a probe went after it, which
// must show handled too, or it would still change a selection later), and not done though the
// probe after it shows handled. The clipboard's open can fail in the editor without a word
// (another program, a clipboard history reading late, holds it right then).
struct StepSigns {
    std::function<bool(const EditorState&, bool probed)> done;
    std::function<bool(const EditorState&)> notDone;
};

enum class StepSeen {
    Done,
    NotDone,      // the probe after it shows handled: no key sent is on its way any more
    MayStillCome, // the bound ran out: its keys, and a probe's, may come however late
};

struct StepWatch {
    StepSeen seen = StepSeen::MayStillCome;
    std::optional<EditorState> last; // the editor as last read
};

// Waits for a step just sent. One not seen soon gets `probe` after it: the editor handles
// input in order, so the probe seen handled shows the step handled too, done or not.
StepWatch awaitStep(Program& program, const Deadline& bound, const KeyStep* probe,
                    const StepSigns& signs, bool& probed) {
    probed = false;
    Watched seen =
        waitUntilEditorShows(program, std::min(kProbeAfterMs, bound.left()),
                             [&](const EditorState& now) { return signs.done(now, false); });
    if (seen.shown) return {StepSeen::Done, seen.last};
    if (probe) {
        sendStep(program, *probe, bound);
        program.keyboard.setKeyGuardState(key_guard_state::Locked);
        probed = true;
    }
    bool notDone = false;
    seen = waitUntilEditorShows(program, bound.left(), [&](const EditorState& now) {
        notDone = probed && signs.notDone(now);
        return notDone || signs.done(now, probed);
    });
    if (!seen.shown) return {StepSeen::MayStillCome, seen.last};
    probed = false;
    return {notDone ? StepSeen::NotDone : StepSeen::Done, seen.last};
}

} // namespace

// The editor's paste opens the clipboard once and, held by another program (a clipboard
// history tool reading the marker), fails without a word: the paste keys go once the
// clipboard could be opened. False when another program held it for the whole bound.
bool clipboardFree(Program& program, const Deadline& budget) {
    const Deadline bound = budget.capped(kClipboardRetryBoundMs);
    return openClipboardUnless(program.platform, [&bound] { return bound.expired(); }).has_value();
}

// Takes the marker out of a watched editor that shows `marked` (and, after the select-all,
// any selection): an edit box's one level of undo may take the user's typing with the paste,
// so its marker is selected and deleted; other controls undo the paste, as the user's own
// undo would, and fall back to deleting when the undo did nothing. True when the editor shows
// the text as it was before the marker.
bool takeMarkerOut(Program& program, const EditorState& before, const EditorState& marked) {
    EditorSelection& editor = *program.platform.selection;
    if (!editor.focusedIsEditBox()) {
        const Deadline undoBound(*program.platform.clock, kEditorStepBoundMs);
        if (sendDestructive(program, kUndoStep, undoBound, [&] {
                const std::optional<EditorState> now = readEditorState(program);
                return now && now->text == marked.text;
            }) == Destructive::Refused)
            return false;
        // An undo not seen done may still come: nothing more is sent after it.
        const Watched undone =
            waitUntilEditorShows(program, kEditorStepBoundMs,
                                 [&](const EditorState& now) { return now.text != marked.text; });
        return undone.shown && undone.last->text == before.text;
    }
    const std::uint32_t end = marked.selection.end;
    const TextSelection markerSpan{marked.selection.control,
                                   end - static_cast<std::uint32_t>(kCaretMarker.size()), end};
    if (!editor.putFocusedSelection(markerSpan)) return false;
    const Deadline deleteBound(*program.platform.clock, kEditorStepBoundMs);
    if (sendDestructive(program, kDeleteSelectedMarkerStep, deleteBound,
                        editorShows(program, {marked.text, markerSpan})) == Destructive::Refused)
        return false;
    return waitUntilEditorShows(program, kEditorStepBoundMs,
                                [&](const EditorState& now) { return now.text == before.text; })
        .shown;
}

// Pastes the marker into a watched editor that shows `before`, again after a paste the
// editor handled in vain (at most three times). A paste is never sent while an earlier one
// may still come.
MarkerPaste pasteMarker(Program& program, const EditorState& before) {
    Platform& p = program.platform;
    const Deadline bound(*p.clock, kEditorStepBoundMs);
    const KeyStep* probe = probeFor(before);
    const StepSigns signs{[&](const EditorState& now, bool probed) {
                              return markerPastedInto(before, now, probed ? probe : nullptr);
                          },
                          [&](const EditorState& now) {
                              return now.text == before.text &&
                                     probeShownAt(before.selection.caret(), now.selection, *probe);
                          }};
    MarkerPaste paste;
    for (int attempt = 0; attempt < kStepAttempts; ++attempt) {
        const AssumedState ready = [&, shows = editorShows(program, before)] {
            return clipboardFree(program, bound) && shows();
        };
        if (sendDestructive(program, kPasteMarkerStep, bound, ready) == Destructive::Refused)
            return paste;
        program.keyboard.setKeyGuardState(key_guard_state::Locked);
        const StepWatch watch = awaitStep(program, bound, probe, signs, paste.probed);
        switch (watch.seen) {
        case StepSeen::Done:
            paste.outcome = MarkerPaste::Outcome::Shown;
            paste.marked = *watch.last;
            paste.marked.selection = before.selection;
            paste.marked.selection.start = paste.marked.selection.end =
                before.selection.caret() + static_cast<std::uint32_t>(kCaretMarker.size());
            return paste;
        case StepSeen::MayStillCome:
            paste.outcome = MarkerPaste::Outcome::MayStillCome;
            return paste;
        case StepSeen::NotDone:
            // Every key sent so far was handled: the caret goes back for the next paste.
            paste.outcome = MarkerPaste::Outcome::Ignored;
            if (!p.selection->putFocusedSelection(before.selection)) return paste;
            break;
        }
    }
    return paste;
}

// Selects the whole text of a watched editor that shows `marked` by message and copies it,
// again after a copy the editor handled in vain (at most three times). The copy shows in the
// clipboard's sequence number, read after the editor's state: a probe seen handled with the
// number unchanged shows the copy failed.
EditorCopy copyWholeText(Program& program, const EditorState& marked,
                         std::uint32_t markerSequence) {
    Platform& p = program.platform;
    const Deadline bound(*p.clock, kEditorStepBoundMs);
    const auto copied = [&] { return p.clipboard->sequenceNumber() != markerSequence; };
    TextSelection all{};
    const auto shrunk = [&](const EditorState& now) {
        return now.text == marked.text && now.selection.start == 0 && now.selection.end < all.end;
    };
    const StepSigns signs{
        [&](const EditorState& now, bool probed) { return copied() && (!probed || shrunk(now)); },
        [&](const EditorState& now) { return shrunk(now) && !copied(); }};
    EditorCopy copy;
    for (int attempt = 0; attempt < kStepAttempts; ++attempt) {
        if (!p.selection->putFocusedSelection({marked.selection.control, 0, kToTheEnd}))
            return copy;
        const Watched selected = waitUntilEditorShows(program, kSelectAllBoundMs, [&](auto& now) {
            return now.text == marked.text && now.selection.start == 0 &&
                   now.selection.end >= marked.selection.end;
        });
        if (!selected.shown) return copy;
        all = selected.last->selection;
        clipboardFree(program, bound);
        sendStep(program, kCopyStep, bound);
        program.keyboard.setKeyGuardState(key_guard_state::Locked);
        switch (awaitStep(program, bound, &kProbeLeftStep, signs, copy.probed).seen) {
        case StepSeen::Done:
            copy.outcome = EditorCopy::Outcome::Copied;
            return copy;
        case StepSeen::MayStillCome:
            copy.outcome = EditorCopy::Outcome::MayStillCome;
            return copy;
        case StepSeen::NotDone:
            copy.outcome = EditorCopy::Outcome::Ignored;
            break;
        }
    }
    return copy;
}

// A probe still on its way would leave a selection for the user's next key to replace: an
// arrow, which deletes nothing, follows it.
void collapseAfterProbe(Program& program, bool probed) {
    if (probed)
        sendStep(program, kCollapseSelectionStep,
                 Deadline(*program.platform.clock, kKeyStepBoundMs));
}

} // namespace snapkin
