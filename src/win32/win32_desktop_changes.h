#pragma once
// The system's change signals on the user-interface thread: window events from an event hook
// out of context, and clipboard updates to a clipboard listener where the system has one.
#include <windows.h>

#include <vector>

#include "platform/desktop_changes.h"
#include "watch/change_signals.h"
#include "win32/timing_probe.h"

namespace snapkin::win32 {

class Win32DesktopChanges : public DesktopChanges {
public:
    Win32DesktopChanges() = default;
    ~Win32DesktopChanges() override;
    Win32DesktopChanges(const Win32DesktopChanges&) = delete;
    Win32DesktopChanges& operator=(const Win32DesktopChanges&) = delete;

    // Starts listening; the signals arrive while the calling thread runs its event loop. What
    // cannot be hooked is simply never signalled.
    void start();
    DesktopChangeSet takeChanges() override;

    // Notes in the timing report when a kind of change is first signalled.
    TimingProbe* timing = nullptr;

private:
    static void CALLBACK windowEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                     LONG child, DWORD thread, DWORD time);
    static LRESULT CALLBACK listenerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void stop();

    ChangeSignals signals_;
    std::vector<HWINEVENTHOOK> hooks_;
    HWND listener_ = nullptr;
    bool listening_ = false;
    // Event hook procedures get no context; the one listening is found here.
    static Win32DesktopChanges* active_;
};

} // namespace snapkin::win32
