// Entry point of the Win32 program.
#include <windows.h>

#include "help/help_launcher.h"
#include "program.h"
#include "shell/keyboard_follow_ups.h"
#include "shell/startup.h"
#include "win32/hook_thread.h"
#include "win32/win32_clipboard.h"
#include "win32/win32_key_sender.h"
#include "win32/win32_launch_services.h"
#include "win32/win32_platform.h"
#include "win32/win32_popup_menu.h"
#include "win32/win32_shell.h"

using namespace snapkin;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  win32::Win32Platform system;
  Program program;
  win32::Win32Shell shell(program, instance);
  program.platform = system.platform();
  shell.fill(program.platform);

  // Help pages open through the launcher beside the exe, found once start-up
  // knows the folder.
  win32::Win32LaunchServices launchServices;
  HelpLauncher helpLauncher(launchServices, system.files, program.folders);
  program.platform.help = &helpLauncher;

  win32::Win32Clipboard clipboard([&shell] { return shell.window.hwnd(); });
  program.platform.clipboard = &clipboard;

  // The hooks run on their own thread; they are gone before the program state
  // they read.
  ProgramKeyboardHandlers keyboardHandlers(program);
  win32::HookThread hookThread(keyboardHandlers);
  win32::Win32KeySender keySender(shell.pump, &hookThread);
  win32::Win32PopupMenu popupMenu;
  program.platform.hooks = &hookThread.hooks();
  program.platform.keys = &keySender;
  program.platform.popup = &popupMenu;
  shell.window.beforeTrayCallback = [&hookThread] {
    hookThread.runPendingFollowUps();
  };
  // Without its hooks the program would snap and paste unguarded: say so and
  // end instead.
  if (!hookThread.start()) {
    MessageBoxA(
        nullptr,
        "Snapkin could not install its keyboard and mouse hooks and ends.",
        "Snapkin", MB_OK | MB_ICONERROR);
    return 1;
  }

  if (startUp(program, win32::programFolder()) == StartUpOutcome::EndAtOnce)
    program.platform.exit->endAtOnce();
  return shell.pump.run();
}
