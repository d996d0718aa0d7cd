#include "util/wait.h"

#include "platform/clock.h"

namespace snapkin {

void waitMilliseconds(Clock& clock, std::uint16_t n) {
    const std::uint64_t t0 = clock.tickCount();
    for (;;) {
        const std::uint64_t t = clock.tickCount();
        if (t < t0 || t > t0 + n) return;
    }
}

} // namespace snapkin
