#include "shell/timer_events.h"

#include "shell/program.h"
#include "watch/plus_minus.h"

namespace snapkin {

void timer1Event(Program& program) {
    // The tray icon is already gone: "Close Snapkin" deleted it.
    if (program.shell.closeRequested == 1) program.platform.exit->endAtOnce();
}

void timerGrabEvent(Program&) {}

void timerPlusMinusEvent(Program& program) { timerPlusMinusTick(program); }

} // namespace snapkin
