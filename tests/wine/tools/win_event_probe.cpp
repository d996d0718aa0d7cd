// Prints which change signals the system delivers to a program that listens as Snapkin does:
// window events from an out-of-context event hook over all events, and clipboard updates to
// a clipboard listener (or the clipboard's sequence number where there is no listener).
//   win_event_probe MS
// Runs for MS milliseconds and prints one line a signal:
//   "event MS NAME hwnd H object O child C toplevel T caption 'TEXT'"
//   "clipboard MS update" / "clipboard MS sequence N"
// It prints "ready" once it listens.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tool_support.h"

namespace {

constexpr UINT kClipboardUpdate = 0x031D; // WM_CLIPBOARDUPDATE
DWORD started = 0;

const char* eventName(DWORD event) {
    switch (event) {
    case EVENT_SYSTEM_FOREGROUND:
        return "foreground";
    case EVENT_SYSTEM_MENUSTART:
        return "menustart";
    case EVENT_SYSTEM_MENUEND:
        return "menuend";
    case EVENT_SYSTEM_MENUPOPUPSTART:
        return "menupopupstart";
    case EVENT_SYSTEM_MENUPOPUPEND:
        return "menupopupend";
    case EVENT_SYSTEM_CAPTURESTART:
        return "capturestart";
    case EVENT_SYSTEM_CAPTUREEND:
        return "captureend";
    case EVENT_SYSTEM_DIALOGSTART:
        return "dialogstart";
    case EVENT_SYSTEM_DIALOGEND:
        return "dialogend";
    case EVENT_SYSTEM_MINIMIZESTART:
        return "minimizestart";
    case EVENT_SYSTEM_MINIMIZEEND:
        return "minimizeend";
    case EVENT_SYSTEM_MOVESIZESTART:
        return "movesizestart";
    case EVENT_SYSTEM_MOVESIZEEND:
        return "movesizeend";
    case EVENT_OBJECT_CREATE:
        return "create";
    case EVENT_OBJECT_DESTROY:
        return "destroy";
    case EVENT_OBJECT_SHOW:
        return "show";
    case EVENT_OBJECT_HIDE:
        return "hide";
    case EVENT_OBJECT_REORDER:
        return "reorder";
    case EVENT_OBJECT_FOCUS:
        return "focus";
    case EVENT_OBJECT_SELECTION:
        return "selection";
    case EVENT_OBJECT_STATECHANGE:
        return "statechange";
    case EVENT_OBJECT_LOCATIONCHANGE:
        return "locationchange";
    case EVENT_OBJECT_NAMECHANGE:
        return "namechange";
    case EVENT_OBJECT_VALUECHANGE:
        return "valuechange";
    case EVENT_OBJECT_PARENTCHANGE:
        return "parentchange";
    default:
        return nullptr;
    }
}

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                      DWORD) {
    char name[32];
    const char* known = eventName(event);
    if (!known) {
        std::snprintf(name, sizeof name, "0x%lx", static_cast<unsigned long>(event));
        known = name;
    }
    char caption[128] = "";
    if (hwnd && object == OBJID_WINDOW) GetWindowTextA(hwnd, caption, sizeof caption);
    const bool topLevel = hwnd && GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow();
    std::printf("event %lu %s hwnd %llx object %ld child %ld toplevel %d caption '%s'\n",
                GetTickCount() - started, known,
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)), object, child,
                topLevel ? 1 : 0, caption);
    std::fflush(stdout);
}

LRESULT CALLBACK listenerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INPUT) {
        static int n = 0;
        if (++n % 10 == 1) std::printf("rawinput %lu count %d\n", GetTickCount() - started, n);
        std::fflush(stdout);
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    if (msg == kClipboardUpdate) {
        std::printf("clipboard %lu update\n", GetTickCount() - started);
        std::fflush(stdout);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace

int main(int argc, char** argv) {
    const DWORD runFor = argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 10000;
    started = GetTickCount();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = listenerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WinEventProbe";
    RegisterClassA(&wc);
    HWND listener = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    wc.hInstance, nullptr);
    using Listen = BOOL(WINAPI*)(HWND);
    auto listen = reinterpret_cast<Listen>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "AddClipboardFormatListener")));
    const bool listening = listen && listener && listen(listener);
    RAWINPUTDEVICE devices[2] = {{1, 6, RIDEV_INPUTSINK, listener},
                                 {1, 2, RIDEV_INPUTSINK, listener}};
    std::printf("raw input registered %d\n",
                RegisterRawInputDevices(devices, 2, sizeof devices[0]) ? 1 : 0);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, onEvent, 0, 0,
                                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    std::printf("listening: events %d clipboard %s\n", hook ? 1 : 0,
                listening ? "listener" : "sequence");
    tool::say("ready");
    DWORD sequence = GetClipboardSequenceNumber();
    HWND front = nullptr;
    std::string frontCaption;
    while (GetTickCount() - started < runFor) {
        HWND now = GetForegroundWindow();
        char text[128] = "";
        GetWindowTextA(now, text, sizeof text);
        if (now != front || frontCaption != text) {
            front = now;
            frontCaption = text;
            std::printf("polled %lu foreground %llx '%s'\n", GetTickCount() - started,
                        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(now)), text);
            std::fflush(stdout);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        if (!listening && GetClipboardSequenceNumber() != sequence) {
            sequence = GetClipboardSequenceNumber();
            std::printf("clipboard %lu sequence %lu\n", GetTickCount() - started, sequence);
            std::fflush(stdout);
        }
    }
    if (hook) UnhookWinEvent(hook);
    return 0;
}
