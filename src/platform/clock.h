#pragma once
#include <cstdint>
#include <string>

namespace snapkin {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the system started, wrapping at 2^32 like GetTickCount.
    virtual std::uint32_t tickCount() = 0;
    // Suspends the calling thread for about this many milliseconds; handles no events.
    virtual void sleep(std::uint32_t milliseconds) = 0;
    // Local time of day as "HH:MM:SS" on a 24-hour clock.
    virtual std::string timeOfDay() = 0;
};

} // namespace snapkin
