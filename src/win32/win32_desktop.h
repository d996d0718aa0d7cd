#pragma once
// The whole real desktop: every Win32 implementation of the platform, and what they hang on.
#include <windows.h>

#include "help/help_launcher.h"
#include "program.h"
#include "shell/keyboard_follow_ups.h"
#include "win32/hook_thread.h"
#include "win32/timing_probe.h"
#include "win32/win32_clipboard.h"
#include "win32/win32_desktop_changes.h"
#include "win32/win32_key_sender.h"
#include "win32/win32_launch_services.h"
#include "win32/win32_platform.h"
#include "win32/win32_popup_menu.h"
#include "win32/win32_shell.h"
#include "win32/win32_user_registry.h"

namespace snapkin::win32 {

struct Win32Desktop {
    Win32Desktop(Program& program, HINSTANCE instance);
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    // The only way a Program gets the real desktop as its platform. The hooks are started
    // apart, by startHooks().
    void wire(Program& program);
    // Starts the hook thread and the change signals; false when the hooks could not be
    // installed.
    bool startHooks();

    // Set only when the benchmarks ask for timings (SNAPKIN_TIMING).
    std::unique_ptr<TimingProbe> timing = TimingProbe::fromEnvironment();
    Win32Platform system;
    Win32Shell shell;
    Win32LaunchServices launchServices;
    // Help pages open through the launcher beside the exe, found once start-up knows the
    // folder.
    HelpLauncher helpLauncher;
    Win32Clipboard clipboard;
    Win32PopupMenu popupMenu;
    // The hooks run on their own thread; they are gone before the state their handlers read.
    ProgramKeyboardHandlers keyboardHandlers;
    HookThread hookThread;
    Win32KeySender keySender;
    Win32UserRegistry registry;
    Win32ProgramFile programFile;
    Win32DesktopChanges changes;
};

} // namespace snapkin::win32
