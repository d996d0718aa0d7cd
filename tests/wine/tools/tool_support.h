#pragma once
// Small helpers the Win32 test programs share: Wine's notepad, the clipboard, printing.
#include <windows.h>

#include <cstdio>
#include <string>

namespace tool {

// The edit box of the first notepad window, or null.
inline HWND notepadEdit() {
    HWND notepad = FindWindowA("Notepad", nullptr);
    return notepad ? FindWindowExA(notepad, nullptr, "Edit", nullptr) : nullptr;
}

// Sent messages are answered before queued input, so this sees the text as the keys processed
// so far have left it.
inline std::string windowText(HWND hwnd) {
    if (!hwnd) return "";
    const LRESULT n = SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    const LRESULT got = SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(n + 1),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

inline std::string clipboardText(HWND owner) {
    std::string text;
    for (int i = 0; i < 100 && !OpenClipboard(owner); ++i)
        Sleep(10);
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

inline bool setClipboardText(HWND owner, const std::string& text) {
    for (int i = 0; i < 100 && !OpenClipboard(owner); ++i)
        Sleep(10);
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool ok = false;
    if (h) {
        if (char* p = static_cast<char*>(GlobalLock(h))) {
            memcpy(p, text.c_str(), text.size() + 1);
            GlobalUnlock(h);
            ok = SetClipboardData(CF_TEXT, h) != nullptr;
        }
        if (!ok) GlobalFree(h);
    }
    CloseClipboard();
    return ok;
}

// Line breaks written as \r and \n so that one value stays on one line of output.
inline std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// Undoes escaped(): a text with line breaks passes as one command-line argument.
inline std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

// The running program's main window, or null.
inline HWND snapkinMainWindow() {
    return FindWindowA(nullptr, " Snapkin !");
}

// A visible top-level window of a class of its own, handled by `proc`, at the screen's top left.
inline HWND plainWindow(const char* className, WNDPROC proc, const char* caption, int width,
                        int height, int colour = COLOR_WINDOW) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(colour);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width,
                           height, nullptr, nullptr, wc.hInstance, nullptr);
}

// The child a window made with plainWindow(..., focusFrameProc, ...) hands its focus to.
inline HWND focusChild = nullptr;

// The default handling of a tool's main window: closing it ends the program.
inline LRESULT endingWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) return PostQuitMessage(0), 0;
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// A frame that passes the keyboard focus on to focusChild and ends the program when closed.
inline LRESULT CALLBACK focusFrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETFOCUS && focusChild) return SetFocus(focusChild), 0;
    return endingWindowProc(hwnd, msg, wp, lp);
}

// Wine's edit field has no Ctrl+A; an editor with a text box of its own selects all with it.
// True when `msg` was that key and the whole text is selected now.
inline bool selectedAllByKey(HWND edit, UINT msg, WPARAM wp) {
    constexpr WPARAM kCtrlA = 1;
    if (msg != WM_CHAR || wp != kCtrlA) return false;
    SendMessageA(edit, EM_SETSEL, 0, -1);
    return true;
}

// Registers a copy of the system's edit box under a class name of its own, as an editor that
// draws its own text box has: nobody outside takes it for an edit box by its class.
inline bool registerEditCopy(const char* className) {
    WNDCLASSA edit{};
    if (!GetClassInfoA(nullptr, "Edit", &edit)) return false;
    edit.hInstance = GetModuleHandleA(nullptr);
    edit.lpszClassName = className;
    return RegisterClassA(&edit) != 0;
}

// Milliseconds of the performance counter, for timing stretches of a few microseconds on.
inline double nowMs() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace tool
