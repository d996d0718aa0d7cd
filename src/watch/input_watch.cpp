#include "watch/input_watch.h"

namespace snapkin {

void InputWatch::arm(InputDevice device, std::uint32_t hookEvents, std::uint32_t now) {
    of(device) = {hookEvents, now, false};
}

bool InputWatch::reported(InputDevice device) {
    Watch& w = of(device);
    if (w.checking) return false;
    w.checking = true;
    return true;
}

bool InputWatch::hookSilent(InputDevice device, std::uint32_t hookEvents) const {
    return hookEvents == of(device).events;
}

bool InputWatch::inputSinceArmed(InputDevice device, std::uint32_t lastInput) const {
    // The millisecond count wraps after 49.7 days.
    return static_cast<std::int32_t>(lastInput - of(device).armedAt) >= 0;
}

} // namespace snapkin
