#include "util/wait.h"

#include <algorithm>

#include "platform/clock.h"

namespace snapkin {

void waitMilliseconds(Clock& clock, std::uint16_t n) {
    const std::uint64_t t0 = clock.tickCount();
    for (;;) {
        const std::uint64_t t = clock.tickCount();
        if (t < t0 || t > t0 + n) return;
        // Until just past the interval, or to the wrap-around if that comes first (the wait
        // ends there). A sleep may end a little early against the tick count's coarse steps:
        // check again.
        const std::uint64_t untilWrap = (std::uint64_t{1} << 32) - t;
        clock.sleep(static_cast<std::uint32_t>(std::min(t0 + n + 1 - t, untilWrap)));
    }
}

} // namespace snapkin
