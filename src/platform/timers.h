#pragma once

namespace snapkin {

// The main window's timers. Their events reach the core through the handlers of the
// Program's owner (the Win32 main window, or a test driving the fake desktop). TimerTrayRetry
// runs only while a tray icon the shell refused is tried again (tray_icon.h).
enum class TimerId { Timer1, TimerGrab, TimerPlusMinus, TimerTrayRetry };
inline constexpr int kTimerCount = 4;

// Each timer's interval in milliseconds.
constexpr unsigned timerIntervalMs(TimerId id) {
    switch (id) {
    case TimerId::Timer1:
        return 1000;
    case TimerId::TimerGrab:
        return 30000;
    case TimerId::TimerPlusMinus:
        return 50;
    case TimerId::TimerTrayRetry:
        return 2000;
    }
    return 1000;
}

class Timers {
public:
    virtual ~Timers() = default;
    // Enabling a timer starts its interval anew; disabling drops a pending event.
    virtual void setEnabled(TimerId id, bool enabled) = 0;
    virtual bool isEnabled(TimerId id) = 0;
};

} // namespace snapkin
