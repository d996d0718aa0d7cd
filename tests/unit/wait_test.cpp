#include <gtest/gtest.h>

#include "fake_desktop.h"
#include "util/wait.h"

namespace snapkin {
namespace {

TEST(WaitMilliseconds, SleepsUntilTheIntervalIsOverOrTheCountWraps) {
    fake::FakeClock clock;
    clock.ticks = 1000;
    waitMilliseconds(clock, 200);
    EXPECT_GT(clock.ticks, 1200u);
    EXPECT_LE(clock.ticks, 1203u);
    EXPECT_LE(clock.reads, 3u); // slept, not spun
    EXPECT_GE(clock.slept, 199u);

    // A sleep that ends early is followed by another for the rest.
    struct EarlyClock : fake::FakeClock {
        void sleep(std::uint32_t ms) override { FakeClock::sleep(ms > 10 ? ms - 10 : ms); }
    } early;
    early.ticks = 5000;
    waitMilliseconds(early, 500);
    EXPECT_GT(early.ticks, 5500u);

    // Near the 32-bit end the count wraps to small values; the wait ends there, not 49 days on.
    clock.ticks = 0xFFFFFFF0u;
    waitMilliseconds(clock, 500);
    EXPECT_LT(clock.ticks, 10u);
}

} // namespace
} // namespace snapkin
