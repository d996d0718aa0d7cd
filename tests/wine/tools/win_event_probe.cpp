// Prints which change signals the system delivers to a program that listens as Snapkin does,
// beside what asking shows, for the idle benchmark:
//   win_event_probe MS
// For MS milliseconds it listens to every window event through an out-of-context event hook,
// to clipboard updates through a clipboard listener and to raw input reports of the keyboard
// and the mouse, and it asks for the foreground window and its caption every 20 ms. It prints
// "ready" once it listens, then one line a signal, with the milliseconds since it started:
//   "event MS NAME object O toplevel T caption 'TEXT'"   a window event
//   "clipboard MS"                                        a clipboard update
//   "rawinput MS keyboard|mouse"                          the first report of a burst
//   "asked MS foreground 'CAPTION'"                       what asking found changed
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tool_support.h"

namespace {

constexpr UINT kClipboardUpdate = 0x031D; // WM_CLIPBOARDUPDATE
DWORD started = 0;

DWORD now() {
    return GetTickCount() - started;
}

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

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG, DWORD, DWORD) {
    char number[16];
    const char* name = eventName(event);
    if (!name) {
        std::snprintf(number, sizeof number, "0x%lx", static_cast<unsigned long>(event));
        name = number;
    }
    char caption[128] = "";
    if (hwnd && object == OBJID_WINDOW) GetWindowTextA(hwnd, caption, sizeof caption);
    const bool topLevel = hwnd && GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow();
    std::printf("event %lu %s object %ld toplevel %d caption '%s'\n", now(), name, object,
                topLevel ? 1 : 0, caption);
    std::fflush(stdout);
}

// A report of each device once, then again only after 200 ms without one.
void rawInput(HRAWINPUT input) {
    static DWORD last[2] = {0, 0};
    RAWINPUTHEADER header;
    UINT size = sizeof header;
    if (GetRawInputData(input, RID_HEADER, &header, &size, sizeof header) != sizeof header) return;
    const int device = header.dwType == RIM_TYPEKEYBOARD ? 0 : 1;
    const DWORD at = now();
    if (last[device] == 0 || at - last[device] > 200)
        std::printf("rawinput %lu %s\n", at, device == 0 ? "keyboard" : "mouse");
    last[device] = at;
    std::fflush(stdout);
}

LRESULT CALLBACK listenerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INPUT) rawInput(reinterpret_cast<HRAWINPUT>(lp));
    if (msg == kClipboardUpdate) {
        std::printf("clipboard %lu\n", now());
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
    const bool clipboard = listen && listener && listen(listener);
    RAWINPUTDEVICE devices[2] = {{1, 6, RIDEV_INPUTSINK, listener},
                                 {1, 2, RIDEV_INPUTSINK, listener}};
    const bool raw = RegisterRawInputDevices(devices, 2, sizeof devices[0]);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, onEvent, 0, 0,
                                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    std::printf("listening: events %d clipboard %d rawinput %d\n", hook ? 1 : 0, clipboard ? 1 : 0,
                raw ? 1 : 0);
    tool::say("ready");
    HWND front = nullptr;
    std::string frontCaption;
    while (now() < runFor) {
        HWND nowFront = GetForegroundWindow();
        char text[128] = "";
        GetWindowTextA(nowFront, text, sizeof text);
        if (nowFront != front || frontCaption != text) {
            front = nowFront;
            frontCaption = text;
            std::printf("asked %lu foreground '%s'\n", now(), text);
            std::fflush(stdout);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    if (hook) UnhookWinEvent(hook);
    return 0;
}
