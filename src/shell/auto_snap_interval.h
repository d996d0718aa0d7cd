#pragma once

namespace snapkin {

struct Program;

// TimerGrab's 30-second event: counts towards SnapInterval and then raises an auto-snap
// request, replacing whatever request was pending.
void autoSnapTimerEvent(Program& program);

// Starts the count towards the next auto-snap anew; TimerGrab's next event comes a full
// 30 seconds later.
void restartIntervalCounter(Program& program);

} // namespace snapkin
