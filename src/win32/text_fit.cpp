#include "win32/text_fit.h"

#include <cwchar>

namespace snapkin::win32 {

namespace {

// One line for buttons and single-line labels, word-wrapped for the rest; buttons keep room
// for their edge and focus frame.
BOOL CALLBACK countIfClipped(HWND control, LPARAM lp) {
    if (!IsWindowVisible(control)) return TRUE;
    wchar_t text[1024], windowClass[64];
    const int n = GetWindowTextW(control, text, 1024);
    if (n <= 0 || !GetClassNameW(control, windowClass, 64)) return TRUE;
    const bool button = _wcsicmp(windowClass, L"Button") == 0;
    if (!button && _wcsicmp(windowClass, L"Static") != 0) return TRUE;
    RECT client;
    GetClientRect(control, &client);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const bool oneLine = button || (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP;
    const int margin = button ? 4 : 0;
    RECT need = {0, 0, client.right - 2 * margin, 0};
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    DrawTextW(dc, text, n, &need,
              DT_CALCRECT | DT_NOPREFIX | (oneLine ? DT_SINGLELINE : DT_WORDBREAK));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (need.right > client.right - 2 * margin || need.bottom > client.bottom - margin)
        ++*reinterpret_cast<int*>(lp);
    return TRUE;
}

BOOL CALLBACK countInWindow(HWND window, LPARAM lp) {
    if (IsWindowVisible(window)) EnumChildWindows(window, countIfClipped, lp);
    return TRUE;
}

} // namespace

int countClippedText() {
    int clipped = 0;
    EnumThreadWindows(GetCurrentThreadId(), countInWindow, reinterpret_cast<LPARAM>(&clipped));
    return clipped;
}

} // namespace snapkin::win32
