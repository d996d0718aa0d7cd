// Watches the clipboard as a clipboard history tool does: registered with
// AddClipboardFormatListener, it prints one line per WM_CLIPBOARDUPDATE, flushed at once:
//
//   update N ms=MS seq=SEQ flagged=WHY formats=ID:NAME|ID:NAME... [text=TEXT]
//
// N counts the updates from 1, MS is the performance counter in milliseconds (the clock
// Wine programs share), SEQ the clipboard's sequence number. WHY is "-", or the markers that
// ask histories to leave the copy alone, joined by ",": "exclude" (a format
// "ExcludeClipboardContentFromMonitorProcessing"), "ignore" ("Clipboard Viewer Ignore"),
// "no-history" ("CanIncludeInClipboardHistory" holding a 32-bit zero) and "no-cloud"
// ("CanUploadToCloudClipboard" holding a 32-bit zero). NAME is the registered name, empty for
// the standard formats; NAME and TEXT are UTF-8 with "%", "|", spaces and control characters
// written as %XX.
//
//   clipboard_listener [SECONDS] [text] [hold=MS] [grab=L:N:MS]
//
// Prints "listening" once registered and runs until killed, or for SECONDS; "text" adds each
// update's CF_UNICODETEXT; "hold=MS" keeps the clipboard open MS milliseconds longer on each
// update, as a slow history tool does. "grab=L:N:MS" opens the clipboard as each of the first
// N presses of Ctrl+L (a letter: V, C) goes to the application in front (seen by a low-level
// keyboard hook, so before the application sees it) and keeps it MS milliseconds, printing
// "grabbed K": a history tool reading late, right when the editor pastes or copies. Ends with
// "done N".
#undef WINVER
#undef _WIN32_WINNT
#define WINVER 0x0600
#define _WIN32_WINNT 0x0600 // AddClipboardFormatListener
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr UINT_PTR kStopTimer = 1;
constexpr UINT_PTR kLetGoTimer = 2;

bool gWithText = false;
DWORD gHoldMs = 0;
int gUpdates = 0;
HWND gWindow = nullptr;
DWORD gGrabKey = 0;
int gGrabsLeft = 0;
UINT gGrabMs = 0;
int gGrabs = 0;
bool gCtrlDown = false;

std::string utf8(const wchar_t* text, int length) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c <= ' ' || c == '%' || c == '|' || c == 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string formatName(UINT id) {
    wchar_t name[256];
    const int n = GetClipboardFormatNameW(id, name, 256);
    return n > 0 ? utf8(name, n) : std::string();
}

// A 32-bit zero: what "CanIncludeInClipboardHistory" and "CanUploadToCloudClipboard" hold
// when they say no.
bool holdsZero(UINT id) {
    HANDLE h = GetClipboardData(id);
    if (!h || GlobalSize(h) < sizeof(DWORD)) return false;
    const DWORD* p = static_cast<const DWORD*>(GlobalLock(h));
    if (!p) return false;
    const bool zero = *p == 0;
    GlobalUnlock(h);
    return zero;
}

std::string unicodeText() {
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    if (!h) return std::string();
    const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(h));
    if (!p) return std::string();
    const std::size_t cap = GlobalSize(h) / sizeof(wchar_t);
    std::size_t n = 0;
    while (n < cap && p[n])
        ++n;
    std::string text = utf8(p, static_cast<int>(n));
    GlobalUnlock(h);
    return text;
}

