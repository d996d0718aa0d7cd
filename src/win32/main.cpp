// Entry point of the Win32 program.
#include <windows.h>

#include "shell/program.h"
#include "shell/startup.h"
#include "win32/win32_platform.h"

using namespace snapkin;

namespace {

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    win32::Win32Platform system;
    Program program;
    program.platform = system.platform();

    if (startUp(program, win32::programFolder()) == StartUpOutcome::EndAtOnce) return 0;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = mainWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "SnapkinMain";
    RegisterClassA(&wc);
    CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 568,
                    517, nullptr, nullptr, instance, nullptr);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
