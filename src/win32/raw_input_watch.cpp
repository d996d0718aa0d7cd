#include "win32/raw_input_watch.h"

#include <utility>

#include "win32/window_class.h"

namespace snapkin::win32 {

namespace {

const char kWatchClass[] = "SnapkinHookWatch";
constexpr USHORT kGenericDesktopPage = 1;

USHORT usageOf(InputDevice device) {
    return device == InputDevice::Keyboard ? 6 : 2; // keyboard, mouse
}

UINT_PTR timerOf(InputDevice device) {
    return static_cast<UINT_PTR>(device) + 1;
}

DWORD lastInputTime() {
    LASTINPUTINFO li = {sizeof li, 0};
    // Without an answer the input counts as recent, so a silent hook is put back.
    return GetLastInputInfo(&li) ? li.dwTime : GetTickCount();
}

} // namespace

RawInputWatch::RawInputWatch(std::function<std::uint32_t(InputDevice)> hookEvents,
                             std::function<void()> putHooksBack)
    : hookEvents_(std::move(hookEvents)), putHooksBack_(std::move(putHooksBack)) {}

RawInputWatch::~RawInputWatch() {
    if (!window_) return;
    listen(InputDevice::Keyboard, false);
    listen(InputDevice::Mouse, false);
    DestroyWindow(window_);
}

bool RawInputWatch::start() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    registerClass(instance, kWatchClass, proc);
    window_ =
        CreateWindowExA(0, kWatchClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    if (!window_) return false;
    for (InputDevice device : {InputDevice::Keyboard, InputDevice::Mouse}) {
        arm(device);
        if (!listen(device, true)) return false;
    }
    return true;
}

// Reports are for the window also while another program has the focus. Removing a device
// names no window.
bool RawInputWatch::listen(InputDevice device, bool on) {
    RAWINPUTDEVICE d = {kGenericDesktopPage, usageOf(device),
                        static_cast<DWORD>(on ? RIDEV_INPUTSINK : RIDEV_REMOVE),
                        on ? window_ : nullptr};
    return RegisterRawInputDevices(&d, 1, sizeof d) != FALSE;
}

void RawInputWatch::arm(InputDevice device) {
    watch_.arm(device, hookEvents_(device), GetTickCount());
}

void RawInputWatch::reported(HRAWINPUT input) {
    RAWINPUTHEADER header;
    UINT size = sizeof header;
    if (GetRawInputData(input, RID_HEADER, &header, &size, sizeof header) != sizeof header) return;
    if (header.dwType != RIM_TYPEKEYBOARD && header.dwType != RIM_TYPEMOUSE) return;
    const InputDevice device =
        header.dwType == RIM_TYPEKEYBOARD ? InputDevice::Keyboard : InputDevice::Mouse;
    if (!watch_.reported(device)) return;
    // No more reports of the device until the check: one is all it needs.
    listen(device, false);
    SetTimer(window_, timerOf(device), kHookWatchMs, nullptr);
}

void RawInputWatch::check(InputDevice device) {
    KillTimer(window_, timerOf(device));
    if (watch_.hookSilent(device, hookEvents_(device)) &&
        watch_.inputSinceArmed(device, lastInputTime()))
        putHooksBack_();
    arm(device);
    listen(device, true);
}

LRESULT CALLBACK RawInputWatch::proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = windowObject<RawInputWatch>(hwnd, msg, lp);
    if (self && msg == WM_INPUT) {
        self->reported(reinterpret_cast<HRAWINPUT>(lp));
    } else if (self && msg == WM_TIMER && (wp == 1 || wp == 2)) {
        self->check(static_cast<InputDevice>(wp - 1));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp); // also frees a raw input report
}

} // namespace snapkin::win32
