#include "shell/main_tick.h"

#include "clipstore/clipboard_backup.h"
#include "program.h"
#include "shell/auto_snap_interval.h"
#include "shell/sounds.h"
#include "shell/tray_icon.h"
#include "snap/grabit.h"
#include "util/wait.h"
#include "watch/whats_it_now.h"

namespace snapkin {

namespace {

// A state sound starts a moment before the tray face changes.
constexpr std::uint32_t kStateSoundLeadMs = 200;

// True when another top-level window carries the instance caption. Our own caption is
// changed for the search so that it cannot find us.
bool anotherInstanceRuns(Program& program) {
    MainWindow& window = *program.platform.window;
    const std::string caption = window.caption();
    window.setCaption(caption + ".");
    const bool found = program.platform.desktop->findTopLevelByCaption(caption) != 0;
    if (!found) window.setCaption(caption);
    return found;
}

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
    p.timers->setEnabled(TimerId::Timer1, false);

    if (shell.closeRequested == 1) {
        p.exit->endAtOnce(); // the tray icon went with "Close Snapkin"
        return;
    }
    if (anotherInstanceRuns(program)) {
        deleteTrayIcon(program);
        p.exit->endAtOnce();
        return;
    }

    if (shell.disabled != 1) {
        const std::int16_t state = whatsItNow(program);
        followForegroundState(program, state);
        const SnapMethod method = chooseSnapMethod(shell.snapAction, state);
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
        if (method == SnapMethod::None) backUpClipboardIfChanged(program);
    }
    p.timers->setEnabled(TimerId::Timer1, true);
}

} // namespace snapkin
