#include "watch/keyboard_handlers.h"

#include "snap/snap_action.h"
#include "watch/key_guard.h"

namespace snapkin {

HookVerdict KeyboardHandlers::keyDownHook(HookInstance instance, std::uint32_t keyCode,
                                          std::int16_t shiftstate, KeyOrigin origin) {
    switch (instance) {
    case HookInstance::Hook:
        return {hookKeyDown(keyboard_, keyCode, shiftstate, origin)};
    case HookInstance::HookCtrlC:
        return {ctrlCKeyDown(keyboard_)};
    case HookInstance::HookFunctionKey:
        return {true};
    case HookInstance::HookMousetrap:
        break;
    }
    return {};
}

HookVerdict KeyboardHandlers::keyUpHook(HookInstance instance, std::uint32_t keyCode,
                                        std::int16_t shiftstate, KeyOrigin origin) {
    switch (instance) {
    case HookInstance::Hook: {
        const GuardRelease r = hookKeyUp(keyboard_, keyCode, shiftstate, origin);
        const std::uint8_t followUp = r.toggle == Toggle::Plus    ? TogglePlus
                                      : r.toggle == Toggle::Minus ? ToggleMinus
                                                                  : None;
        return {r.discard, followUp};
    }
    case HookInstance::HookCtrlC:
        ctrlCKeyUp(keyboard_);
        return {};
    case HookInstance::HookFunctionKey: {
        const std::int16_t request = functionKeyRequest(shiftstate);
        const std::uint8_t followUp = request == snap_action::FunctionKey          ? SnapPrimary
                                      : request == snap_action::FunctionKeyAltered ? SnapAlternative
                                                                                   : None;
        return {true, followUp};
    }
    case HookInstance::HookMousetrap:
        break;
    }
    return {};
}

HookVerdict KeyboardHandlers::mouseProc(std::uint32_t msg) {
    mouseButtonFlag(keyboard_, msg);
    // The mouse hook never keeps a message from the system.
    return {false, isButtonPress(msg) ? ButtonPressed : None};
}

} // namespace snapkin
