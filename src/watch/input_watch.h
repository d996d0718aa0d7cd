#pragma once
// Tells when the system has stopped calling one of the low-level hooks. The system does so
// silently when a hook's callback was too slow; the only sign is input the hook never sees.
#include <cstdint>

namespace snapkin {

enum class InputDevice : std::uint8_t { Keyboard, Mouse };
inline constexpr int kInputDevices = 2;

// How long after the system reported input the device's hook must have seen an event.
inline constexpr std::uint32_t kHookWatchMs = 500;

// Watches each device's hook through the system's own reports of input, which come whether or
// not the hooks are still called. Once armed, a device's first report starts a check due
// kHookWatchMs later (further reports are not needed until then). The check finds the hook
// dropped when it has seen no event since arming although the system's last input came after
// the arming: input the hook saw just before, reported late, is not taken for input missed.
class InputWatch {
public:
    // Watching starts (again) from now: `hookEvents` is the device's hook event count, `now`
    // the system's millisecond count, the clock of its last input time.
    void arm(InputDevice device, std::uint32_t hookEvents, std::uint32_t now);
    // Input of the device was reported: true when this starts a check, false while one waits.
    bool reported(InputDevice device);
    // The check's two questions; the second asks the system, so only after the first.
    bool hookSilent(InputDevice device, std::uint32_t hookEvents) const;
    bool inputSinceArmed(InputDevice device, std::uint32_t lastInput) const;

private:
    struct Watch {
        std::uint32_t events = 0;
        std::uint32_t armedAt = 0;
        bool checking = false;
    };
    Watch& of(InputDevice d) { return watches_[static_cast<int>(d)]; }
    const Watch& of(InputDevice d) const { return watches_[static_cast<int>(d)]; }
    Watch watches_[kInputDevices];
};

} // namespace snapkin
