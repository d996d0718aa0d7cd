#include "shell/timer_events.h"

#include "shell/auto_snap_interval.h"
#include "shell/main_tick.h"
#include "watch/plus_minus.h"

namespace snapkin {

void timer1Event(Program& program) {
    mainTick(program);
}

void timerGrabEvent(Program& program) {
    autoSnapTimerEvent(program);
}

void timerPlusMinusEvent(Program& program) {
    timerPlusMinusTick(program);
}

} // namespace snapkin
