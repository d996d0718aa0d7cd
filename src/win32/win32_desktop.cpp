#include "win32/win32_desktop.h"

namespace snapkin::win32 {

Win32Desktop::Win32Desktop(Program& program, HINSTANCE instance)
    : shell(program, instance), helpLauncher(launchServices, system.files, program.folders),
      clipboard([this] { return shell.window.hwnd(); }), keyboardHandlers(program),
      hookThread(keyboardHandlers), keySender(shell.pump, &hookThread) {
    shell.window.beforeTrayCallback = [this] { hookThread.runPendingFollowUps(); };
    shell.window.timing = timing.get();
    shell.tray.timing = timing.get();
    hookThread.timeKeyboardCallbacks(timing.get());
    changes.timing = timing.get();
}

void Win32Desktop::wire(Program& program) {
    Platform& p = program.platform;
    p.files = &system.files;
    p.clock = &system.clock;
    p.sound = &system.sound;
    p.windows = &system.windows;
    p.selection = &system.selection;
    p.editors = &system.editors;
    p.codePage = &system.codePage;
    p.crypto = &system.crypto;
    shell.fill(p);
    p.help = &helpLauncher;
    p.clipboard = &clipboard;
    p.hooks = &hookThread.hooks();
    p.keys = &keySender;
    p.popup = &popupMenu;
    p.registry = &registry;
    p.programFile = &programFile;
    p.changes = &changes;
}

bool Win32Desktop::startHooks() {
    // Before start-up, so that the program's own window shows which signals the system sends.
    changes.start();
    return hookThread.start();
}

} // namespace snapkin::win32
