#pragma once
// The Win32 side of the program's shell: the main window and everything that hangs on it.
#include <windows.h>

#include <memory>

#include "platform/platform.h"
#include "win32/desktop_windows.h"
#include "win32/dialogs.h"
#include "win32/main_window.h"
#include "win32/message_pump.h"
#include "win32/notice_window.h"
#include "win32/notification_area.h"
#include "win32/picture_resources.h"
#include "win32/preview_pane.h"
#include "win32/win32_timers.h"

namespace snapkin::win32 {

struct Win32Shell {
    Win32Shell(Program& program, HINSTANCE instance)
        : pictures(instance), notices(instance), window(program, instance, timers),
          dialogs(program, instance, pump, window, pictures) {
        pump.preview = [this](const MSG& msg) { window.preview(msg); };
        messages = std::make_unique<Win32MessageBoxes>([this] { return window.hwnd(); });
    }
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;

    void fill(Platform& p) {
        p.timers = &timers;
        p.loop = &pump;
        p.rows = &window.rows();
        p.window = &window;
        p.tray = &tray;
        p.notices = &notices;
        p.pictures = &pictures;
        p.dialogs = &dialogs;
        p.desktop = &desktop;
        p.exit = &exit;
        p.preview = &window.preview();
        p.messages = messages.get();
    }

    MessagePump pump;
    Win32Timers timers;
    Win32Pictures pictures;
    Win32NotificationArea tray;
    Win32NoticeWindow notices;
    Win32DesktopWindows desktop;
    Win32ProgramExit exit;
    Win32MainWindow window;
    Win32Dialogs dialogs;
    std::unique_ptr<Win32MessageBoxes> messages;
};

} // namespace snapkin::win32
