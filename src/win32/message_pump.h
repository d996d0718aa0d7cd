#pragma once
#include <windows.h>

#include <functional>

#include "platform/event_loop.h"

namespace snapkin::win32 {

// The one message loop of the program's thread, and its nested forms: the main loop, a
// single pass for "let the event loop run once", and a loop for a modal window.
class MessagePump : public EventLoop {
public:
    // Sees every message before it is dispatched, as a form with key preview sees its keys.
    std::function<void(const MSG&)> preview;

    // Dispatches what is pending now and returns. The pass is bounded, so a handler that
    // keeps posting messages cannot hold it forever.
    void yieldOnce() override;
    // The bounded pass alone, without waiting when nothing was pending. False once WM_QUIT
    // arrived; it is posted again for the outer loop to see.
    bool dispatchPending();
    // Dispatches messages as they come for `milliseconds`. False once WM_QUIT arrived.
    bool runFor(DWORD milliseconds);
    // Runs until WM_QUIT.
    int run();
    // Runs until `window` is destroyed, with `owner` disabled meanwhile. `keyDown` sees the
    // window's key presses first; returning true swallows the key. With `dialogKeys` the
    // system's dialog keys work in the window as in a dialog box: Tab and Shift+Tab through
    // the tab stops, Enter and Escape sent as the commands IDOK and IDCANCEL.
    void runModal(HWND window, HWND owner, const std::function<bool(WPARAM)>& keyDown,
                  bool dialogKeys = false);

private:
    void dispatch(MSG& msg);
    int handledLastPass_ = 0;
};

} // namespace snapkin::win32
