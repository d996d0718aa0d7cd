#pragma once
#include "platform/hooks.h"

namespace snapkin {

struct Program;

// The program's handlers of the four hook instances. The event handlers touch only
// `Program::keyboard`; everything else happens in runFollowUp on the user-interface thread.
class KeyboardHandlers : public HookHandlers {
public:
    enum FollowUp : std::uint8_t {
        None,
        TogglePlus,
        ToggleMinus,
        SnapPrimary,     // function key alone: request 2
        SnapAlternative, // function key with Ctrl or Alt: request 3
        ButtonPressed,   // a left or right button went down: dismisses the tray popup
    };

    explicit KeyboardHandlers(Program& program) : program_(program) {}

    HookVerdict keyDownHook(HookInstance instance, std::uint32_t keyCode,
                            std::int16_t shiftstate) override;
    HookVerdict keyUpHook(HookInstance instance, std::uint32_t keyCode,
                          std::int16_t shiftstate) override;
    HookVerdict mouseProc(std::uint32_t msg) override;
    void runFollowUp(std::uint8_t followUp) override;

private:
    Program& program_;
};

} // namespace snapkin
