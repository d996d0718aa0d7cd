#include "watch/keyboard_handlers.h"

#include "shell/program.h"
#include "watch/key_guard.h"

namespace snapkin {

HookVerdict KeyboardHandlers::keyDownHook(HookInstance instance, std::uint32_t keyCode,
                                          std::int16_t shiftstate) {
    switch (instance) {
    case HookInstance::Hook:
        return {hookKeyDown(program_.keyboard, keyCode, shiftstate)};
    case HookInstance::HookCtrlC:
        return {ctrlCKeyDown(program_.keyboard)};
    case HookInstance::HookFunctionKey:
        return {true};
    case HookInstance::HookMousetrap:
        break;
    }
    return {};
}

HookVerdict KeyboardHandlers::keyUpHook(HookInstance instance, std::uint32_t keyCode,
                                        std::int16_t shiftstate) {
    switch (instance) {
    case HookInstance::Hook: {
        const GuardRelease r = hookKeyUp(program_.keyboard, keyCode, shiftstate);
        const std::uint8_t followUp = r.toggle == Toggle::Plus    ? TogglePlus
                                      : r.toggle == Toggle::Minus ? ToggleMinus
                                                                  : None;
        return {r.discard, followUp};
    }
    case HookInstance::HookCtrlC:
        ctrlCKeyUp(program_.keyboard);
        return {};
    case HookInstance::HookFunctionKey: {
        const std::int16_t request = functionKeyRequest(shiftstate);
        const std::uint8_t followUp = request == 2   ? SnapPrimary
                                      : request == 3 ? SnapAlternative
                                                     : None;
        return {true, followUp};
    }
    case HookInstance::HookMousetrap:
        break;
    }
    return {};
}

HookVerdict KeyboardHandlers::mouseProc(std::uint32_t msg) {
    mouseButtonFlag(program_.keyboard, msg);
    // The mouse hook never keeps a message from the system.
    return {false, isButtonPress(msg) ? ButtonPressed : None};
}

void KeyboardHandlers::runFollowUp(std::uint8_t followUp) {
    switch (followUp) {
    case TogglePlus:
        startToggleFollowUp(program_, true);
        break;
    case ToggleMinus:
        startToggleFollowUp(program_, false);
        break;
    case SnapPrimary:
        requestSnapshot(program_, 2);
        break;
    case SnapAlternative:
        requestSnapshot(program_, 3);
        break;
    case ButtonPressed:
        dismissPopup(program_);
        break;
    default:
        break;
    }
}

} // namespace snapkin
