#pragma once
#include <windows.h>

#include <array>

#include "platform/timers.h"

namespace snapkin::win32 {

// The main window's timers over SetTimer; their WM_TIMER ids are the TimerId values
// plus one. A timer enabled before the window exists starts when the window is attached.
class Win32Timers : public Timers {
public:
    void attach(HWND window);
    void setEnabled(TimerId id, bool enabled) override;
    bool isEnabled(TimerId id) override;
    // The timer of a WM_TIMER id, if that timer is still enabled (a late tick is dropped).
    bool fires(UINT_PTR timerId, TimerId& id);

private:
    static UINT_PTR timerIdOf(TimerId id) { return static_cast<UINT_PTR>(id) + 1; }
    HWND window_ = nullptr;
    std::array<bool, kTimerCount> enabled_{};
};

} // namespace snapkin::win32
