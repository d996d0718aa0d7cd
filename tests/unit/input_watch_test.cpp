#include <gtest/gtest.h>

#include "watch/input_watch.h"

namespace snapkin {
namespace {

TEST(InputWatch, AHookIsDroppedOnlyWhenItMissedInputThatCameAfterArming) {
    const struct {
        const char* what;
        std::uint32_t armedAt;
        std::uint32_t eventsAfter; // the hook's count at the check; 7 when armed
        std::uint32_t lastInput;
        bool dropped;
    } cases[] = {
        {"the hook saw the input", 1000, 8, 1200, false},
        {"the hook saw nothing of input after arming", 1000, 7, 1200, true},
        {"input in the very millisecond of arming", 1000, 7, 1000, true},
        {"the reported input came before arming", 1000, 7, 990, false},
        {"across the wrap of the millisecond count", 0xFFFFFF00u, 7, 0x20, true},
        {"before arming, across the wrap", 0x20, 7, 0xFFFFFF00u, false},
    };
    for (const auto& c : cases) {
        InputWatch watch;
        watch.arm(InputDevice::Keyboard, 7, c.armedAt);
        ASSERT_TRUE(watch.reported(InputDevice::Keyboard));
        const bool dropped = watch.hookSilent(InputDevice::Keyboard, c.eventsAfter) &&
                             watch.inputSinceArmed(InputDevice::Keyboard, c.lastInput);
        EXPECT_EQ(dropped, c.dropped) << c.what;
    }
}

TEST(InputWatch, OneCheckAtATimeForEachDeviceUntilItIsArmedAgain) {
    InputWatch watch;
    watch.arm(InputDevice::Keyboard, 0, 0);
    watch.arm(InputDevice::Mouse, 0, 0);
    EXPECT_TRUE(watch.reported(InputDevice::Keyboard));
    EXPECT_FALSE(watch.reported(InputDevice::Keyboard)) << "a check waits already";
    EXPECT_TRUE(watch.reported(InputDevice::Mouse)) << "each device has its own";
    watch.arm(InputDevice::Keyboard, 3, 500);
    EXPECT_TRUE(watch.reported(InputDevice::Keyboard));
    EXPECT_FALSE(watch.hookSilent(InputDevice::Keyboard, 4));
    EXPECT_TRUE(watch.hookSilent(InputDevice::Mouse, 0));
}

} // namespace
} // namespace snapkin
