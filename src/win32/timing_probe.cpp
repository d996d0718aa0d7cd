#include "win32/timing_probe.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "util/failure_log.h"
#include "util/file_path.h"
#include "win32/utf16.h"

namespace snapkin::win32 {

void DurationHistogram::record(double micros) {
    const double us = std::max(0.0, micros);
    const std::size_t index =
        us < 1000 ? static_cast<std::size_t>(us)
                  : std::min(kBuckets - 1, 1000 + static_cast<std::size_t>(us / 1000));
    buckets_[index].fetch_add(1, std::memory_order_relaxed);
    totalNanos_.fetch_add(static_cast<std::uint64_t>(us * 1000), std::memory_order_relaxed);
    count_.fetch_add(1, std::memory_order_relaxed);
}

namespace {

double upperEdge(std::size_t index) {
    return index < 1000 ? static_cast<double>(index + 1)
                        : static_cast<double>(index - 1000 + 1) * 1000;
}

} // namespace

double DurationHistogram::quantile(double q) const {
    const std::uint32_t n = count();
    if (n == 0) return 0;
    const auto wanted = static_cast<std::uint64_t>(q * n + 0.5);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += buckets_[i].load(std::memory_order_relaxed);
        if (seen >= std::max<std::uint64_t>(wanted, 1)) return upperEdge(i);
    }
    return upperEdge(kBuckets - 1);
}

double DurationHistogram::maxMicros() const {
    for (std::size_t i = kBuckets; i-- > 0;)
        if (buckets_[i].load(std::memory_order_relaxed) != 0) return upperEdge(i);
    return 0;
}

double DurationHistogram::meanMicros() const {
    const std::uint32_t n = count();
    return n == 0 ? 0 : static_cast<double>(totalNanos_.load()) / 1000.0 / n;
}

double nowMicros() {
    static const double perSecond = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e6 / perSecond;
}

namespace {
std::atomic<TimingProbe*> activeProbe{nullptr};
} // namespace

void noteWin32Failure(const char* call) {
    const DWORD error = GetLastError();
    noteFailure(call, error);
    if (TimingProbe* probe = activeProbe.load()) probe->failure(call, error);
}

TimingProbe::TimingProbe(std::string reportPath) : reportPath_(std::move(reportPath)) {
    activeProbe.store(this);
}

TimingProbe::~TimingProbe() {
    TimingProbe* self = this;
    activeProbe.compare_exchange_strong(self, nullptr);
}

void TimingProbe::failure(const char* call, std::uint32_t error) {
    const std::lock_guard<std::mutex> lock(failuresLock_);
    ++failures_[{call, error}];
}

std::unique_ptr<TimingProbe> TimingProbe::fromEnvironment() {
    std::wstring path(32768, L'\0');
    const DWORD n =
        GetEnvironmentVariableW(L"SNAPKIN_TIMING", path.data(), static_cast<DWORD>(path.size()));
    if (n == 0 || n >= path.size()) return nullptr;
    path.resize(n);
    return std::make_unique<TimingProbe>(toUtf8(path));
}

namespace {

double secondsSince1970(const FILETIME& t) {
    const auto ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    constexpr std::uint64_t kTicksFrom1601To1970 = 116444736000000000ull;
    return static_cast<double>(ticks - kTicksFrom1601To1970) / 1e7;
}

double nowSince1970() {
    FILETIME now;
    // Coarse on Windows; to the microsecond under Wine, where the benchmarks run.
    GetSystemTimeAsFileTime(&now);
    return secondsSince1970(now);
}

} // namespace

void TimingProbe::mark(const char* stage) {
    for (const auto& [name, at] : stages_)
        if (name == stage) return;
    stages_.emplace_back(stage, nowSince1970());
}

void TimingProbe::trayIconAdded() {
    const std::size_t before = stages_.size();
    mark("tray_icon");
    if (stages_.size() != before) writeReport();
}

void TimingProbe::writeReport() const {
    std::FILE* f = openFile(reportPath_, "w");
    if (!f) return;
    const struct {
        const char* name;
        const DurationHistogram& h;
    } rows[] = {{"main_tick", mainTick},
                {"keyboard_hook", keyboardHook},
                {"keyboard_hook_own", keyboardHookOwn}};
    for (const auto& r : rows)
        std::fprintf(f, "%s %u %.0f %.0f %.0f %.2f\n", r.name, r.h.count(), r.h.quantile(0.5),
                     r.h.quantile(0.99), r.h.maxMicros(), r.h.meanMicros());
    FILETIME created, exited, kernel, user;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        std::fprintf(f, "process_created %.6f\n", secondsSince1970(created));
    for (const auto& [name, at] : stages_)
        std::fprintf(f, "%s %.6f\n", name.c_str(), at);
    {
        const std::lock_guard<std::mutex> lock(failuresLock_);
        for (const auto& [call, count] : failures_)
            std::fprintf(f, "failed_%s %lu %lu\n", call.first.c_str(),
                         static_cast<unsigned long>(call.second),
                         static_cast<unsigned long>(count));
    }
    std::fclose(f);
}

} // namespace snapkin::win32
