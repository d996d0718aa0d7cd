#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "watch/key_guard_state.h"

namespace snapkin {

// The keyboard guard's state and the held-key flags. The hook handlers read and write it on
// the hook thread while the snapshot methods use it on the user-interface thread, so every
// field can be read without waiting: atomics, and a short lock for `ReplayKeys`.
class KeyboardState {
public:
    // 1 while Shift (16), Ctrl (17), Alt (18), any other key, or a left or right mouse button
    // is down, as the hooks last reported.
    std::atomic<std::int16_t> shiftHeld{0};
    std::atomic<std::int16_t> ctrlHeld{0};
    std::atomic<std::int16_t> altHeld{0};
    std::atomic<std::int16_t> otherKeyHeld{0};
    std::atomic<std::int16_t> mouseButtonHeld{0};
    // Key presses HookCtrlC reported since its last release, counted up to 2.
    std::atomic<std::int16_t> repeatCount{0};
    // The `PlusMinusModifier` setting as the hook thread sees it (publishKeyboardSettings).
    std::atomic<std::int16_t> plusMinusModifier{0};

    // True while any of the held flags is 1.
    bool keyOrButtonHeld() const;

    // 0 idle, 1 to 13 a snapshot step, 100 typing the held-back keys, 99 (or any other value)
    // locked.
    std::int16_t keyGuardState() const { return keyGuardState_.load(); }
    // Takes the replay lock, so that a key release is judged and recorded wholly under the
    // old state or wholly under the new one.
    void setKeyGuardState(std::int16_t value);

    // The characters of the keys the guard held back, in order.
    std::string replayKeys() const;
    void clearReplayKeys();
    // Empties `ReplayKeys` and returns what it held. When it held nothing, or with `open`, the
    // guard goes idle in the same step, so that no key is held back after the last take.
    std::string takeReplayKeys(bool open);

    // What became of the user's press of a key that has not been released since.
    enum class Press : std::uint8_t { Unseen, Recorded, Passed };
    using Presses = std::array<Press, 256>; // by virtual-key code

    // Runs judge(keyGuardState, replayKeys, presses) as one step with respect to
    // setKeyGuardState.
    template <class Judge> auto judgeAndRecord(Judge&& judge) {
        std::lock_guard<std::mutex> lock(replayLock_);
        return judge(keyGuardState_.load(), replayKeys_, presses_);
    }

private:
    std::atomic<std::int16_t> keyGuardState_{0};
    mutable std::mutex replayLock_;
    std::string replayKeys_;
    Presses presses_{};
};

} // namespace snapkin
