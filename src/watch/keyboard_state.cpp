#include "watch/keyboard_state.h"

#include <utility>

namespace snapkin {

bool KeyboardState::keyOrButtonHeld() const {
    return shiftHeld.load() || ctrlHeld.load() || altHeld.load() || otherKeyHeld.load() ||
           mouseButtonHeld.load();
}

void KeyboardState::setKeyGuardState(std::int16_t value) {
    std::lock_guard<std::mutex> lock(replayLock_);
    keyGuardState_.store(value);
}

std::string KeyboardState::replayKeys() const {
    std::lock_guard<std::mutex> lock(replayLock_);
    return replayKeys_;
}

void KeyboardState::clearReplayKeys() {
    std::lock_guard<std::mutex> lock(replayLock_);
    replayKeys_.clear();
}

std::string KeyboardState::takeReplayKeys(bool open) {
    std::lock_guard<std::mutex> lock(replayLock_);
    std::string keys = std::exchange(replayKeys_, {});
    if (keys.empty() || open) keyGuardState_.store(key_guard_state::Idle);
    return keys;
}

} // namespace snapkin
