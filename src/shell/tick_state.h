#pragma once
#include "platform/desktop_changes.h"

namespace snapkin {

// What the main tick keeps from one tick to the next to ask the system only what may have
// changed (tick_questions.h).
struct TickState {
    bool running = false; // a tick is under way; it lets the event loop run in its waits
    // Questions whose answer may have changed since they were last asked.
    DesktopChangeSet owed = DesktopChangeSet::all();
    int ticksSinceAllAsked = 0;
    bool markSeen = false; // the clipboard question last found the backup's mark
};

} // namespace snapkin
