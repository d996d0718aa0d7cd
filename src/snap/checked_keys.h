#pragma once
// The one rule a snapshot keeps with the user's text: a key that can delete or replace it
// (Backspace, Delete, undo, a paste, a typed character while text may be selected) goes to the
// editor only when the state it assumes was read back from the editor just before, with the
// keyboard guarded since. A state that cannot be read, a read that fails or does not come in
// time, counts as not as assumed, and the key is not sent: a marker left in the document is
// far better than the user's text deleted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/editor_selection.h"
#include "snap/snap_recipe.h"
#include "util/deadline.h"

namespace snapkin {

struct Program;

// How long a snapshot waits for an editor to show that it handled one step's keys, with the
// keyboard still guarded. Keys sent may still arrive until it shows.
inline constexpr std::uint32_t kEditorStepBoundMs = 10000;

// What a control that answers the selection messages shows: its whole text and its selection.
struct EditorState {
    std::u16string text;
    TextSelection selection;
    friend bool operator==(const EditorState&, const EditorState&) = default;
};

// The focused control's state, read now; nothing where it cannot be read whole.
std::optional<EditorState> readEditorState(Program& program);

// A check of the state a destructive key assumes, run right before the key is sent.
using AssumedState = std::function<bool()>;

// The assumed state is the one read back now, exactly.
AssumedState editorShows(Program& program, EditorState expected);

// One step's keys, let through by the guard state set just before them. False when the keys
// could not all be sent and seen processed within the step's bound and `budget`.
bool sendStep(Program& program, const KeyStep& step, const Deadline& budget);

// Sends `step`, whose keys can delete or replace text, only when `assumed` holds right before
// it. Once sent, its keys may arrive however long the editor takes: what they did is read back
// from the editor, not taken from the sender's wait.
enum class Destructive { Refused, Sent };
Destructive sendDestructive(Program& program, const KeyStep& step, const Deadline& budget,
                            const AssumedState& assumed);

// Waits, letting events run, until `shown` holds for the state read back, at most `boundMs`.
// The state read last (nothing when it could not be read), and whether `shown` held.
struct Watched {
    std::optional<EditorState> last;
    bool shown = false;
};
Watched waitUntilEditorShows(Program& program, std::uint32_t boundMs,
                             const std::function<bool(const EditorState&)>& shown);

// Waits until the editor has handled the input it still had queued: two reads a moment apart
// show the same state. An editor busy with a key answers no read until it is done with it.
// Nothing when it did not settle within `boundMs`.
std::optional<EditorState> waitUntilEditorSettles(Program& program, std::uint32_t boundMs);

// Waits until `done` holds, letting events run, at most `boundMs`; whether it held.
bool waitUntil(Program& program, std::uint32_t boundMs, const std::function<bool()>& done);

} // namespace snapkin
