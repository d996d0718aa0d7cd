#pragma once
// The main window's timers and the event loop, as far as the core drives them.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/event_loop.h"
#include "platform/timers.h"

namespace snapkin::fake {

class FakeTimers : public Timers {
public:
    void setEnabled(TimerId id, bool on) override {
        enabled[id] = on;
        changes.emplace_back(id, on);
    }
    bool isEnabled(TimerId id) override { return enabled[id]; }
    std::map<TimerId, bool> enabled;
    std::vector<std::pair<TimerId, bool>> changes;
};

// Each yield runs `onYield`, the test's stand-in for the events that arrive meanwhile.
// A wait that never ends throws after `maxYields`, so a faulty test fails instead of hanging.
class FakeEventLoop : public EventLoop {
public:
    void yieldOnce() override {
        if (++yields > maxYields) throw std::runtime_error("endless wait in the event loop");
        if (onYield) onYield();
    }
    std::function<void()> onYield;
    std::uint64_t yields = 0;
    std::uint64_t maxYields = 100000;
};

} // namespace snapkin::fake
