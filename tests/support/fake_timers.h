#pragma once
#include <map>
#include <utility>
#include <vector>

#include "platform/timers.h"

namespace snapkin::fake {

// The main window's timers as on/off switches; events are delivered by the test itself.
class FakeTimers : public Timers {
public:
    void setEnabled(TimerId id, bool on) override {
        enabled[id] = on;
        changes.emplace_back(id, on);
    }
    bool isEnabled(TimerId id) override { return enabled[id]; }
    std::map<TimerId, bool> enabled;
    std::vector<std::pair<TimerId, bool>> changes; // every switch, in order
};

} // namespace snapkin::fake
