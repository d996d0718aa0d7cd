#pragma once
// The capture every snapshot method runs once it knows its window and description: lock the
// keyboard, type the recipe's keys into the editor, save what the editor copied into the
// scratch pair, tidy up the editor, store the capture unless it repeats the newest snapshot,
// and give the user's clipboard and held-back keys back.
#include <cstdint>
#include <string>

#include "snap/snap_recipe.h"

namespace snapkin {

struct Program;

// Bounds of the waits. Waiting for held keys comes before the keyboard is locked; every wait
// after the sound's pause shares one budget, and the restore of the user's clipboard has a
// short bound of its own after it, so the keyboard stays locked at most the pause plus
// kLockBudgetMs plus kRestoreBoundMs (and the time the disk takes), plus kKeyEventAllowanceMs
// for each key event the recipe may send: an editor takes time for each of the alternative
// method's hundreds of arrow keys.
inline constexpr std::uint32_t kHeldKeysBoundMs = 2000;
inline constexpr std::uint32_t kClipboardRetryBoundMs = 1000; // clear/marker, picture, open
inline constexpr std::uint32_t kKeyStepBoundMs = 2000;        // one send-keys call, and
inline constexpr std::uint32_t kKeyEventAllowanceMs = 10;     // for each of its key events
inline constexpr std::uint32_t kSelectAllBoundMs = 1000;      // a menu's select-all to show
inline constexpr std::uint32_t kLockBudgetMs = 2500;
inline constexpr std::uint32_t kRestoreBoundMs = 500;
// No new round of typing the held-back keys starts after this; the keys the user types
// meanwhile are held back until the round that is sent then.
inline constexpr std::uint32_t kReplayBoundMs = 1000;

// `description` is the 50-character description of the capture, `rowText` the same as the row
// shows it, in UTF-8. A new snapshot is stored unless the copy repeats the newest one, holds
// only the program's own formats or only the marker (which is deleted again), or a bound ran
// out or a file step failed on the way.
void runCapture(Program& program, const SnapRecipe& recipe, const std::string& description,
                const std::string& rowText);

} // namespace snapkin
