// Where a quiet main tick's time goes under Wine: times, one kind at a time, each system call
// that such a tick makes through the Win32 layer, with the foreground window as it is (the
// benchmark puts notepad there) and a hidden window of its own captioned as the program's.
//   tick_calls_bench [REPEATS]
// Prints the mean microseconds per call and per tick (calls a tick makes times their cost).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tool_support.h"
#include "win32/timing_probe.h"

namespace {

LRESULT CALLBACK quietProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = quietProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TickCallsBench";
    RegisterClassA(&wc);
    // Like the program's main window in the tray: top-level, hidden, with the instance caption.
    const std::string caption = " Tick calls !";
    HWND own = CreateWindowExA(0, wc.lpszClassName, caption.c_str(), WS_OVERLAPPED | WS_CAPTION, 0,
                               0, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    if (!own) return tool::say("no window"), 2;
    HWND front = GetForegroundWindow();
    char frontCaption[256] = "";
    GetWindowTextA(front, frontCaption, sizeof frontCaption);
    const UINT marker = RegisterClipboardFormatA("SnapkinData");
    const std::string dotted = caption + ".";

    struct Call {
        const char* what;
        int perTick;
        std::function<void()> run;
    };
    char buf[1024];
    const Call calls[] = {
        {"SetTimer+KillTimer (Timer1 off and on)", 1,
         [&] {
             KillTimer(own, 1);
             SetTimer(own, 1, 1000, nullptr);
         }},
        {"GetWindowTextA, own window", 1, [&] { GetWindowTextA(own, buf, 256); }},
        {"SetWindowTextA, own window", 2, [&] { SetWindowTextA(own, dotted.c_str()); }},
        {"FindWindowA by caption", 1, [&] { FindWindowA(nullptr, caption.c_str()); }},
        {"GetForegroundWindow", 1, [&] { GetForegroundWindow(); }},
        {"IsIconic, foreground", 1, [&] { IsIconic(front); }},
        {"GetWindow GW_CHILD", 2, [&] { GetWindow(front, GW_CHILD); }},
        {"GetWindowTextLengthA, foreground", 2, [&] { GetWindowTextLengthA(front); }},
        {"GetWindowTextA, foreground", 2, [&] { GetWindowTextA(front, buf, sizeof buf); }},
        {"IsClipboardFormatAvailable", 1, [&] { IsClipboardFormatAvailable(marker); }},
        {"GetClipboardSequenceNumber", 0, [&] { GetClipboardSequenceNumber(); }},
    };
    std::printf("foreground: \"%s\"; %d calls each; us per call, and per quiet tick\n",
                frontCaption, repeats);
    double perTick = 0;
    for (const Call& c : calls) {
        c.run(); // the first call may set things up
        const double start = snapkin::win32::nowMicros();
        for (int i = 0; i < repeats; ++i)
            c.run();
        const double each = (snapkin::win32::nowMicros() - start) / repeats;
        perTick += each * c.perTick;
        std::printf("  %-40s %8.1f us  x%d  %8.1f us\n", c.what, each, c.perTick, each * c.perTick);
    }
    SetWindowTextA(own, caption.c_str());
    std::printf("  %-40s %29.1f us\n", "total per quiet tick", perTick);
    std::fflush(stdout);
    DestroyWindow(own);
    return 0;
}
