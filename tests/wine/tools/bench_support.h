#pragma once
// What the snapshot benchmarks share: a precise clock, medians, and the main window's timers
// as a benchmark that hosts the program's core without its windows has them (its rows:
// quiet_rows.h).
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/timers.h"
#include "tool_support.h"

namespace bench {

using tool::nowMs;

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

class IdleTimers : public snapkin::Timers {
public:
    void setEnabled(snapkin::TimerId, bool) override {}
    bool isEnabled(snapkin::TimerId) override { return true; }
};

} // namespace bench
