// Asks the watcher about the foreground window through the real Win32 window system and
// prints what it found, one "key=value" line each, for tests/wine/test_watcher.py.
//
//   watcher_probe foreground        the window the user has in front (the main window stays hidden)
//   watcher_probe own               the probe's own main window in front
//   watcher_probe nested CAPTION    a window in front whose first child has a child captioned
//   CAPTION watcher_probe nulllookup        what the system answers for the first child of no
//   window
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "program.h"
#include "settings/presets_file.h"
#include "watch/whats_it_now.h"
#include "win32/message_pump.h"
#include "win32/win32_platform.h"

using namespace snapkin;

namespace {

const char* kClassName = "SnapkinWatcherProbe";

std::string hex(HWND hwnd) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)));
    return buf;
}

// The caption straight from the system, for comparison with what the watcher read.
std::string rawCaption(HWND hwnd) {
    char buf[1024] = "";
    if (!hwnd) return "";
    int n = GetWindowTextA(hwnd, buf, sizeof buf);
    return std::string(buf, n > 0 ? n : 0);
}

HWND makeWindow(const char* caption, HWND parent) {
    DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    return CreateWindowExA(0, kClassName, caption, style, 40, 40, parent ? 200 : 400,
                           parent ? 100 : 300, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Shows the window and waits, at most five seconds, until it is the foreground window.
bool bringToFront(HWND hwnd) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    for (int i = 0; i < 100; ++i) {
        SetForegroundWindow(hwnd);
        win32::MessagePump().dispatchPending();
        if (GetForegroundWindow() == hwnd) return true;
        Sleep(50);
    }
    return false;
}

// The watcher's view of the foreground window, with the default presets of a first run in
// the current folder's Data folder.
int report(HWND mainWindow) {
    win32::Win32Platform system;
    Program program;
    program.platform.files = &system.files;
    program.platform.clock = &system.clock;
    program.platform.sound = &system.sound;
    program.platform.windows = &system.windows;
    char cwd[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, cwd);
    program.folders = makeFolders(std::string(cwd, n));
    CreateDirectoryA(program.folders.dataFolder.c_str(), nullptr);
    loadPresets(program);
    system.windows.setMainWindow(reinterpret_cast<WindowId>(mainWindow));

    HWND fg = GetForegroundWindow();
    HWND second = GetWindow(GetWindow(fg, GW_CHILD), GW_CHILD);
    std::printf("main=%s\nforeground=%s\nsecond_lookup=%s\n", hex(mainWindow).c_str(),
                hex(fg).c_str(), hex(second).c_str());
    std::printf("text0=%s\ntext1=%s\n", rawCaption(fg).c_str(), rawCaption(second).c_str());
    std::int16_t state = whatsItNow(program);
    const WatchState& w = program.watch;
    std::printf("caption0=%s\ncaption1=%s\nstate=%d\nmatched=%d\n", w.windowCaptions[0].c_str(),
                w.windowCaptions[1].c_str(), state, w.matchedEntry);
    if (w.matchedEntry >= 1 &&
        static_cast<std::size_t>(w.matchedEntry) <= program.presetList.size())
        std::printf("preset=[%s]\n", program.presetList[w.matchedEntry - 1].name.c_str());
    std::fflush(stdout);
    return 0;
}

int nullLookup() {
    SetLastError(0);
    HWND child = GetWindow(nullptr, GW_CHILD);
    DWORD error = GetLastError();
    std::printf("null_child=%s\nnull_child_error=%lu\ntop_window=%s\ndesktop_child=%s\n",
                hex(child).c_str(), static_cast<unsigned long>(error),
                hex(GetTopWindow(nullptr)).c_str(),
                hex(GetWindow(GetDesktopWindow(), GW_CHILD)).c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);

    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "nulllookup") return nullLookup();

    HWND mainWindow = makeWindow(" Snapkin !", nullptr);
    if (mode == "foreground") return report(mainWindow);
    if (mode == "own") {
        if (!bringToFront(mainWindow)) std::printf("warning=main window not in front\n");
        return report(mainWindow);
    }
    if (mode == "nested" && argc > 2) {
        HWND outer = makeWindow("Probe Outer", nullptr);
        HWND middle = makeWindow("", outer);
        makeWindow(argv[2], middle);
        if (!bringToFront(outer)) std::printf("warning=outer window not in front\n");
        return report(mainWindow);
    }
    std::fprintf(stderr, "usage: watcher_probe foreground|own|nested CAPTION|nulllookup\n");
    return 2;
}
