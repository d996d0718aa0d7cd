#include "watch/keyboard_handlers.h"

#include "watch/key_guard.h"

namespace snapkin {

namespace {

KeyboardHandlers::FollowUp toggleFollowUp(Toggle toggle) {
    switch (toggle) {
    case Toggle::Plus:
        return KeyboardHandlers::TogglePlus;
    case Toggle::Minus:
        return KeyboardHandlers::ToggleMinus;
    case Toggle::None:
        break;
    }
    return KeyboardHandlers::None;
}

// The function key alone asks for the primary snapshot, with Ctrl or Alt for the alternative;
// with any other modifiers it is swallowed and asks for nothing.
KeyboardHandlers::FollowUp functionKeyFollowUp(std::int16_t shiftstate) {
    using namespace shift_state;
    if (shiftstate == None) return KeyboardHandlers::SnapPrimary;
    if (shiftstate == Ctrl || shiftstate == Alt) return KeyboardHandlers::SnapAlternative;
    return KeyboardHandlers::None;
}

} // namespace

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
        return {r.discard, toggleFollowUp(r.toggle)};
    }
    case HookInstance::HookCtrlC:
        ctrlCKeyUp(keyboard_);
        return {};
    case HookInstance::HookFunctionKey:
        return {true, functionKeyFollowUp(shiftstate)};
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
