#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fake_desktop_changes.h"
#include "platform/timers.h"

namespace snapkin::fake {

// The main window's timers on a manual millisecond clock of their own.
class FakeTimers : public Timers {
public:
    void setEnabled(TimerId id, bool enabled) override {
        noteCall(calls, "setTimer");
        Timer& t = timers_[index(id)];
        t.enabled = enabled;
        t.startedAt = now;
        changes.emplace_back(id, enabled);
        static const char* names[] = {"Timer1", "TimerGrab", "TimerPlusMinus", "TimerTrayRetry"};
        if (journal) journal->push_back(std::string(names[index(id)]) + (enabled ? " on" : " off"));
    }
    bool isEnabled(TimerId id) override { return timers_[index(id)].enabled; }

    // Moves time on by `ms`; every timer event that falls due calls onTick, in time order.
    void advance(std::uint32_t ms, const std::function<void(TimerId)>& onTick) {
        for (std::uint32_t i = 0; i < ms; ++i) {
            ++now;
            for (TimerId id : {TimerId::Timer1, TimerId::TimerGrab, TimerId::TimerPlusMinus,
                               TimerId::TimerTrayRetry}) {
                const Timer& t = timers_[index(id)];
                if (t.enabled && now != t.startedAt &&
                    (now - t.startedAt) % timerIntervalMs(id) == 0)
                    onTick(id);
            }
        }
    }

    std::uint32_t now = 0;
    std::vector<std::pair<TimerId, bool>> changes; // every setEnabled, in order
    std::vector<std::string>* journal = nullptr;   // when set, every switch is noted there
    SystemCalls* calls = nullptr;

private:
    struct Timer {
        bool enabled = false;
        std::uint32_t startedAt = 0;
    };
    static std::size_t index(TimerId id) { return static_cast<std::size_t>(id); }
    Timer timers_[kTimerCount];
};

} // namespace snapkin::fake
