#include "shell/main_tick.h"

#include "program.h"
#include "shell/auto_snap_interval.h"
#include "shell/sounds.h"
#include "shell/tick_questions.h"
#include "shell/tray_icon.h"
#include "snap/grabit.h"
#include "snap/loss_snapshots.h"
#include "snap/snapshot_encryption.h"
#include "snap/unfinished_snapshot.h"
#include "util/wait.h"

namespace snapkin {

namespace {

// A state sound starts a moment before the tray face changes.
constexpr std::uint32_t kStateSoundLeadMs = 200;

// True when another top-level window carries the instance caption. The search passes over our
// own window rather than changing its caption, so that nobody can miss it meanwhile.
bool anotherInstanceRuns(Program& program) {
    MainWindow& window = *program.platform.window;
    return program.platform.desktop->findOtherTopLevelByCaption(window.caption(),
                                                                window.handle()) != 0;
}

// Marks a tick as under way for its whole run, so that a tick event that comes while it lets
// the event loop run is dropped, as Timer1 off and on again around it would drop it.
class TickRunning {
public:
    explicit TickRunning(TickState& tick) : tick_(tick) { tick_.running = true; }
    ~TickRunning() { tick_.running = false; }
    TickRunning(const TickRunning&) = delete;
    TickRunning& operator=(const TickRunning&) = delete;

private:
    TickState& tick_;
};

void followForegroundState(Program& program, std::int16_t state) {
    if (state == program.shell.iconState) return;
    restartIntervalCounter(program);
    if (program.settings.soundOn == 1) {
        playSound(program, stateSoundFor(state, program.shell.iconState));
        waitMilliseconds(*program.platform.clock, kStateSoundLeadMs);
    }
    switchTrayToState(program, state);
}

} // namespace

SnapMethod chooseSnapMethod(std::int16_t snapAction, std::int16_t state) {
    using namespace snap_action;
    if (snapAction <= None || state <= 0) return SnapMethod::None;
    if (snapAction == FunctionKeyAltered) return SnapMethod::Alternative;
    if (snapAction == FunctionKey || (snapAction == AutoSnapDue && state == 1))
        return SnapMethod::Primary;
    return SnapMethod::Declined;
}

void mainTick(Program& program) {
    Platform& p = program.platform;
    ShellState& shell = program.shell;
    if (program.tick.running) return;
    const TickRunning running(program.tick);

    if (shell.closeRequested == 1) {
        p.exit->endAtOnce(); // the tray icon went with "Close Snapkin"
        return;
    }
    gatherTickQuestions(program);
    if (askNow(program, DesktopChange::TopLevelWindows) && anotherInstanceRuns(program)) {
        deleteTrayIcon(program);
        p.exit->endAtOnce();
        return;
    }

    SnapMethod method = SnapMethod::None;
    if (shell.disabled != 1) {
        const std::int16_t state = foregroundStateNow(program);
        followForegroundState(program, state);
        snapAtSavePrompt(program);
        method = chooseSnapMethod(shell.snapAction, state);
        switch (method) {
        case SnapMethod::Primary:
            ++shell.primarySnapsChosen;
            grabit(program, shell.snapAction);
            break;
        case SnapMethod::Alternative:
            ++shell.alternativeSnapsChosen;
            grabit2(program);
            break;
        case SnapMethod::Declined:
        case SnapMethod::None:
            break;
        }
        // A request is used once: one for an unwatched window is dropped, and one raised while
        // the snapshot ran goes with the request it ran for.
        shell.snapAction = 0;
        // While a snapshot's clipboard waits to come back, the clipboard holds the marker or
        // the editor's late copy: neither is the user's to back up.
        if (method == SnapMethod::None && !clipboardReturnPending(program))
            backUpClipboardUnlessMarkStands(program);
    }
    // The stored files go into the form the encryption setting asks for a few at a time, in a
    // tick that took no snapshot and never while one holds the keyboard; with snapshots
    // disabled too: the files must not stay in a form the user turned off.
    if (method == SnapMethod::None && program.keyboard.keyGuardState() == key_guard_state::Idle)
        convertStoredSnapshots(program);
}

} // namespace snapkin
