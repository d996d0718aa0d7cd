#include "shell/main_window_events.h"

#include "program.h"
#include "shell/tray_icon.h"

namespace snapkin {

namespace {
constexpr int kKeyF1 = 112;

void showHelp(Program& program) {
    program.helpPage = 1;
    program.platform.help->showHelpPage(program.helpPage);
}
} // namespace

void mainWindowLoad(Program& program) {
    program.presetList.clear();
    program.watch.toggleList.clear();
    program.shell.iconState = 0;
    program.watch.matchedEntry = 0;
    program.watch.autoSnapState = 0;
}

void mainWindowResized(Program& program) {
    MainWindow& window = *program.platform.window;
    window.setVisible(!window.isMinimized());
    deleteTrayIcon(program);
    addTrayIcon(program);
}

void trayCallback(Program& program, int code) {
    MainWindow& window = *program.platform.window;
    if (code == kTrayLeftButtonUp) {
        if (window.isMinimized()) {
            window.setWindowState(WindowState::Normal);
            window.setVisible(true);
        } else {
            window.setWindowState(WindowState::Minimized);
        }
    } else if (code == kTrayRightButtonUp) {
        program.shell.popupShown = 1;
        window.openPopupMenu();
    }
}

void popupCloseSnapkin(Program& program) {
    deleteTrayIcon(program);
    program.shell.closeRequested = 1;
}

bool queryUnload(Program& program, UnloadReason reason) {
    if (reason != UnloadReason::UserClose) return false;
    program.platform.window->setWindowState(WindowState::Minimized);
    return true;
}

void mainWindowUnload(Program& program) {
    program.platform.loop->yieldOnce();
    program.platform.exit->endAtOnce();
}

void mainWindowKeyUp(Program& program, int keyCode) {
    if (keyCode == kKeyF1) showHelp(program);
}

void disableButtonMouseUp(Program& program) {
    // The button never stays pressed in (the view draws it unpressed), so only the focus moves.
    MainWindow& window = *program.platform.window;
    window.focusHoldfocus();
    if (program.shell.disabled == 1) {
        program.shell.disabled = 0;
        window.setDisableButton("Disable", kButtonFace);
    } else {
        resetTrayToBlue(program);
        program.shell.disabled = 1;
        window.setDisableButton("Enable", kRed);
    }
}

void mainMenuMouseUp(Program& program, int index) {
    MainWindow& window = *program.platform.window;
    Timers& timers = *program.platform.timers;
    window.focusHoldfocus();
    timers.setEnabled(TimerId::Timer1, false);
    resetTrayToBlue(program);
    switch (index) {
    case 0:
        window.setVisible(false);
        program.platform.dialogs->showOptionsDialog();
        window.setVisible(true);
        window.setWindowState(WindowState::Minimized);
        break;
    case 1:
        program.platform.dialogs->showFindWindow();
        break;
    case 2:
        window.setVisible(false);
        program.platform.dialogs->showAboutBox();
        window.setVisible(true);
        break;
    case 3:
        showHelp(program);
        break;
    default:
        break;
    }
    timers.setEnabled(TimerId::Timer1, true);
}

} // namespace snapkin
