#include "win32/win32_desktop_changes.h"

#include "win32/window_class.h"

namespace snapkin::win32 {

namespace {

constexpr UINT kClipboardUpdate = 0x031D; // WM_CLIPBOARDUPDATE
const char kListenerClass[] = "SnapkinChangeSignals";

// The clipboard listener calls came with Windows Vista; before it nothing is signalled.
using ListenerCall = BOOL(WINAPI*)(HWND);
ListenerCall listenerCall(const char* name) {
    return reinterpret_cast<ListenerCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

bool isTopLevel(HWND hwnd) {
    return GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow();
}

} // namespace

Win32DesktopChanges* Win32DesktopChanges::active_ = nullptr;

Win32DesktopChanges::~Win32DesktopChanges() {
    stop();
}

void Win32DesktopChanges::start() {
    if (active_) return;
    active_ = this;
    for (const window_event::Range& range : kHookedWindowEvents)
        if (HWINEVENTHOOK hook = SetWinEventHook(range.first, range.last, nullptr, windowEvent, 0,
                                                 0, WINEVENT_OUTOFCONTEXT))
            hooks_.push_back(hook);

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    registerClass(instance, kListenerClass, listenerProc);
    listener_ = CreateWindowExA(0, kListenerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, this);
    const ListenerCall listen = listenerCall("AddClipboardFormatListener");
    listening_ = listener_ && listen && listen(listener_);
    if (listening_) signals_.clipboardListening();
}

void Win32DesktopChanges::stop() {
    for (HWINEVENTHOOK hook : hooks_)
        UnhookWinEvent(hook);
    hooks_.clear();
    if (listening_) {
        if (const ListenerCall remove = listenerCall("RemoveClipboardFormatListener"))
            remove(listener_);
        listening_ = false;
    }
    if (listener_) DestroyWindow(listener_);
    listener_ = nullptr;
    if (active_ == this) active_ = nullptr;
}

DesktopChangeSet Win32DesktopChanges::takeChanges() {
    if (timing) {
        static const struct {
            DesktopChange kind;
            const char* stage;
        } kinds[] = {{DesktopChange::Clipboard, "signals_clipboard"},
                     {DesktopChange::ForegroundWindow, "signals_foreground_window"},
                     {DesktopChange::TopLevelWindows, "signals_top_level_windows"}};
        for (const auto& k : kinds)
            if (signals_.signalled().has(k.kind)) timing->mark(k.stage);
    }
    return signals_.take();
}

void CALLBACK Win32DesktopChanges::windowEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object,
                                               LONG, DWORD, DWORD) {
    if (!active_) return;
    const bool topLevel = hwnd && object == OBJID_WINDOW && isTopLevel(hwnd);
    active_->signals_.windowEvent(event, object, topLevel);
}

LRESULT CALLBACK Win32DesktopChanges::listenerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = windowObject<Win32DesktopChanges>(hwnd, msg, lp);
    if (self && msg == kClipboardUpdate) {
        self->signals_.clipboardUpdated();
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace snapkin::win32
