#pragma once
// A point in time a wait must not go past, on the system's millisecond tick count.
#include <algorithm>
#include <cstdint>

#include "platform/clock.h"

namespace snapkin {

class Deadline {
public:
    Deadline(Clock& clock, std::uint32_t ms) : clock_(clock), start_(clock.tickCount()), ms_(ms) {}

    // Unsigned arithmetic keeps this right across the tick count's wrap-around.
    std::uint32_t elapsed() const { return clock_.tickCount() - start_; }
    std::uint32_t left() const { return ms_ - std::min(ms_, elapsed()); }
    bool expired() const { return elapsed() >= ms_; }

    // The sooner of this deadline and one `ms` from now.
    Deadline capped(std::uint32_t ms) const { return Deadline(clock_, std::min(ms, left())); }

private:
    Clock& clock_;
    std::uint32_t start_;
    std::uint32_t ms_;
};

} // namespace snapkin
