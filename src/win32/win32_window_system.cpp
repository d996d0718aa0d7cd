#include "win32/win32_window_system.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "win32/utf16.h"

namespace snapkin::win32 {

namespace {
HWND toHwnd(WindowId id) {
    return reinterpret_cast<HWND>(id);
}
WindowId toId(HWND hwnd) {
    return reinterpret_cast<WindowId>(hwnd);
}
BOOL CALLBACK addIfVisible(HWND hwnd, LPARAM found) {
    if (IsWindowVisible(hwnd))
        reinterpret_cast<std::vector<WindowId>*>(found)->push_back(toId(hwnd));
    return TRUE;
}
} // namespace

WindowId Win32WindowSystem::foregroundWindow() {
    return toId(GetForegroundWindow());
}

bool Win32WindowSystem::isMinimized(WindowId window) {
    return IsIconic(toHwnd(window)) != 0;
}

WindowId Win32WindowSystem::firstChild(WindowId window) {
    return toId(GetWindow(toHwnd(window), GW_CHILD));
}

std::size_t Win32WindowSystem::captionLength(WindowId window) {
    if (window == 0) return 0; // no window has no caption: no need to ask
    int n = GetWindowTextLengthA(toHwnd(window));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::string Win32WindowSystem::captionText(WindowId window, std::size_t bufferChars) {
    // Wine answers no window with whatever its scratch buffer held: no window, no caption.
    if (window == 0 || bufferChars == 0) return {};
    if (bufferChars > INT_MAX) bufferChars = INT_MAX;
    std::string buffer(bufferChars, '\0');
    int copied = GetWindowTextA(toHwnd(window), buffer.data(), static_cast<int>(bufferChars));
    std::size_t kept = copied > 0 ? static_cast<std::size_t>(copied) : 0;
    buffer.resize(kept < bufferChars ? kept : bufferChars - 1);
    return buffer;
}

std::string Win32WindowSystem::captionUnicode(WindowId window) {
    if (window == 0) return {};
    const int length = GetWindowTextLengthW(toHwnd(window));
    if (length <= 0) return {};
    // A caption that grew since the length was asked is read up to that length.
    const int chars = std::min(length, 65535) + 1;
    std::wstring buffer(static_cast<std::size_t>(chars), L'\0');
    const int copied = GetWindowTextW(toHwnd(window), buffer.data(), chars);
    buffer.resize(copied > 0 ? static_cast<std::size_t>(std::min(copied, chars - 1)) : 0);
    return toUtf8(buffer);
}

std::string Win32WindowSystem::className(WindowId window) {
    if (window == 0) return {};
    char name[256] = {};
    const int copied = GetClassNameA(toHwnd(window), name, sizeof name);
    return copied > 0 ? std::string(name, static_cast<std::size_t>(copied)) : std::string();
}

WindowId Win32WindowSystem::ownerWindow(WindowId window) {
    return window == 0 ? 0 : toId(GetWindow(toHwnd(window), GW_OWNER));
}

std::vector<WindowId> Win32WindowSystem::visibleTopLevelWindows() {
    std::vector<WindowId> found;
    EnumWindows(addIfVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace snapkin::win32
