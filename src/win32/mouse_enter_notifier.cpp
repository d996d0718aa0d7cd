#include "win32/mouse_enter_notifier.h"

namespace snapkin::win32 {

HWND MouseEnterNotifier::namedControlAt(POINT screen) const {
    // Descends by geometry rather than by hit-testing, so labels that let the mouse through
    // (static text) are found too; hidden windows are skipped.
    HWND named = nullptr;
    HWND at = form_;
    for (;;) {
        POINT client = screen;
        ScreenToClient(at, &client);
        HWND child = ChildWindowFromPointEx(at, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == at) break;
        at = child;
        if (names_.count(at)) named = at;
    }
    return named;
}

void MouseEnterNotifier::preview(const MSG& msg) {
    if (!form_ || !IsWindow(form_)) return;
    if (msg.message != WM_MOUSEMOVE && msg.message != WM_MOUSELEAVE) return;
    if (msg.hwnd != form_ && !IsChild(form_, msg.hwnd)) return;

    POINT pointer;
    GetCursorPos(&pointer);
    HWND under = WindowFromPoint(pointer);
    const bool inForm = under == form_ || IsChild(form_, under);
    HWND control = inForm ? namedControlAt(pointer) : nullptr;

    if (msg.message == WM_MOUSEMOVE) {
        // Ask for a leave message, so the entry ends when the pointer leaves the form.
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, msg.hwnd, 0};
        TrackMouseEvent(&track);
    }
    if (control == entered_) return;
    entered_ = control;
    if (control) onEnter_(names_[control]);
}

} // namespace snapkin::win32
