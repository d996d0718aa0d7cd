/*
 * Runs the thread's Windows messages in four ways: the main loop until WM_QUIT, one bounded pass
 * for yielding, a timed run, and a modal loop for a single window. Most messages go through
 * dispatch, which shows them to preview before translating and dispatching them. A WM_QUIT taken
 * by a nested loop is posted again, so that the outer run loop also ends. dispatchPending records
 * in handledLastPass_ how many messages it handled, and yieldOnce reads that count to decide
 * whether to wait.
 */
#include "win32/message_pump.h"

namespace snapkin::win32 {

namespace {
// Without this cap, a handler that posts a new message for each one it handles would keep
// dispatchPending looping forever.
constexpr int kMaxMessagesPerYield = 500;
constexpr DWORD kIdleWaitMs = 5;

bool isWithin(HWND window, HWND hwnd) {
    return hwnd == window || IsChild(window, hwnd);
}
} // namespace

// preview sees the raw WM_KEYDOWN before TranslateMessage queues any WM_CHAR from it.
void MessagePump::dispatch(MSG& msg) {
    if (preview) preview(msg);
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

bool MessagePump::dispatchPending() {
    handledLastPass_ = 0;
    MSG msg;
    for (; handledLastPass_ < kMaxMessagesPerYield && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
         ++handledLastPass_) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the outer loop to see
            return false;
        }
        dispatch(msg);
    }
    return true;
}

void MessagePump::yieldOnce() {
    if (!dispatchPending()) return;
    // Nothing was pending: wait briefly for the next event instead of spinning, so a long
    // wait for the clipboard does not hold a whole processor.
    if (handledLastPass_ == 0)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleWaitMs, QS_ALLINPUT);
}

bool MessagePump::runFor(DWORD milliseconds) {
    // end may wrap around; the signed difference still gives the time left. For example, if end
    // wrapped to 0x10 while the tick count is 0xFFFFFFF0, left is 32.
    const DWORD end = GetTickCount() + milliseconds;
    for (;;) {
        if (!dispatchPending()) return false;
        const LONG left = static_cast<LONG>(end - GetTickCount());
        if (left <= 0) return true;
        // Wakes as soon as any input arrives, or else when the time left runs out.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
    }
}

int MessagePump::run() {
    MSG msg;
    // GetMessageA returns -1 on error, and the > 0 test ends the loop then, as it does on WM_QUIT.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        dispatch(msg);
    return 0;
}

void MessagePump::runModal(HWND window, HWND owner, const std::function<bool(WPARAM)>& keyDown,
                           bool dialogKeys) {
    // Re-enables only an owner that this call disabled, so an owner that was already disabled
    // stays disabled.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    MSG msg;
    while (IsWindow(window)) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // 0 means WM_QUIT, which is posted again for the outer loop; -1 (an error) only
            // leaves.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // keyDown sees only key presses aimed at the window or its children; a true return drops
        // the message untranslated.
        if (msg.message == WM_KEYDOWN && isWithin(window, msg.hwnd) && keyDown &&
            keyDown(msg.wParam))
            continue;
        if (dialogKeys && isWithin(window, msg.hwnd)) {
            // The dialog keys' handling dispatches what it does not take itself.
            if (preview) preview(msg);
            if (!IsDialogMessageA(window, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        dispatch(msg);
    }
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
}

} // namespace snapkin::win32
