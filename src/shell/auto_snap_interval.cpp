#include "shell/auto_snap_interval.h"

#include "program.h"

namespace snapkin {

void autoSnapTimerEvent(Program& program) {
    ShellState& shell = program.shell;
    ++shell.intervalCount;
    if (shell.intervalCount >= program.settings.snapInterval) {
        shell.intervalCount = 0;
        shell.snapAction = snap_action::AutoSnapDue;
    }
}

void restartIntervalCounter(Program& program) {
    // Disabling and enabling again starts TimerGrab's interval anew.
    program.platform.timers->setEnabled(TimerId::TimerGrab, false);
    program.shell.intervalCount = 0;
    program.platform.timers->setEnabled(TimerId::TimerGrab, true);
}

} // namespace snapkin
