#include "shell/keyboard_follow_ups.h"

#include "program.h"
#include "shell/auto_snap_interval.h"

namespace snapkin {

void startToggleFollowUp(Program& program, bool isPlus) {
    program.watch.toggleIsPlus = isPlus ? 1 : 0;
    program.platform.timers->setEnabled(TimerId::Timer1, false);
    program.platform.timers->setEnabled(TimerId::TimerPlusMinus, true);
}

void requestSnapshot(Program& program, std::int16_t request) {
    restartIntervalCounter(program);
    program.shell.snapAction = request;
}

void dismissPopup(Program& program) {
    if (program.shell.popupShown != 1) return;
    program.shell.popupShown = 0;
    program.platform.popup->hidePopup();
}

ProgramKeyboardHandlers::ProgramKeyboardHandlers(Program& program)
    : KeyboardHandlers(program.keyboard), program_(program) {}

void ProgramKeyboardHandlers::runFollowUp(std::uint8_t followUp) {
    switch (followUp) {
    case TogglePlus:
        startToggleFollowUp(program_, true);
        break;
    case ToggleMinus:
        startToggleFollowUp(program_, false);
        break;
    case SnapPrimary:
        requestSnapshot(program_, snap_action::FunctionKey);
        break;
    case SnapAlternative:
        requestSnapshot(program_, snap_action::FunctionKeyAltered);
        break;
    case ButtonPressed:
        dismissPopup(program_);
        break;
    default:
        break;
    }
}

} // namespace snapkin
