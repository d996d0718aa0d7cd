#pragma once
#include <windows.h>

namespace snapkin::win32 {

// The focus window of the foreground window's thread, which may belong to another process: the
// control a typed key goes to. Null when there is no foreground window or its thread has no
// focus window.
HWND foregroundFocus();

} // namespace snapkin::win32
