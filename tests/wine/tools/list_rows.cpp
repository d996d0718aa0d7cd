// Prints the captions of the snapshot list's rows in the running Snapkin main window.
// Row n is the child window with control id 1000 + n. Output: "rows K", then one line
// "row N [caption]" per row found, bottom row first. Exit code 2 when no window is found.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_support.h"

namespace {

constexpr int kFirstRowId = 1000;
constexpr int kRowCount = 30;

struct Rows {
    bool found[kRowCount] = {};
    std::string caption[kRowCount];
};

BOOL CALLBACK collectRow(HWND child, LPARAM param) {
    auto& rows = *reinterpret_cast<Rows*>(param);
    const int row = GetDlgCtrlID(child) - kFirstRowId;
    if (row < 0 || row >= kRowCount) return TRUE;
    char text[512] = {};
    GetWindowTextA(child, text, sizeof text);
    rows.found[row] = true;
    rows.caption[row] = text;
    return TRUE;
}

} // namespace

int main() {
    HWND main = tool::snapkinMainWindow();
    if (!main) {
        std::printf("no window\n");
        return 2;
    }
    Rows rows;
    EnumChildWindows(main, collectRow, reinterpret_cast<LPARAM>(&rows));
    int count = 0;
    for (bool f : rows.found)
        count += f ? 1 : 0;
    std::printf("rows %d\n", count);
    for (int n = 0; n < kRowCount; ++n)
        if (rows.found[n]) std::printf("row %d [%s]\n", n, rows.caption[n].c_str());
    return 0;
}
