#pragma once
// Snapshots at the moments text is lost: an editor's "save changes?" prompt, which the user may
// answer "Don't Save" by habit, and the end of the Windows session. Both read the editor from
// outside, as quiet snapshots do, so nothing is typed into the prompt or into a closing window;
// an editor that cannot be read that way gets nothing here.
#include <cstdint>

#include "platform/window_id.h"

namespace snapkin {

struct Program;

// The standard dialog class, which editors' save prompts use.
inline constexpr const char* kDialogClass = "#32770";
// The end-of-session sweep's bound for all windows together.
inline constexpr std::uint32_t kSessionEndBoundMs = 2000;

// Quietly snapshots the editor of the top-level window `window` when a preset or toggle entry
// watches it, with an auto-snap's description, no sound and no focus change. Stores it unless
// it repeats the newest slot. True when a new slot was stored.
bool snapWatchedWindowQuietly(Program& program, WindowId window);

// Called with the foreground window the tick's GetCaps found: a dialog box owned by a watched
// window is snapshotted through its owner, once for each dialog that comes to the front.
void snapAtSavePrompt(Program& program);

// The session is ending: every visible watched top-level window is snapshotted quietly within
// kSessionEndBoundMs in all. Nothing is done while a tick (and with it a snapshot) runs, whose
// own files are written before it returns. The number of new slots.
int snapAtSessionEnd(Program& program);

} // namespace snapkin