double nowMs() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void report(HWND hwnd) {
    const double ms = nowMs();
    const DWORD sequence = GetClipboardSequenceNumber();
    bool opened = false;
    for (int i = 0; i < 100 && !(opened = OpenClipboard(hwnd)); ++i)
        Sleep(10);
    std::string formats, why, text;
    if (opened) {
        const UINT exclude =
            RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
        const UINT ignore = RegisterClipboardFormatW(L"Clipboard Viewer Ignore");
        const UINT history = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
        const UINT cloud = RegisterClipboardFormatW(L"CanUploadToCloudClipboard");
        for (UINT id = EnumClipboardFormats(0); id; id = EnumClipboardFormats(id)) {
            if (!formats.empty()) formats += "|";
            formats += std::to_string(id) + ":" + escaped(formatName(id));
            const char* marker = id == exclude                    ? "exclude"
                                 : id == ignore                   ? "ignore"
                                 : id == history && holdsZero(id) ? "no-history"
                                 : id == cloud && holdsZero(id)   ? "no-cloud"
                                                                  : nullptr;
            if (marker) why += std::string(why.empty() ? "" : ",") + marker;
        }
        if (gWithText) text = " text=" + escaped(unicodeText());
        if (gHoldMs) Sleep(gHoldMs);
        CloseClipboard();
    } else {
        why = "unreadable";
    }
    std::printf("update %d ms=%.1f seq=%lu flagged=%s formats=%s%s\n", ++gUpdates, ms,
                static_cast<unsigned long>(sequence), why.empty() ? "-" : why.c_str(),
                formats.c_str(), text.c_str());
    std::fflush(stdout);
}

LRESULT CALLBACK pasteGrabber(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
        const bool down = wp == WM_KEYDOWN || wp == WM_SYSKEYDOWN;
        if (key->vkCode == VK_CONTROL || key->vkCode == VK_LCONTROL || key->vkCode == VK_RCONTROL)
            gCtrlDown = down;
        if (down && key->vkCode == gGrabKey && gCtrlDown && gGrabsLeft > 0 &&
            OpenClipboard(gWindow)) {
            --gGrabsLeft;
            SetTimer(gWindow, kLetGoTimer, gGrabMs, nullptr);
            std::printf("grabbed %d\n", ++gGrabs);
            std::fflush(stdout);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK listenerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLIPBOARDUPDATE:
        report(hwnd);
        return 0;
    case WM_TIMER:
        if (wp == kStopTimer) PostQuitMessage(0);
        if (wp == kLetGoTimer) {
            KillTimer(hwnd, kLetGoTimer);
            CloseClipboard();
        }
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

} // namespace

int main(int argc, char** argv) {
    int seconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "text") == 0)
            gWithText = true;
        else if (std::strncmp(argv[i], "hold=", 5) == 0)
            gHoldMs = static_cast<DWORD>(std::atoi(argv[i] + 5));
        else if (std::strncmp(argv[i], "grab=", 5) == 0) {
            gGrabKey = static_cast<unsigned char>(argv[i][5]);
            const char* count = std::strchr(argv[i], ':');
            const char* ms = count ? std::strchr(count + 1, ':') : nullptr;
            gGrabsLeft = count ? std::atoi(count + 1) : 0;
            gGrabMs = ms ? static_cast<UINT>(std::atoi(ms + 1)) : 500;
        } else
            seconds = std::atoi(argv[i]);
    }
    WNDCLASSW wc = {};
    wc.lpfnWndProc = listenerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SnapkinTestClipboardListener";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowW(wc.lpszClassName, L"Clipboard Listener", 0, 0, 0, 0, 0, nullptr,
                              nullptr, wc.hInstance, nullptr);
    if (!hwnd || !AddClipboardFormatListener(hwnd)) {
        std::printf("could not listen: error %lu\n", GetLastError());
        std::fflush(stdout);
        return 1;
    }
    gWindow = hwnd;
    if (gGrabsLeft > 0 &&
        !SetWindowsHookExW(WH_KEYBOARD_LL, pasteGrabber, GetModuleHandleW(nullptr), 0)) {
        std::printf("could not hook the keyboard: error %lu\n", GetLastError());
        std::fflush(stdout);
        return 1;
    }
    if (seconds > 0) SetTimer(hwnd, kStopTimer, static_cast<UINT>(seconds) * 1000, nullptr);
    std::printf("listening\n");
    std::fflush(stdout);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    RemoveClipboardFormatListener(hwnd);
    DestroyWindow(hwnd);
    std::printf("done %d\n", gUpdates);
    std::fflush(stdout);
    return 0;
}
