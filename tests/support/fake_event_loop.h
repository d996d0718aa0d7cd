#pragma once
// The event loop, as far as the core drives it.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event_loop.h"

namespace snapkin::fake {

// Each yield runs `onYield`, the test's stand-in for the events that arrive meanwhile.
// A wait that never ends throws after `maxYields`, so a faulty test fails instead of hanging.
class FakeEventLoop : public EventLoop {
public:
    void yieldOnce() override {
        if (++yields > maxYields) throw std::runtime_error("endless wait in the event loop");
        if (journal) journal->push_back("yield");
        if (onYield) onYield();
    }
    std::function<void()> onYield;
    std::uint64_t yields = 0;
    std::uint64_t maxYields = 100000;
    std::vector<std::string>* journal = nullptr; // when set, every yield is noted there
};

} // namespace snapkin::fake
