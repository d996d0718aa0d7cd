#pragma once
// Optional timing of the main tick and of the keyboard hook's callback, for the benchmarks,
// and the reasons of failed system calls. Off unless the environment variable SNAPKIN_TIMING
// names a report file; when off, nothing is timed and nothing is written.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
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

// Notes that a Win32 call failed, with GetLastError's code, in the failure log and in the
// report of the probe that is on. Call it right after the failing call, from any thread.
void noteWin32Failure(const char* call);

class TimingProbe {
public:
    // A probe when SNAPKIN_TIMING is set, else none. The probe takes the failures noted while
    // it lives.
    static std::unique_ptr<TimingProbe> fromEnvironment();
    explicit TimingProbe(std::string reportPath);
    ~TimingProbe();
    TimingProbe(const TimingProbe&) = delete;
    TimingProbe& operator=(const TimingProbe&) = delete;

    DurationHistogram mainTick;
    // The whole keyboard callback, and its own part before the system's CallNextHookEx.
    DurationHistogram keyboardHook;
    DurationHistogram keyboardHookOwn;
    // Notes the time a stage of start-up was reached (the first time only).
    void mark(const char* stage);
    // Notes when the tray icon first went in, and writes the report at once.
    void trayIconAdded();

    // Counts a failed call by its name and error code.
    void failure(const char* call, std::uint32_t error);

    // Rewrites the report: one line per histogram, "name count p50 p99 max mean" in us, then
    // "process_created" and one line per stage reached, each with its time in seconds since
    // 1970 ("tray_icon": when the icon first went in), then one line per failed call and error
    // code, "failed_CALL error count".
    void writeReport() const;

private:
    std::string reportPath_;
    std::vector<std::pair<std::string, double>> stages_;
    mutable std::mutex failuresLock_;
    std::map<std::pair<std::string, std::uint32_t>, std::uint32_t> failures_;
};

} // namespace snapkin::win32
