#include "shell/tick_questions.h"

#include "clipstore/clipboard_backup.h"
#include "program.h"
#include "watch/whats_it_now.h"

namespace snapkin {

void gatherTickQuestions(Program& program) {
    TickState& tick = program.tick;
    DesktopChanges* changes = program.platform.changes;
    tick.owed |= changes ? changes->takeChanges() : DesktopChangeSet::all();
    if (++tick.ticksSinceAllAsked >= kSafetyNetTicks) {
        tick.owed = DesktopChangeSet::all();
        tick.ticksSinceAllAsked = 0;
    }
}

bool askNow(Program& program, DesktopChange change) {
    const bool owed = program.tick.owed.has(change);
    program.tick.owed.remove(change);
    return owed;
}

std::int16_t foregroundStateNow(Program& program) {
    return askNow(program, DesktopChange::ForegroundWindow) ? whatsItNow(program)
                                                            : whatsItNowFromLastCaptions(program);
}

void backUpClipboardUnlessMarkStands(Program& program) {
    // Only a change of the clipboard takes the mark away.
    if (!askNow(program, DesktopChange::Clipboard) && program.tick.markSeen) return;
    program.tick.markSeen = backUpClipboardIfUnmarked(program) == BackupResult::Unchanged;
}

} // namespace snapkin
