#pragma once
// Optional timing of the main tick and of the keyboard hook's callback, for the benchmarks.
// Off unless the environment variable SNAPKIN_TIMING names a report file; when off, nothing
// is timed and nothing is written.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace snapkin::win32 {

// Durations counted into fixed buckets without locks, so that the hook thread can count its
// callbacks while the user-interface thread reads the figures: 1 us wide below 1 ms, 1 ms
// wide above (up to 1 s).
class DurationHistogram {
public:
    void record(double micros);
    std::uint32_t count() const { return count_.load(std::memory_order_relaxed); }
    // The upper edge of the bucket that holds the q-th fraction of the durations, in us.
    double quantile(double q) const;
    double maxMicros() const;
    double meanMicros() const;

private:
    static constexpr std::size_t kBuckets = 2000;
    std::array<std::atomic<std::uint32_t>, kBuckets> buckets_{};
    std::atomic<std::uint32_t> count_{0};
    std::atomic<std::uint64_t> totalNanos_{0};
};

// A timestamp in microseconds from the performance counter.
double nowMicros();

class TimingProbe {
public:
    // A probe when SNAPKIN_TIMING is set, else none.
    static std::unique_ptr<TimingProbe> fromEnvironment();
    explicit TimingProbe(std::string reportPath) : reportPath_(std::move(reportPath)) {}

    DurationHistogram mainTick;
    // The whole keyboard callback, and its own part before the system's CallNextHookEx.
    DurationHistogram keyboardHook;
    DurationHistogram keyboardHookOwn;
    // Notes the time a stage of start-up was reached (the first time only).
    void mark(const char* stage);
    // Notes when the tray icon first went in, and writes the report at once.
    void trayIconAdded();

    // Rewrites the report: one line per histogram, "name count p50 p99 max mean" in us, then
    // "process_created" and one line per stage reached, each with its time in seconds since
    // 1970 ("tray_icon": when the icon first went in).
    void writeReport() const;

private:
    std::string reportPath_;
    std::vector<std::pair<std::string, double>> stages_;
};

} // namespace snapkin::win32
