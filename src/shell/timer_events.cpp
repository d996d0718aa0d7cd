#include "shell/timer_events.h"

#include "shell/program.h"

namespace snapkin {

void timer1Event(Program& program) {
    // The tray icon is already gone: "Close Snapkin" deleted it.
    if (program.shell.closeRequested == 1) program.platform.exit->endAtOnce();
}

void timerGrabEvent(Program&) {}

void timerPlusMinusEvent(Program&) {}

} // namespace snapkin
