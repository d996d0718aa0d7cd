#include "win32/hook_thread.h"

#include "win32/raw_input_watch.h"

namespace snapkin::win32 {

namespace {

constexpr UINT kFollowUpMessage = WM_APP + 0x40;   // wParam: the follow-up, to the receiver
constexpr UINT kWakeMessage = WM_APP + 0x41;       // to the receiver: an end marker was seen
constexpr UINT kSendFailedMessage = WM_APP + 0x43; // to the receiver: the hook's tap failed
constexpr UINT kDropHookMessage = WM_APP + 0x42;   // to the hook thread, from tests
constexpr UINT kWatchdogMs = 500;
// Wine stops calling the low-level hooks of a thread that has fetched no message for about
// five seconds (it takes the thread for hung), so a thread that waits for raw input reports
// alone loses its hooks once the user is idle. A timer that does nothing keeps it fetching.
constexpr UINT kStayAwakeMs = 4000;
constexpr DWORD kStartBoundMs = 5000;
const char kReceiverClass[] = "SnapkinHookEvents";

// The tag in dwExtraInfo's high bits; the low 16 bits may carry a number.
ULONG_PTR tagOf(ULONG_PTR extra) {
    return extra & ~static_cast<ULONG_PTR>(0xFFFF);
}

// dwExtraInfo of the key tapped by maskMenuActivation, and that key: one no keyboard has.
constexpr ULONG_PTR kMenuMaskTag = 0x534D0000;
constexpr WORD kMenuMaskKey = 0xE8;

bool isAltKey(DWORD vk) {
    return vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
}

// A key swallowed while Alt is down leaves the Alt release looking like Alt tapped alone,
// which opens the window's menu and takes the user's next keys (and a snapshot's): an
// unassigned key tapped in between keeps the menu closed.
// GetLastError's code when the tap could not be sent, else 0.
DWORD maskMenuActivation() {
    INPUT taps[2] = {};
    for (int i = 0; i < 2; ++i) {
        taps[i].type = INPUT_KEYBOARD;
        taps[i].ki.wVk = kMenuMaskKey;
        taps[i].ki.dwFlags = i == 0 ? 0 : KEYEVENTF_KEYUP;
        taps[i].ki.dwExtraInfo = kMenuMaskTag;
    }
    return SendInput(2, taps, sizeof(INPUT)) == 2 ? 0 : GetLastError();
}

} // namespace

std::atomic<HookThread*> HookThread::active_{nullptr};

HookThread::HookThread(HookHandlers& handlers)
    : handlers_(handlers), started_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    component_.setHandlers(&handlers);
}

HookThread::~HookThread() {
    stop();
    if (started_) CloseHandle(started_);
}

bool HookThread::start() {
    if (running()) return installed_.load();
    HookThread* none = nullptr;
    if (!started_ || !active_.compare_exchange_strong(none, this)) return false;

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    registerObjectClass<HookThread>(instance, kReceiverClass);
    receiver_ = CreateWindowExA(0, kReceiverClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, this);
    if (!receiver_) {
        noteWin32Failure("CreateWindowExA");
        active_.store(nullptr);
        return false;
    }

    ResetEvent(started_);
    thread_ = std::thread([this] { run(); });
    // The thread reports at once whether the hooks are in; a bound keeps a stuck start finite.
    WaitForSingleObject(started_, kStartBoundMs);
    if (!installed_.load()) {
        stop();
        return false;
    }
    return true;
}

void HookThread::stop() {
    if (thread_.joinable()) {
        WaitForSingleObject(started_, INFINITE); // the thread has its queue and its id
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    if (receiver_) {
        DestroyWindow(receiver_);
        receiver_ = nullptr;
    }
    HookThread* self = this;
    active_.compare_exchange_strong(self, nullptr);
}

void HookThread::dropKeyboardHookForTest() {
    if (running()) PostThreadMessageA(threadId_, kDropHookMessage, 0, 0);
}

void HookThread::run() {
    threadId_ = GetCurrentThreadId();
    // The callbacks must be answered at once even while the machine is busy.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // makes the message queue
    installed_.store(install());
    RawInputWatch rawInput(
        [this](InputDevice d) {
            return (d == InputDevice::Keyboard ? keyboardEvents_ : mouseEvents_).load();
        },
        [this] { putHooksBack(); });
    watchesRawInput_.store(!lookForTest_ && rawInput.start());
    const UINT_PTR timer =
        SetTimer(nullptr, 0, watchesRawInput_ ? kStayAwakeMs : kWatchdogMs, nullptr);
    LASTINPUTINFO li = {sizeof li, 0};
    GetLastInputInfo(&li);
    watchedInput_[0] = watchedInput_[1] = li.dwTime;
    watchedEvents_[0] = watchedEvents_[1] = events();
    SetEvent(started_);
    if (installed_.load()) {
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            if (msg.hwnd == nullptr && msg.message == WM_TIMER) {
                if (!watchesRawInput_.load()) watchdog();
            } else if (msg.hwnd == nullptr && msg.message == kDropHookMessage) {
                if (keyboardHook_) UnhookWindowsHookEx(keyboardHook_);
                keyboardHook_ = nullptr;
            } else {
                DispatchMessageA(&msg);
            }
        }
    }
    KillTimer(nullptr, timer);
    uninstall();
}

