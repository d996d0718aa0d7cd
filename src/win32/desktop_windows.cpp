#include "win32/desktop_windows.h"

#include <windows.h>

namespace snapkin::win32 {

namespace {
int twipsPerPixel(int dotsPerInch) {
    return dotsPerInch > 0 ? 1440 / dotsPerInch : 15;
}
} // namespace

ScreenMetrics Win32DesktopWindows::screen() {
    ScreenMetrics m;
    m.widthPixels = GetSystemMetrics(SM_CXSCREEN);
    m.heightPixels = GetSystemMetrics(SM_CYSCREEN);
    HDC dc = GetDC(nullptr);
    if (dc) {
        m.twipsPerPixelX = twipsPerPixel(GetDeviceCaps(dc, LOGPIXELSX));
        m.twipsPerPixelY = twipsPerPixel(GetDeviceCaps(dc, LOGPIXELSY));
        ReleaseDC(nullptr, dc);
    }
    return m;
}

WindowId Win32DesktopWindows::findTopLevelByCaption(const std::string& caption) {
    // No class name: top-level windows of any class, hidden ones too, match by exact caption.
    HWND found = FindWindowA(nullptr, caption.c_str());
    return reinterpret_cast<UINT_PTR>(found);
}

WindowId Win32DesktopWindows::findOtherTopLevelByCaption(const std::string& caption,
                                                         WindowId except) {
    HWND found = FindWindowExA(nullptr, nullptr, nullptr, caption.c_str());
    // When the first window found is our own, the search goes on after it in the z-order.
    if (found && found == reinterpret_cast<HWND>(except))
        found = FindWindowExA(nullptr, found, nullptr, caption.c_str());
    return reinterpret_cast<UINT_PTR>(found);
}

void Win32DesktopWindows::restoreAndBringToFront(WindowId window) {
    HWND hwnd = reinterpret_cast<HWND>(window);
    ShowWindow(hwnd, SW_RESTORE);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
}

void Win32ProgramExit::endAtOnce() {
    ExitProcess(0);
}

} // namespace snapkin::win32
