#pragma once
// What every window of the program's own classes needs: its module, its class registered once,
// and the C++ object behind it.
#include <windows.h>

namespace snapkin::win32 {

inline HINSTANCE instanceOf(HWND hwnd) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
}

// Registers a plain window class with the arrow cursor, unless the module has it already.
inline void registerClass(HINSTANCE instance, const char* name, WNDPROC proc) {
    WNDCLASSA wc = {};
    if (GetClassInfoA(instance, name, &wc)) return;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

// The object a window procedure hands its messages to: it comes with CreateWindowEx's last
// argument at WM_NCCREATE, is kept in GWLP_USERDATA, and is let go at WM_NCDESTROY (that
// message still reaches it), so no later message finds a deleted object. Null before.
template <class T> T* windowObject(HWND hwnd, UINT msg, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        return self;
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCDESTROY) SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    return self;
}

} // namespace snapkin::win32
