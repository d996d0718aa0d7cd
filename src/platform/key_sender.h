#pragma once
#include <cstdint>
#include <vector>

namespace snapkin {

// One synthesized key press or release, by virtual-key code.
struct KeyEvent {
    std::uint32_t keyCode = 0;
    bool down = true;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Keystroke synthesis into the foreground window.
class KeySender {
public:
    virtual ~KeySender() = default;
    // Sends the events in order, seen by the system-wide hooks like typed keys, and returns
    // only once they have been processed, or when the wait's bound ran out. Hook events and
    // other messages of this thread keep running while it waits. False when not every event
    // was sent or the wait ran out.
    virtual bool send(const std::vector<KeyEvent>& events) = 0;
    // Bounds the wait of the sends that follow, in milliseconds; 0 puts the sender's own bound
    // back. A sender that does not wait ignores it.
    virtual void setWaitBound(std::uint32_t) {}
};

} // namespace snapkin
