// Prints what the running Snapkin main window's snapshot list and preview show, read from its
// window tree: Label1's text, whether Picture1 and Image1 are shown and where, where
// CopyButton stands, and each row's width and place. Positions are client pixels of the
// control's parent. Exit code 2 when no window is found.
//
//   client <left> <top>          the client area's screen position
//   label <text, CR and LF written as \r and \n>
//   picture1 <visible> <left> <top> <width> <height>
//   image1 <visible> <left> <top> <width> <height>
//   copybutton <visible> <left> <top> <width> <height>
//   row <n> <left> <top> <width> <height>
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_support.h"

namespace {

constexpr int kFirstRowId = 1000;
constexpr int kCopyButtonId = 1100;
constexpr int kLabel1Id = 1300;
constexpr int kPicture1Id = 1301;
constexpr int kImage1Id = 1302;

HWND found[2000] = {};

BOOL CALLBACK collect(HWND child, LPARAM) {
    const int id = GetDlgCtrlID(child);
    if (id > 0 && id < 2000 && !found[id]) found[id] = child;
    return TRUE;
}

void printPlace(const char* name, HWND w) {
    if (!w) {
        std::printf("%s none\n", name);
        return;
    }
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    std::printf("%s %d %ld %ld %ld %ld\n", name, IsWindowVisible(w) ? 1 : 0, r.left, r.top,
                r.right - r.left, r.bottom - r.top);
}

} // namespace

int main() {
    HWND main = tool::snapkinMainWindow();
    if (!main) {
        std::printf("no window\n");
        return 2;
    }
    EnumChildWindows(main, collect, 0);
    POINT origin = {0, 0};
    ClientToScreen(main, &origin);
    std::printf("client %ld %ld\n", origin.x, origin.y);
    char text[4096] = {};
    if (found[kLabel1Id]) GetWindowTextA(found[kLabel1Id], text, sizeof text);
    std::printf("label %s\n", tool::escaped(text).c_str());
    printPlace("picture1", found[kPicture1Id]);
    printPlace("image1", found[kImage1Id]);
    printPlace("copybutton", found[kCopyButtonId]);
    for (int n = 0; n < 30; ++n) {
        HWND row = found[kFirstRowId + n];
        if (!row) continue;
        char name[16];
        std::snprintf(name, sizeof name, "row %d", n);
        printPlace(name, row);
    }
    return 0;
}
