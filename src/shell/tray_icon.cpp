#include "shell/tray_icon.h"

#include <algorithm>
#include <cstring>

#include "program.h"
#include "shell/picture_store.h"
#include "shell/sounds.h"

namespace snapkin {

Bytes encodeTrayIconRecord(const TrayIconRecord& r) {
    Bytes out;
    out.reserve(kTrayIconRecordSize);
    for (std::uint32_t v : {r.recordSize, r.window, r.iconId, r.flags, r.callbackMessage, r.icon})
        putI32(out, static_cast<std::int32_t>(v));
    out.insert(out.end(), r.tip.begin(), r.tip.end());
    return out;
}

void setTrayIcon(Program& program, std::string_view code) {
    TrayIconRecord& r = program.shell.trayIconRecord;
    r.recordSize = kTrayIconRecordSize;
    // The record carries handles as 32-bit numbers; window handles are 32-bit significant on
    // 64-bit Windows too.
    r.window = static_cast<std::uint32_t>(program.platform.window->handle());
    r.iconId = 1;
    r.flags = kTrayIconFlags;
    r.callbackMessage = kTrayCallbackMessage;
    if (auto face = faceForTrayCode(code))
        r.icon = program.platform.pictures->iconHandle(program.shell.pictures[*face]);
    // The tip ends at its NUL; the shell never reads the blanks after it.
    r.tip.fill(' ');
    const std::size_t n = std::min(std::strlen(kInstanceCaption), r.tip.size() - 1);
    std::copy_n(kInstanceCaption, n, r.tip.begin());
    r.tip[n] = '\0';
}

namespace {

void stopTrayRetry(Program& program) {
    if (!program.shell.trayRetryRunning) return;
    program.shell.trayRetryRunning = false;
    program.platform.timers->setEnabled(TimerId::TimerTrayRetry, false);
}

// A retry already running keeps its start, so the main tick's own refused adds on face
// changes do not stretch the bound.
void startTrayRetry(Program& program) {
    if (program.shell.trayRetryRunning) return;
    program.shell.trayRetryRunning = true;
    program.shell.trayFirstRefusal = program.platform.clock->tickCount();
    program.platform.timers->setEnabled(TimerId::TimerTrayRetry, true);
}

} // namespace

void addTrayIcon(Program& program) {
    const bool added =
        program.platform.tray->addIcon(encodeTrayIconRecord(program.shell.trayIconRecord));
    program.shell.trayIconShown = true;
    if (added)
        stopTrayRetry(program);
    else
        startTrayRetry(program);
}

void trayRetryEvent(Program& program) {
    ShellState& shell = program.shell;
    if (!shell.trayIconShown) return stopTrayRetry(program); // deleted since, as by "Close Snapkin"
    if (program.keyboard.keyGuardState() != key_guard_state::Idle) return;
    // An add the shell reported as failed may have gone in after all (a busy shell times
    // out): delete first, as every change of the icon does.
    const Bytes record = encodeTrayIconRecord(shell.trayIconRecord);
    program.platform.tray->deleteIcon(record);
    if (program.platform.tray->addIcon(record)) return stopTrayRetry(program);
    // Given up: the next face change or "TaskbarCreated" adds it again.
    if (program.platform.clock->tickCount() - shell.trayFirstRefusal >= kTrayRetryForMs)
        stopTrayRetry(program);
}

void deleteTrayIcon(Program& program) {
    program.platform.tray->deleteIcon(encodeTrayIconRecord(program.shell.trayIconRecord));
    program.shell.trayIconShown = false;
}

std::string_view trayCodeForState(int state) {
    switch (state) {
    case 0:
        return "bf";
    case 1:
        return "ys";
    case 2:
        return "yf";
    case 3: // the red twins of 1 and 2
        return "rs";
    case 4:
        return "rf";
    default:
        return "";
    }
}

void switchTrayToState(Program& program, int state) {
    deleteTrayIcon(program);
    const std::string_view code = trayCodeForState(state);
    setTrayIcon(program, code);
    if (!code.empty()) program.shell.iconState = static_cast<std::int16_t>(state);
    addTrayIcon(program);
}

void resetTrayToBlue(Program& program) {
    if (program.shell.iconState == 0) return;
    if (program.settings.soundOn == 1) playSound(program, kSoundOff);
    switchTrayToState(program, 0);
}

void trayAreaRecreated(Program& program) {
    if (program.shell.trayIconShown) addTrayIcon(program);
}

} // namespace snapkin
