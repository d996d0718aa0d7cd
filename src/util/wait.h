#pragma once
#include <cstdint>

namespace snapkin {

class Clock;

// Waits n milliseconds and handles no events meanwhile: returns once the tick count has moved
// past the start by more than n, or has wrapped around below it. It sleeps rather than
// spinning, so a wait costs no processor time.
void waitMilliseconds(Clock& clock, std::uint16_t n);

} // namespace snapkin
