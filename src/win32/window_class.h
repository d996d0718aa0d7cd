#pragma once
// What every window of the program's own classes needs: its module, its class registered once,
// and the C++ object behind it.
#include <windows.h>

namespace snapkin::win32 {

inline HINSTANCE instanceOf(HWND hwnd) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
}

// Registers a plain window class with the arrow cursor, unless the module has it already.
// Without a background brush the class's windows paint their own background.
inline void registerClass(HINSTANCE instance, const char* name, WNDPROC proc,
                          HBRUSH background = nullptr) {
    WNDCLASSA wc = {};
    if (GetClassInfoA(instance, name, &wc)) return;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

// The dialog colour as a class background.
inline HBRUSH buttonFaceBackground() {
    return reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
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

// The window procedure of a class whose windows each stand for one T, handed over as
// CreateWindowEx's last argument: every message from WM_NCCREATE to WM_NCDESTROY goes to
// T::onMessage(hwnd, msg, wp, lp). T makes this a friend and keeps onMessage private.
template <class T> struct WindowObjectClass {
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        T* self = windowObject<T>(hwnd, msg, lp);
        return self ? self->onMessage(hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
    }
};

template <class T>
void registerObjectClass(HINSTANCE instance, const char* name, HBRUSH background = nullptr) {
    registerClass(instance, name, &WindowObjectClass<T>::proc, background);
}

} // namespace snapkin::win32
