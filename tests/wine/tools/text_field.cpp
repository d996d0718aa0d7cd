// A window with one single-line edit field, as a web form has, for the Wine tests.
//   text_field CAPTION TEXT CARET [no-copy|own-class]
// The field holds TEXT with the caret at CARET and has the focus. With "no-copy" the field
// ignores copying, as some protected fields do. With "own-class" it is an edit field under a
// class name of its own, as an editor that draws its own text box has: nobody outside asks it
// for its selection, only the system's caret shows where it types; Ctrl+A selects all. Prints
// "ready"; ends when closed.
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tool_support.h"
#include "win32/message_pump.h"

namespace {

LRESULT CALLBACK noCopyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (msg == WM_COPY) return 0;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK selectAllProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (tool::selectedAllByKey(hwnd, msg, wp)) return 0;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: text_field CAPTION TEXT CARET [no-copy]\n");
        return 2;
    }
    const std::string option = argc > 4 ? argv[4] : "";
    const char* fieldClass = "Edit";
    if (option == "own-class" && !tool::registerEditCopy(fieldClass = "SnapkinTestOwnField"))
        return 1;
    HWND frame = tool::plainWindow("SnapkinTestField", tool::focusFrameProc, argv[1], 420, 120,
                                   COLOR_BTNFACE);
    HWND field = tool::focusChild = CreateWindowExA(
        WS_EX_CLIENTEDGE, fieldClass, argv[2], WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 20, 380,
        24, frame, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!frame || !field) return 1;
    if (option == "own-class") SetWindowSubclass(field, selectAllProc, 1, 0);
    if (option == "no-copy") SetWindowSubclass(field, noCopyProc, 1, 0);
    const int caret = std::atoi(argv[3]);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, static_cast<WPARAM>(caret), static_cast<LPARAM>(caret));
    tool::say("ready");
    return snapkin::win32::MessagePump().run();
}
