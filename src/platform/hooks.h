#pragma once
#include <cstdint>

#include "platform/keys.h"

namespace snapkin {

// The four instances of the system-wide keyboard and mouse hook component that the main
// window holds.
enum class HookInstance : std::uint8_t { Hook, HookCtrlC, HookFunctionKey, HookMousetrap };

// Who made a key event: the user (or another program), or this program's own key sender.
enum class KeyOrigin : std::uint8_t { User, Program };

// A handler's answer to one hook event.
struct HookVerdict {
    bool discard = false;      // keep the key from the foreground application
    std::uint8_t followUp = 0; // 0 none; else handed back to runFollowUp in input order
};

// The program's handlers of the hook events. The component calls the event handlers where it
// receives the input (on Windows a thread of its own, which must answer at once), so they may
// only touch state that is safe to share; whatever else an event does is a follow-up, which the
// component hands to runFollowUp on the user-interface thread, in input order.
class HookHandlers {
public:
    virtual ~HookHandlers() = default;
    virtual HookVerdict keyDownHook(HookInstance instance, std::uint32_t keyCode,
                                    std::int16_t shiftstate, KeyOrigin origin) = 0;
    virtual HookVerdict keyUpHook(HookInstance instance, std::uint32_t keyCode,
                                  std::int16_t shiftstate, KeyOrigin origin) = 0;
    // `msg` is the mouse message (mouse_msg in platform/keys.h).
    virtual HookVerdict mouseProc(std::uint32_t msg) = 0;
    virtual void runFollowUp(std::uint8_t followUp) = 0;
};

// The members of `HookFunctionKey` the program configures, with key values (keyValue()).
class Hooks {
public:
    virtual ~Hooks() = default;
    // Member 22: 0 switches the reports of HookFunctionKey off, 2 on.
    virtual void setFunctionKeyReporting(std::int16_t value) = 0;
    // Member 24: HookFunctionKey reports this key value from now on.
    virtual void addFunctionKeyValue(std::uint32_t keyValue) = 0;
    // Member 28: HookFunctionKey no longer reports this key value.
    virtual void removeFunctionKeyValue(std::uint32_t keyValue) = 0;
};

} // namespace snapkin
