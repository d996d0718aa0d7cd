#pragma once

namespace snapkin {

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Lets pending events run once (timers, hook events, clicks), then returns.
    virtual void yieldOnce() = 0;
};

} // namespace snapkin
