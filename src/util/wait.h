#pragma once
#include <cstdint>

namespace snapkin {

class Clock;

// Busy wait of n milliseconds that handles no events: returns once the tick count has moved
// past the start by more than n, or has wrapped around below it.
void waitMilliseconds(Clock& clock, std::uint16_t n);

} // namespace snapkin
