#pragma once
#include "platform/hooks.h"

namespace snapkin {

class KeyboardState;

// The decisions of the four hook instances' handlers. The event handlers run on the hook thread
// and touch only the keyboard state; the follow-ups they return are run by a subclass on the
// user-interface thread, next to the state and timers they drive.
class KeyboardHandlers : public HookHandlers {
public:
    enum FollowUp : std::uint8_t {
        None,
        TogglePlus,
        ToggleMinus,
        SnapPrimary,     // function key alone
        SnapAlternative, // function key with Ctrl or Alt
        ButtonPressed,   // a left or right button went down: dismisses the tray popup
    };

    explicit KeyboardHandlers(KeyboardState& keyboard) : keyboard_(keyboard) {}

    HookVerdict keyDownHook(HookInstance instance, std::uint32_t keyCode, std::int16_t shiftstate,
                            KeyOrigin origin) override;
    HookVerdict keyUpHook(HookInstance instance, std::uint32_t keyCode, std::int16_t shiftstate,
                          KeyOrigin origin) override;
    HookVerdict mouseProc(std::uint32_t msg) override;

private:
    KeyboardState& keyboard_;
};

} // namespace snapkin