bool HookThread::install() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    keyboardHook_ = SetWindowsHookExA(WH_KEYBOARD_LL, keyboardProc, instance, 0);
    if (!keyboardHook_) noteWin32Failure("SetWindowsHookExA");
    mouseHook_ = SetWindowsHookExA(WH_MOUSE_LL, mouseProc, instance, 0);
    if (!mouseHook_) noteWin32Failure("SetWindowsHookExA");
    return keyboardHook_ && mouseHook_;
}

void HookThread::uninstall() {
    if (keyboardHook_) UnhookWindowsHookEx(keyboardHook_);
    if (mouseHook_) UnhookWindowsHookEx(mouseHook_);
    keyboardHook_ = mouseHook_ = nullptr;
}

// Input arrived during the interval before the last tick, yet neither hook has seen an event
// since the tick before that: the system no longer calls them.
void HookThread::watchdog() {
    LASTINPUTINFO li = {sizeof li, 0};
    if (!GetLastInputInfo(&li)) return;
    const std::uint32_t events = this->events();
    const bool missed = watchedInput_[1] != watchedInput_[0] && events == watchedEvents_[0];
    watchedInput_[0] = watchedInput_[1];
    watchedEvents_[0] = watchedEvents_[1];
    watchedInput_[1] = li.dwTime;
    watchedEvents_[1] = events;
    if (!missed) return;
    putHooksBack();
    watchedInput_[0] = watchedInput_[1];
    watchedEvents_[0] = watchedEvents_[1];
}

void HookThread::putHooksBack() {
    uninstall();
    install();
    ++reinstalls_;
    LASTINPUTINFO li = {sizeof li, 0};
    if (GetLastInputInfo(&li)) putBackAfterMs_.store(GetTickCount() - li.dwTime);
    // Modifier releases may have been missed meanwhile.
    for (int key = VK_LSHIFT; key <= VK_RMENU; ++key)
        component_.setModifierDown(static_cast<std::uint32_t>(key), GetAsyncKeyState(key) < 0);
}

void HookThread::post(const HookComponent::Outcome& outcome) {
    for (int i = 0; i < outcome.followUpCount; ++i)
        PostMessageA(receiver_, kFollowUpMessage, outcome.followUps[static_cast<std::size_t>(i)],
                     0);
}

LRESULT CALLBACK HookThread::keyboardProc(int code, WPARAM wp, LPARAM lp) {
    HookThread* self = active_.load();
    if (code != HC_ACTION || !self) return CallNextHookEx(nullptr, code, wp, lp);
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
    if (!self->timing_) return self->discards(*key) ? 1 : CallNextHookEx(nullptr, code, wp, lp);
    const double start = nowMicros();
    const bool discard = self->discards(*key);
    const double decided = nowMicros();
    const LRESULT result = discard ? 1 : CallNextHookEx(nullptr, code, wp, lp);
    self->timing_->keyboardHook.record(nowMicros() - start);
    self->timing_->keyboardHookOwn.record(decided - start);
    return result;
}

bool HookThread::discards(const KBDLLHOOKSTRUCT& key) {
    ++keyboardEvents_;
    if (tagOf(key.dwExtraInfo) == kEndMarkerTag) {
        // Every key of the send before it has passed the hook by now.
        lastEndMarker_.store(static_cast<std::uint16_t>(key.dwExtraInfo & 0xFFFF));
        PostMessageA(receiver_, kWakeMessage, 0, 0);
        return true;
    }
    if (key.dwExtraInfo == kMenuMaskTag) return false; // for the window alone
    const bool down = (key.flags & LLKHF_UP) == 0;
    const KeyOrigin origin =
        tagOf(key.dwExtraInfo) == kOwnKeyTag ? KeyOrigin::Program : KeyOrigin::User;
    const HookComponent::Outcome outcome =
        down ? component_.keyDown(key.vkCode, origin) : component_.keyUp(key.vkCode, origin);
    post(outcome);
    if (outcome.discard && down && !isAltKey(key.vkCode) &&
        ((key.flags & LLKHF_ALTDOWN) != 0 || GetAsyncKeyState(VK_MENU) < 0))
        if (const DWORD error = maskMenuActivation())
            // Noted by the receiver: the failure log's file is no work for a hook callback.
            PostMessageA(receiver_, kSendFailedMessage, error, 0);
    return outcome.discard;
}

LRESULT CALLBACK HookThread::mouseProc(int code, WPARAM wp, LPARAM lp) {
    HookThread* self = active_.load();
    if (code == HC_ACTION && self) {
        ++self->mouseEvents_;
        self->post(self->component_.mouseEvent(static_cast<std::uint32_t>(wp)));
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

void HookThread::runPendingFollowUps() {
    if (!receiver_) return;
    MSG msg;
    while (PeekMessageA(&msg, receiver_, kFollowUpMessage, kFollowUpMessage, PM_REMOVE))
        handlers_.runFollowUp(static_cast<std::uint8_t>(msg.wParam));
}

LRESULT HookThread::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kFollowUpMessage) {
        handlers_.runFollowUp(static_cast<std::uint8_t>(wp));
        return 0;
    }
    if (msg == kWakeMessage) return 0;
    if (msg == kSendFailedMessage) {
        SetLastError(static_cast<DWORD>(wp));
        noteWin32Failure("SendInput");
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace snapkin::win32
