// Keeps one icon of its own in the notification area until it is ended.
//
// Without a window manager, Wine shows tray icons in a stand-alone window that it hides when
// its last icon goes, and hiding it waits two seconds for a window manager that never answers.
// Snapkin deletes and re-adds its icon on every change, so with its icon the only one each
// change would stall for those two seconds. A desktop has other icons; this program is one.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "win32/message_pump.h"

int main() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SnapkinTestTrayKeeper";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "tray keeper", 0, 0, 0, 0, 0, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = window;
    data.uID = 1;
    data.uFlags = NIF_ICON | NIF_TIP;
    data.hIcon = LoadIcon(nullptr, IDI_INFORMATION);
    lstrcpyA(data.szTip, "tray keeper");
    if (!Shell_NotifyIconA(NIM_ADD, &data)) return 1;
    return snapkin::win32::MessagePump().run();
}
