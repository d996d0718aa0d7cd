#include "win32/win32_key_sender.h"

#include <vector>

#include "win32/foreground_focus.h"
#include "win32/hook_thread.h"
#include "win32/message_pump.h"
#include "win32/timing_probe.h"

namespace snapkin::win32 {

namespace {

bool isExtendedKey(std::uint32_t keyCode) {
    return (keyCode >= VK_PRIOR && keyCode <= VK_DOWN) || keyCode == VK_INSERT ||
           keyCode == VK_DELETE || keyCode == VK_DIVIDE || keyCode == VK_NUMLOCK ||
           (keyCode >= VK_LWIN && keyCode <= VK_APPS) || keyCode == VK_RCONTROL ||
           keyCode == VK_RMENU;
}

INPUT keyInput(std::uint32_t keyCode, bool down, ULONG_PTR tag) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = static_cast<WORD>(keyCode);
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(keyCode, 0 /* MAPVK_VK_TO_VSC */));
    in.ki.dwFlags =
        (down ? 0 : KEYEVENTF_KEYUP) | (isExtendedKey(keyCode) ? KEYEVENTF_EXTENDEDKEY : 0);
    in.ki.dwExtraInfo = tag;
    return in;
}

// The window the keys go to: the foreground window's focus window, or the foreground window.
HWND inputTarget() {
    const HWND focus = foregroundFocus();
    return focus ? focus : GetForegroundWindow();
}

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceFrequency(&freq_), QueryPerformanceCounter(&start_); }
    double ms() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) /
               static_cast<double>(freq_.QuadPart);
    }

private:
    LARGE_INTEGER freq_, start_;
};

} // namespace

// Pumps messages until done() or the deadline. Nothing wakes the thread when a window gets
// painted, so it polls: first by giving up its time slice, then in 1 ms waits.
template <class Done> bool Win32KeySender::pumpUntil(Done done, DWORD deadline) {
    for (int round = 0;; ++round) {
        if (!pump_.dispatchPending()) return false;
        if (done()) return true;
        const LONG left = static_cast<LONG>(deadline - GetTickCount());
        if (left <= 0) return false;
        if (round < 200)
            SwitchToThread();
        else
            MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool Win32KeySender::send(const std::vector<KeyEvent>& events) {
    timing_ = {};
    if (events.empty()) return true;
    const Stopwatch clock;
    const HWND target = inputTarget();
    const std::uint16_t number = ++sends_;

    std::vector<INPUT> inputs;
    inputs.reserve(events.size() + 1);
    for (const KeyEvent& e : events)
        inputs.push_back(keyInput(e.keyCode, e.down, kOwnKeyTag));
    inputs.push_back(keyInput(kEndMarkerKey, false, kEndMarkerTag | number));
    const UINT count = static_cast<UINT>(inputs.size());
    const UINT inserted = SendInput(count, inputs.data(), sizeof(INPUT));
    if (inserted != count) noteWin32Failure("SendInput");
    if (inserted == 0) return false;

    timing_.sendInput = clock.ms();
    const DWORD deadline = GetTickCount() + waitBoundMs_;
    bool processed = inserted == count;
    if (wait_ != Wait::None && hooks_ && hooks_->running() && inserted == count) {
        processed = pumpUntil([&] { return hooks_->lastEndMarker() == number; }, deadline);
        timing_.hook = clock.ms() - timing_.sendInput;
    }
    if (wait_ == Wait::HookThenIdle && target && IsWindow(target)) {
        // The window repaints only when its thread has nothing else to do.
        const double idleStart = clock.ms();
        RECT pixel = {0, 0, 1, 1};
        InvalidateRect(target, &pixel, FALSE);
        processed = pumpUntil([&] { return !GetUpdateRect(target, nullptr, FALSE); }, deadline) &&
                    processed;
        timing_.idle = clock.ms() - idleStart;
    }
    pump_.dispatchPending(); // follow-ups of the last keys
    timing_.total = clock.ms();
    return processed;
}

} // namespace snapkin::win32
