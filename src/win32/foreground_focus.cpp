#include "win32/foreground_focus.h"

namespace snapkin::win32 {

std::optional<GUITHREADINFO> foregroundThreadInfo() {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return std::nullopt;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info))
        return std::nullopt;
    return info;
}

HWND foregroundFocus() {
    const std::optional<GUITHREADINFO> info = foregroundThreadInfo();
    return info ? info->hwndFocus : nullptr;
}

} // namespace snapkin::win32
