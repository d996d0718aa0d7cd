#include "win32/win32_timers.h"

#include "win32/timing_probe.h"

namespace snapkin::win32 {

void Win32Timers::attach(HWND window) {
    window_ = window;
    for (std::size_t i = 0; i < enabled_.size(); ++i) {
        const auto id = static_cast<TimerId>(i);
        if (enabled_[i] && !SetTimer(window_, timerIdOf(id), timerIntervalMs(id), nullptr))
            noteWin32Failure("SetTimer");
    }
}

void Win32Timers::setEnabled(TimerId id, bool enabled) {
    bool& on = enabled_[static_cast<std::size_t>(id)];
    if (on == enabled) return;
    on = enabled;
    if (!window_) return;
    if (enabled) {
        if (!SetTimer(window_, timerIdOf(id), timerIntervalMs(id), nullptr))
            noteWin32Failure("SetTimer");
    } else
        KillTimer(window_, timerIdOf(id));
}

bool Win32Timers::isEnabled(TimerId id) {
    return enabled_[static_cast<std::size_t>(id)];
}

bool Win32Timers::fires(UINT_PTR timerId, TimerId& id) {
    if (timerId < 1 || timerId > enabled_.size()) return false;
    id = static_cast<TimerId>(timerId - 1);
    return isEnabled(id);
}

} // namespace snapkin::win32
