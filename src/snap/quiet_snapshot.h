#pragma once
// The quiet snapshot: an editor whose text and caret another program can read (an edit box, a
// rich edit box in plain-text mode, a Scintilla control) is snapshotted from its messages
// alone, with no key, no keyboard lock and no clipboard. What it stores is what the key
// method stores for the same text and caret: the text with the caret marker, as Unicode text,
// its locale, and plain and OEM text, in the order the system lists them for an edit box's
// copy.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/editor_text.h"

namespace snapkin {

struct Program;

// The index in `text` where the marker goes for a selection that starts at `position`, counted
// as the control counts; nothing when the position lies past the text's end.
std::optional<std::size_t> markerIndex(std::u16string_view text, std::uint32_t position,
                                       PositionCount count);

enum class QuietOutcome {
    NotRead,   // no readable editor answered in time: the key method's turn, nothing touched
    Stored,    // a new slot
    NotStored, // read, but it repeats the newest slot, is empty, or a file could not be written
};

// Snapshots the editor of the top-level window `topLevel` (0: the foreground window) found as
// `search` says. `description` is the 50-character description, `rowText` the same in UTF-8 as
// the row shows it; `sound` plays the snap sound first.
QuietOutcome quietSnapshot(Program& program, std::uintptr_t topLevel, EditorSearch search,
                           const std::string& description, const std::string& rowText, bool sound);

} // namespace snapkin
