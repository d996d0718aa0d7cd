#include "snap/loss_snapshots.h"

#include <optional>
#include <string>

#include "program.h"
#include "settings/settings_file.h"
#include "snap/grabit.h"
#include "snap/quiet_snapshot.h"
#include "util/deadline.h"
#include "watch/whats_it_now.h"

namespace snapkin {

namespace {

// What the watcher knew of the foreground window is put back once another window was looked
// at, so that the tick goes on as if nothing had been read.
class WatchStateKept {
public:
    explicit WatchStateKept(WatchState& watch) : watch_(watch), kept_(watch) {}
    ~WatchStateKept() { watch_ = kept_; }
    WatchStateKept(const WatchStateKept&) = delete;
    WatchStateKept& operator=(const WatchStateKept&) = delete;

private:
    WatchState& watch_;
    WatchState kept_;
};

} // namespace

bool snapWatchedWindowQuietly(Program& program, WindowId window) {
    if (window == 0 || window == program.platform.windows->mainWindow()) return false;
    const WatchStateKept kept(program.watch);
    if (whatsItNowOf(program, window) <= 0) return false;
    const std::optional<SnapSource> source = chooseSnapSource(program, snap_action::AutoSnapDue);
    if (!source) return false;
    const std::string description = snapDescription(program.platform.clock->timeOfDay(),
                                                    source->name, snap_action::AutoSnapDue);
    const std::string row = rowDescription(program, *source, description);
    return quietSnapshot(program, window, EditorSearch::FocusedOrChild, description, row, false) ==
           QuietOutcome::Stored;
}

void snapAtSavePrompt(Program& program) {
    const WindowId foreground = program.watch.foreground;
    SnapState& snap = program.snap;
    // One look at each window that comes to the front: a prompt is snapshotted once.
    if (foreground == snap.lastForegroundLookedAt) return;
    snap.lastForegroundLookedAt = foreground;
    if (!snapBeforeLossOn(program.settingsExtension) || foreground == 0) return;
    WindowSystem& windows = *program.platform.windows;
    if (windows.className(foreground) != kDialogClass) return;
    snapWatchedWindowQuietly(program, windows.ownerWindow(foreground));
}

int snapAtSessionEnd(Program& program) {
    if (program.tick.running || program.shell.disabled == 1 ||
        !snapBeforeLossOn(program.settingsExtension))
        return 0;
    const Deadline bound(*program.platform.clock, kSessionEndBoundMs);
    int stored = 0;
    for (WindowId window : program.platform.windows->visibleTopLevelWindows()) {
        if (bound.expired()) break;
        if (snapWatchedWindowQuietly(program, window)) ++stored;
    }
    return stored;
}

} // namespace snapkin
