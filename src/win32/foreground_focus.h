#pragma once
#include <windows.h>

#include <optional>

namespace snapkin::win32 {

// The focus window of the foreground window's thread, which may belong to another process: the
// control a typed key goes to. Null when there is no foreground window or its thread has no
// focus window.
HWND foregroundFocus();

// What the system tells of the foreground window's thread: its focus window, its caret.
std::optional<GUITHREADINFO> foregroundThreadInfo();

} // namespace snapkin::win32
