#pragma once
// Which questions a main tick asks the system. The system's change signals say what may have
// changed since the last tick; only those questions are asked again, and the answers the last
// asking gave stand for the rest. Every kSafetyNetTicks ticks each question is owed anyway, so
// a lost signal delays an answer by at most that many ticks.
#include <cstdint>

#include "platform/desktop_changes.h"

namespace snapkin {

struct Program;

inline constexpr int kSafetyNetTicks = 5;

// Adds the changes signalled since the last tick to the questions owed.
void gatherTickQuestions(Program& program);

// True when the question of `change` is owed; asking it now pays it.
bool askNow(Program& program, DesktopChange change);

// WhatsItNow, reading the windows again only when they may have changed.
std::int16_t foregroundStateNow(Program& program);

// The tick's clipboard backup, skipped while the mark the last asking found still stands.
void backUpClipboardUnlessMarkStands(Program& program);

} // namespace snapkin
