#pragma once
// The system-wide low-level keyboard and mouse hooks, on a thread of their own.
//
// Windows silently removes a low-level hook whose callback is slow, and the user-interface
// thread does long things (busy waits, big clipboard saves). So the hooks live on their own
// thread with their own message loop; the callback decides `discard` at once through the hook
// component (over state the handlers read without waiting) and posts each follow-up to a
// message-only window of the thread that started it, where it runs in input order. A watchdog
// re-installs the hooks when input goes on that they no longer see: woken by the system's raw
// input reports (with a wake every 4 s that keeps Wine calling the hooks), or, where there are
// none, looking at the last input time every 500 ms.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/hooks.h"
#include "watch/hook_component.h"
#include "win32/timing_probe.h"
#include "win32/window_class.h"

namespace snapkin::win32 {

// dwExtraInfo of the program's own synthesized keys, and of the end marker that follows each
// send (its low 16 bits carry the send's number). The keyboard hook swallows the end marker.
constexpr ULONG_PTR kOwnKeyTag = 0x534B0000;
constexpr ULONG_PTR kEndMarkerTag = 0x534C0000;
// An unassigned virtual-key code: the end marker's key.
constexpr WORD kEndMarkerKey = 0x88;

class HookThread {
public:
    explicit HookThread(HookHandlers& handlers);
    ~HookThread();
    HookThread(const HookThread&) = delete;
    HookThread& operator=(const HookThread&) = delete;

    // Starts the hook thread and creates the receiver of follow-ups on the calling thread,
    // which must be the user-interface thread. False when the hooks could not be installed or
    // another HookThread runs.
    bool start();
    void stop();
    bool running() const { return thread_.joinable(); }

    // Runs the follow-ups already posted to the receiver, in input order. A message that
    // another program sends (the tray's callback) is handled before posted ones, so whoever
    // handles such a message calls this first to keep the hook events that came before it
    // ahead of it.
    void runPendingFollowUps();

    // HookFunctionKey's members 22, 24 and 28.
    Hooks& hooks() { return component_; }

    // The number of the last end marker the keyboard hook saw; it posts an empty message to
    // the receiver too, so that a thread waiting for it wakes at once.
    std::uint16_t lastEndMarker() const { return lastEndMarker_.load(); }
    // How often the watchdog re-installed the hooks, and how long after the last input before
    // it the last time (ms).
    int reinstalls() const { return reinstalls_.load(); }
    std::uint32_t putBackAfterMs() const { return putBackAfterMs_.load(); }
    // Whether the watchdog is woken by raw input reports (else it looks every 500 ms).
    bool watchesRawInput() const { return watchesRawInput_.load(); }
    // For tests: removes the keyboard hook behind the watchdog's back.
    void dropKeyboardHookForTest();
    // For tests and benchmarks: the watchdog looks every 500 ms even where raw input is
    // reported. Set before start().
    void watchByLookingForTest() { lookForTest_ = true; }
    // Times each keyboard callback into the probe (none: not timed). Set before start().
    void timeKeyboardCallbacks(TimingProbe* probe) { timing_ = probe; }

private:
    static LRESULT CALLBACK keyboardProc(int code, WPARAM wp, LPARAM lp);
    // The keyboard callback's decision, with its follow-ups posted: true to discard the key.
    bool discards(const KBDLLHOOKSTRUCT& key);
    static LRESULT CALLBACK mouseProc(int code, WPARAM wp, LPARAM lp);
    friend struct WindowObjectClass<HookThread>;
    // The receiver window's messages, on the user-interface thread.
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void run();
    bool install();
    void uninstall();
    void watchdog();
    void putHooksBack();
    std::uint32_t events() const { return keyboardEvents_.load() + mouseEvents_.load(); }
    void post(const HookComponent::Outcome& outcome);

    HookHandlers& handlers_;
    HookComponent component_;
    HWND receiver_ = nullptr;
    std::thread thread_;
    DWORD threadId_ = 0;
    // Owned by the hook thread.
    HHOOK keyboardHook_ = nullptr;
    HHOOK mouseHook_ = nullptr;
    std::uint32_t watchedEvents_[2] = {0, 0};
    DWORD watchedInput_[2] = {0, 0};

    std::atomic<bool> installed_{false};
    // Set by the hook thread once it knows whether the hooks are in.
    HANDLE started_ = nullptr;
    std::atomic<std::uint32_t> keyboardEvents_{0};
    std::atomic<std::uint32_t> mouseEvents_{0};
    std::atomic<std::uint16_t> lastEndMarker_{0};
    std::atomic<int> reinstalls_{0};
    std::atomic<std::uint32_t> putBackAfterMs_{0};
    std::atomic<bool> watchesRawInput_{false};
    bool lookForTest_ = false;

    // Low-level hook procedures get no context; the one running HookThread is found here.
    static std::atomic<HookThread*> active_;
    TimingProbe* timing_ = nullptr;
};

} // namespace snapkin::win32
