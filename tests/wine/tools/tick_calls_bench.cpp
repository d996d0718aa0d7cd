// Where a quiet main tick's time goes under Wine: times, one kind at a time, each system call
// that such a tick makes through the Win32 layer, with the foreground window as it is (the
// benchmark puts notepad there) and a hidden window of its own captioned as the program's.
//   tick_calls_bench [REPEATS]
// Prints the mean microseconds per call and per tick (calls a tick makes times their cost), for
// the tick as it was and as it is now.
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

    // How often a quiet tick makes each call: the tick as it asked everything every second
    // (before), and the tick now, which under Wine asks only the foreground window's reads
    // (Wine sends no foreground or name-change events; the search and the clipboard test wait
    // for their signals). Notepad's edit box has no child: the caption of "no window" is not
    // asked any more.
    struct Call {
        const char* what;
        int before;
        int now;
        std::function<void()> run;
    };
    char buf[1024];
    const Call calls[] = {
        {"SetTimer+KillTimer (Timer1 off and on)", 1, 0,
         [&] {
             KillTimer(own, 1);
             SetTimer(own, 1, 1000, nullptr);
         }},
        {"GetWindowTextA, own window", 1, 0, [&] { GetWindowTextA(own, buf, 256); }},
        {"SetWindowTextA, own window", 2, 0, [&] { SetWindowTextA(own, dotted.c_str()); }},
        {"FindWindowA by caption", 1, 0, [&] { FindWindowA(nullptr, caption.c_str()); }},
        {"GetForegroundWindow", 1, 1, [&] { GetForegroundWindow(); }},
        {"IsIconic, foreground", 1, 1, [&] { IsIconic(front); }},
        {"GetWindow GW_CHILD", 2, 2, [&] { GetWindow(front, GW_CHILD); }},
        {"GetWindowTextLengthA, foreground", 1, 1, [&] { GetWindowTextLengthA(front); }},
        {"GetWindowTextLengthA, no window", 1, 0, [&] { GetWindowTextLengthA(nullptr); }},
        {"GetWindowTextA, foreground", 1, 1, [&] { GetWindowTextA(front, buf, sizeof buf); }},
        {"IsClipboardFormatAvailable", 1, 0, [&] { IsClipboardFormatAvailable(marker); }},
    };
    std::printf("foreground: \"%s\"; %d calls each; us per call, and per quiet tick before and "
                "now\n",
                frontCaption, repeats);
    double before = 0, now = 0;
    int callsBefore = 0, callsNow = 0;
    for (const Call& c : calls) {
        c.run(); // the first call may set things up
        const double start = snapkin::win32::nowMicros();
        for (int i = 0; i < repeats; ++i)
            c.run();
        const double each = (snapkin::win32::nowMicros() - start) / repeats;
        before += each * c.before;
        now += each * c.now;
        callsBefore += c.before;
        callsNow += c.now;
        std::printf("  %-40s %8.1f us  x%d %8.1f us  x%d %8.1f us\n", c.what, each, c.before,
                    each * c.before, c.now, each * c.now);
    }
    SetWindowTextA(own, caption.c_str());
    std::printf("  %-40s %11s x%d %8.1f us  x%d %8.1f us\n", "total per quiet tick", "",
                callsBefore, before, callsNow, now);
    std::fflush(stdout);
    DestroyWindow(own);
    return 0;
}
