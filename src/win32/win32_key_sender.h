#pragma once
// Keystroke synthesis with SendInput that returns once the keys have been processed.
#include <windows.h>

#include <cstdint>

#include "platform/key_sender.h"

namespace snapkin::win32 {

class HookThread;

class Win32KeySender : public KeySender {
public:
    // How send() waits. The program uses HookThenIdle; the others exist to be measured against.
    enum class Wait {
        HookThenIdle, // our hook has seen every key, then the target window has gone idle
        HookOnly,     // our hook has seen every key
        None,         // return as soon as SendInput does
    };
    // A bound on the wait: a target that hangs does not hang the program.
    static constexpr DWORD kWaitBoundMs = 2000;

    explicit Win32KeySender(HookThread* hooks, Wait wait = Wait::HookThenIdle)
        : hooks_(hooks), wait_(wait) {}

    // One SendInput call with every event, tagged, and an end marker after them. Then, pumping
    // this thread's messages: wait until the hook thread has seen the end marker (every key
    // before it has passed the hooks and is queued for the target), then invalidate a pixel of
    // the window that has the keyboard focus and wait until it is painted again, which happens
    // only once that window's thread has no input or other messages left.
    bool send(const std::vector<KeyEvent>& events) override;
    void setWaitBound(std::uint32_t ms) override { waitBoundMs_ = ms ? ms : kWaitBoundMs; }

    // How long the last send() spent in SendInput and in each wait, in milliseconds.
    struct Timing {
        double sendInput = 0, hook = 0, idle = 0, total = 0;
    };
    const Timing& lastTiming() const { return timing_; }

private:
    HookThread* hooks_;
    Wait wait_;
    std::uint16_t sends_ = 0;
    DWORD waitBoundMs_ = kWaitBoundMs;
    Timing timing_;
};

// Lets this thread's pending messages run. False once WM_QUIT arrived; it is posted again.
bool pumpMessages();

} // namespace snapkin::win32
