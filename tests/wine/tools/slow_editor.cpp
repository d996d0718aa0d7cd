// A window with one multi-line edit box that takes its time over every key, as a big rich
// editor on a busy machine does, for the Wine tests.
//   slow_editor CAPTION DELAY_MS TEXT CARET [SELECTED] [notepad-no-menu|password]
// TEXT is written as tool::escaped writes it (\r, \n and \\), so its line breaks pass as one
// argument. The caret stands at CARET with the SELECTED characters after it selected, and the
// box has the focus. Each key down and typed character first repaints the whole window at once,
// then waits DELAY_MS, then goes to the box. Ctrl+A selects all; Ctrl+Z is the box's own undo.
// With "notepad-no-menu" the box has a class name of its own, so nobody outside reads it as an
// edit box, and the window has no menu (the test gives it a caption with "Notepad" in it). With
// "password" the box is a single-line password field. Prints "ready"; ends when closed.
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

// The subclass data is the delay in milliseconds.
LRESULT CALLBACK lateKeysProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                              DWORD_PTR delay) {
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_CHAR) {
        RedrawWindow(GetParent(hwnd), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sleep(static_cast<DWORD>(delay));
    }
    if (tool::selectedAllByKey(hwnd, msg, wp)) return 0;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

bool isNumber(const char* s) {
    return *s && std::strspn(s, "0123456789") == std::strlen(s);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: slow_editor CAPTION DELAY_MS TEXT CARET [SELECTED] "
                             "[notepad-no-menu|password]\n");
        return 2;
    }
    const DWORD delay = static_cast<DWORD>(std::atoi(argv[2]));
    const std::string text = tool::unescaped(argv[3]);
    const int caret = std::atoi(argv[4]);
    int next = 5;
    const int selected = argc > next && isNumber(argv[next]) ? std::atoi(argv[next++]) : 0;
    const std::string option = argc > next ? argv[next] : "";

    const char* boxClass = "Edit";
    DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    if (option == "notepad-no-menu" && !tool::registerEditCopy(boxClass = "SnapkinTestNotepadText"))
        return 1;
    if (option == "password") style = WS_CHILD | WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL;

    HWND frame =
        tool::plainWindow("SnapkinTestSlowEditor", tool::focusFrameProc, argv[1], 480, 260);
    HWND box = tool::focusChild =
        CreateWindowExA(WS_EX_CLIENTEDGE, boxClass, text.c_str(), style, 10, 10, 440, 190, frame,
                        nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!frame || !box) return 1;
    SetWindowSubclass(box, lateKeysProc, 1, delay);
    SetFocus(box);
    SendMessageA(box, EM_SETSEL, static_cast<WPARAM>(caret), static_cast<LPARAM>(caret + selected));
    tool::say("ready");
    return snapkin::win32::MessagePump().run();
}
