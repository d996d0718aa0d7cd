// Reads a top-level window's controls as another program sees them, for the Wine tests.
//   window_texts CAPTION   one line per descendant window, in window-tree order (or
//                          class:NAME for the first window of that class):
//                          "control ID CLASS LEFT TOP RIGHT BOTTOM CHECK TEXT"
//                          with the screen rectangle, CHECK the button state (-1 for other
//                          classes) and TEXT with \r, \n and \\ escaped; then
//                          "focus ID CLASS": the control that has the keyboard focus in the
//                          window's thread ("focus none" when no control has it).
// Exit code 0 when the window was there, 1 when not, 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_support.h"

namespace {

using tool::escaped;

BOOL CALLBACK printControl(HWND control, LPARAM) {
    char cls[64] = "";
    GetClassNameA(control, cls, sizeof cls);
    RECT r;
    GetWindowRect(control, &r);
    const bool button = lstrcmpiA(cls, "Button") == 0;
    const long check = button ? static_cast<long>(SendMessageA(control, BM_GETCHECK, 0, 0)) : -1;
    std::printf("control %d %s %ld %ld %ld %ld %ld %s\n", GetDlgCtrlID(control), cls, r.left, r.top,
                r.right, r.bottom, check, escaped(tool::windowText(control)).c_str());
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string name = argv[1];
    HWND window = name.rfind("class:", 0) == 0 ? FindWindowA(name.c_str() + 6, nullptr)
                                               : FindWindowA(nullptr, argv[1]);
    if (!window) return 1;
    EnumChildWindows(window, printControl, 0);
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    HWND focus =
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui) ? gui.hwndFocus : nullptr;
    if (focus && IsChild(window, focus)) {
        char cls[64] = "";
        GetClassNameA(focus, cls, sizeof cls);
        std::printf("focus %d %s\n", GetDlgCtrlID(focus), cls);
    } else {
        std::printf("focus none\n");
    }
    std::fflush(stdout);
    return 0;
}
