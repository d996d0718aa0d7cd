// Times quiet main ticks (nothing changed: same foreground window, same state, clipboard still
// marked) through the fake desktop, and prints the processor time per tick for a watched
// editor in front and for an unwatched window in front. The fake desktop answers at once, so
// this is the core's own share of a tick; under Wine the system calls come on top. It also
// counts the calls a quiet tick makes to the system (the safety net's ticks included) on a
// system that signals every change, on one that signals none, and on one like Wine, which
// signals clipboard updates and new windows but not the foreground window or captions.
//   main_tick_bench [TICKS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "program_on_fake_desktop.h"
#include "shell/startup.h"
#include "shell/tick_questions.h"
#include "shell/timer_events.h"

using namespace snapkin;

namespace {

double cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Figure {
    double cpuPerTick, wallPerTick, callsPerTick;
};

// Runs `ticks` quiet ticks with `caption`'s window in front, in batches so that the fake
// desktop's journal and its record of calls are emptied outside the timed part.
Figure quietTicks(const std::string& caption, long ticks,
                  DesktopChangeSet signalling = DesktopChangeSet::all()) {
    fake::ProgramOnFakeDesktop world;
    world.desktop.changes.signalling = signalling;
    std::string root = world.folder.path();
    root.pop_back();
    if (startUp(world.program, root) != StartUpOutcome::Running) {
        std::fprintf(stderr, "start-up did not reach its resting state\n");
        std::exit(1);
    }
    world.desktop.windows.foreground = world.desktop.windows.add(caption);
    for (int i = 0; i < 3; ++i)
        timer1Event(world.program); // state change and first backup happen here
    const std::uint32_t sequence = world.desktop.clipboard.sequenceNumber();

    constexpr long kBatch = 1000;
    double cpu = 0, wall = 0, calls = 0;
    for (long done = 0; done < ticks; done += kBatch) {
        world.desktop.shell.journal.clear();
        world.desktop.systemCalls.clear();
        const double cpu0 = cpuMicros();
        const auto wall0 = std::chrono::steady_clock::now();
        for (long i = 0; i < kBatch; ++i)
            timer1Event(world.program);
        cpu += cpuMicros() - cpu0;
        wall += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wall0)
                    .count();
        calls += static_cast<double>(world.desktop.systemCalls.size());
    }
    if (world.desktop.clipboard.sequenceNumber() != sequence) {
        std::fprintf(stderr, "a quiet tick wrote to the clipboard\n");
        std::exit(1);
    }
    const double n = static_cast<double>((ticks + kBatch - 1) / kBatch * kBatch);
    return {cpu / n, wall / n, calls / n};
}

} // namespace

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::max(1000L, std::atol(argv[1])) : 200000;
    const struct {
        const char* what;
        const char* caption;
    } cases[] = {
        {"watched editor in front", "Untitled - Notepad"},
        {"unwatched window in front", "Inbox - Mail"},
    };
    std::printf("quiet main tick, fake desktop, %ld ticks each (aim: at most 200 us per tick)\n",
                ticks);
    for (const auto& c : cases) {
        const Figure f = quietTicks(c.caption, ticks);
        std::printf("  %-26s cpu %.2f us/tick, wall %.2f us/tick\n", c.what, f.cpuPerTick,
                    f.wallPerTick);
    }
    const auto wine =
        DesktopChangeSet::all().without(DesktopChangeSet::of(DesktopChange::ForegroundWindow));
    const struct {
        const char* what;
        DesktopChangeSet signalling;
    } systems[] = {
        {"every change signalled", DesktopChangeSet::all()},
        {"nothing signalled", DesktopChangeSet()},
        {"like Wine: no foreground", wine},
    };
    std::printf("calls to the system a quiet tick makes, notepad in front (mean over %ld ticks, "
                "the safety net's every %dth included)\n",
                ticks, kSafetyNetTicks);
    for (const auto& sys : systems)
        std::printf("  %-26s %.2f\n", sys.what,
                    quietTicks("Untitled - Notepad", ticks, sys.signalling).callsPerTick);
    return 0;
}
