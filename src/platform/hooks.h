#pragma once
#include <cstdint>

namespace snapkin {

// The four instances of the system-wide keyboard and mouse hook component that the main
// window holds.
enum class HookInstance : std::uint8_t { Hook, HookCtrlC, HookFunctionKey, HookMousetrap };

// `shiftstate` values of key events. A modifier's own press and release include its bit;
// Shift with Ctrl gives 3, which matches none of the single values.
namespace shift_state {
constexpr std::int16_t None = 0;
constexpr std::int16_t Shift = 1;
constexpr std::int16_t Ctrl = 2;
constexpr std::int16_t Alt = 4;
} // namespace shift_state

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
                                    std::int16_t shiftstate) = 0;
    virtual HookVerdict keyUpHook(HookInstance instance, std::uint32_t keyCode,
                                  std::int16_t shiftstate) = 0;
    // `msg` is the mouse message: 513 left down, 514 left up, 516 right down, 517 right up...
    virtual HookVerdict mouseProc(std::uint32_t msg) = 0;
    virtual void runFollowUp(std::uint8_t followUp) = 0;
};

// The members of `HookFunctionKey` the program configures. A key value is a virtual-key code
// plus `shiftstate` * 65536.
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
