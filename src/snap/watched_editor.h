#pragma once
// The steps of a snapshot in an editor that can be read back (an edit box, a rich edit box,
// Scintilla), each seen done in the editor before the next. The editor's open of the clipboard
// for a paste or a copy fails without a word while another program holds it (a clipboard
// history reading late): a step not seen soon gets a probe after it, a key that only stretches
// the selection. The editor handles input in order, so the probe seen handled shows the step
// handled too; one handled in vain goes again, and one that may still come never does.
#include <cstdint>

#include "snap/checked_keys.h"
#include "util/deadline.h"

namespace snapkin {

struct Program;

// Waits until the clipboard could be opened, within `budget` and the clipboard's retry bound.
// False when another program held it for the whole bound.
bool clipboardFree(Program& program, const Deadline& budget);

struct MarkerPaste {
    enum class Outcome {
        Shown,        // `marked` holds the editor's text with the marker, the caret after it
        NotPasted,    // no paste was sent: the text is as before
        Ignored,      // every paste sent was handled and pasted nothing: the text is as before
        MayStillCome, // a paste was sent and not seen: it may come however late
    } outcome = Outcome::NotPasted;
    EditorState marked{};
    bool probed = false; // a probe went out and was not seen handled
};

// Pastes the marker into a watched editor that shows `before`, at its bare caret.
MarkerPaste pasteMarker(Program& program, const EditorState& before);

struct EditorCopy {
    enum class Outcome {
        Copied,
        NotSelected,  // the whole text was never seen selected: no copy was sent
        Ignored,      // every copy sent was handled and copied nothing
        MayStillCome, // a copy was sent and not seen: it may come however late
    } outcome = Outcome::NotSelected;
    bool probed = false; // a probe went out and was not seen handled
};

// Selects the whole text of a watched editor that shows `marked` and copies it; the clipboard's
// sequence number stood at `markerSequence` with the marker on it.
EditorCopy copyWholeText(Program& program, const EditorState& marked, std::uint32_t markerSequence);

// Takes the marker out again; true when the editor shows the text as it was `before`.
bool takeMarkerOut(Program& program, const EditorState& before, const EditorState& marked);

// After a step that may still come: an arrow follows a probe that may still stretch a selection.
void collapseAfterProbe(Program& program, bool probed);

} // namespace snapkin
