// Looks at and pokes the program's top-level windows for the Wine tests.
//   window_tool find CAPTION          every top-level window with exactly this caption:
//                                     "count N", then "window HWND visible V minimized M"
//   window_tool rect CAPTION          "rect LEFT TOP RIGHT BOTTOM" of the first such window
//   window_tool post CAPTION MSG WPARAM LPARAM
//                                     posts a message to the first such window
//   window_tool send CAPTION MSG WPARAM LPARAM
//                                     sends it and prints "result N", the window's answer
//   window_tool resources CAPTION     "gdi G user U handles H" of the process owning the first
//                                     such window (GetGuiResources, GetProcessHandleCount;
//                                     -1 where the system does not say)
//   window_tool alternate CAPTION_A CAPTION_B COUNT MS
//                                     shows two plain windows and brings them to the front in
//                                     turn, B first, COUNT times, MS ms apart, printing
//                                     "front N" each time; then keeps them for MS ms more
//   window_tool class CLASS           "count N": visible top-level windows of that class
//                                     ("#32768" is an open popup menu)
// Exit code 0 when the window was there (find: always 0), 1 when not (then it prints "no
// window captioned ..."), 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win32/message_pump.h"

namespace {

struct Search {
    std::string caption;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<Search*>(lp);
    char buf[256];
    const int n = GetWindowTextA(hwnd, buf, sizeof buf);
    if (n >= 0 && search->caption == std::string(buf, static_cast<std::size_t>(n)))
        search->found.push_back(hwnd);
    return TRUE;
}

struct ClassCount {
    const char* name;
    int count;
    HWND first;
};

BOOL CALLBACK countClass(HWND hwnd, LPARAM lp) {
    auto* c = reinterpret_cast<ClassCount*>(lp);
    char cls[64];
    if (IsWindowVisible(hwnd) && GetClassNameA(hwnd, cls, sizeof cls) &&
        std::strcmp(cls, c->name) == 0) {
        if (!c->count) c->first = hwnd;
        ++c->count;
    }
    return TRUE;
}

std::vector<HWND> windowsCaptioned(const char* caption) {
    Search search{caption, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string verb = argv[1];
    snapkin::win32::MessagePump pump;
    if (verb == "class") {
        ClassCount c{argv[2], 0, nullptr};
        EnumWindows(countClass, reinterpret_cast<LPARAM>(&c));
        std::printf("count %d\n", c.count);
        return 0;
    }
    if (verb == "alternate" && argc == 6) {
        HWND pair[2];
        for (int i = 0; i < 2; ++i)
            pair[i] = CreateWindowExA(0, "STATIC", argv[2 + i], WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      40, 300 + 300 * i, 200, 100, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        if (!pair[0] || !pair[1]) return 1;
        const int count = std::atoi(argv[4]);
        const DWORD pause = static_cast<DWORD>(std::atoi(argv[5]));
        for (int n = 1; n <= count + 1; ++n) {
            if (n <= count) {
                SetForegroundWindow(pair[n % 2]);
                std::printf("front %d\n", n);
                std::fflush(stdout);
            }
            pump.runFor(pause);
        }
        return 0;
    }
    if (verb == "show" && argc == 4) {
        // A plain top-level window with this caption, kept for so many milliseconds.
        HWND w = CreateWindowExA(0, "STATIC", argv[2], WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!w) return 1;
        std::printf("shown\n");
        std::fflush(stdout);
        pump.runFor(static_cast<DWORD>(std::atoi(argv[3])));
        return 0;
    }
    const std::vector<HWND> windows = windowsCaptioned(argv[2]);
    if (verb == "find") {
        std::printf("count %u\n", static_cast<unsigned>(windows.size()));
        for (HWND w : windows)
            std::printf("window %llx visible %d minimized %d\n",
                        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(w)),
                        IsWindowVisible(w) ? 1 : 0, IsIconic(w) ? 1 : 0);
        return 0;
    }
    if (windows.empty()) {
        std::printf("no window captioned \"%s\"\n", argv[2]);
        std::fflush(stdout);
        return 1;
    }
    if (verb == "rect") {
        RECT r;
        GetWindowRect(windows[0], &r);
        std::printf("rect %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    if (verb == "resources") {
        DWORD pid = 0;
        GetWindowThreadProcessId(windows[0], &pid);
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
        if (!process) return 1;
        DWORD handles = 0;
        const long handleCount = GetProcessHandleCount(process, &handles) ? long(handles) : -1;
        std::printf("gdi %lu user %lu handles %ld\n", GetGuiResources(process, GR_GDIOBJECTS),
                    GetGuiResources(process, GR_USEROBJECTS), handleCount);
        CloseHandle(process);
        return 0;
    }
    if (verb == "redraw") {
        RedrawWindow(windows[0], nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return 0;
    }
    if (verb == "post" && argc == 6) {
        const UINT msg = static_cast<UINT>(std::strtoul(argv[3], nullptr, 0));
        const WPARAM wp = static_cast<WPARAM>(std::strtoull(argv[4], nullptr, 0));
        const LPARAM lp = static_cast<LPARAM>(std::strtoll(argv[5], nullptr, 0));
        return PostMessageA(windows[0], msg, wp, lp) ? 0 : 1;
    }
    if (verb == "send" && argc == 6) {
        const UINT msg = static_cast<UINT>(std::strtoul(argv[3], nullptr, 0));
        const WPARAM wp = static_cast<WPARAM>(std::strtoull(argv[4], nullptr, 0));
        const LPARAM lp = static_cast<LPARAM>(std::strtoll(argv[5], nullptr, 0));
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(windows[0], msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &result))
            return 1;
        std::printf("result %llu\n", static_cast<unsigned long long>(result));
        return 0;
    }
    return 2;
}
