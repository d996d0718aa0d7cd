#pragma once
// What the snapshot benchmarks share: a precise clock, medians, and the main window's timers
// and rows as a benchmark that hosts the program's core without its windows has them.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/snapshot_rows.h"
#include "platform/timers.h"

namespace bench {

inline double nowMs() {
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

class IdleTimers : public snapkin::Timers {
public:
    void setEnabled(snapkin::TimerId, bool) override {}
    bool isEnabled(snapkin::TimerId) override { return true; }
};

class NoRows : public snapkin::SnapshotRows {
public:
    void setCaption(int, const std::string&) override {}
    std::string caption(int) override { return {}; }
    void resetColours() override {}
    void setLook(int, int, snapkin::FormColour, snapkin::FormColour) override {}
    void showCopyButton(int, int) override {}
    void hideCopyButton() override {}
};

} // namespace bench
