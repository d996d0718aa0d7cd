#include "win32/notification_area.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <algorithm>

#include "util/bytes.h"
#include "win32/handles.h"

namespace snapkin::win32 {

namespace {

// The record's first field says 88, the size of the first version on 32-bit Windows; the
// shell is told the first version's size for the architecture the program was built for.
#ifndef _WIN64
static_assert(NOTIFYICONDATAA_V1_SIZE == 88);
#endif

NOTIFYICONDATAA fromRecord(std::span<const std::uint8_t> record) {
    ByteReader r(record);
    NOTIFYICONDATAA data = {};
    r.i32(); // the record size, replaced below
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = handleFromNumber<HWND>(static_cast<std::uint32_t>(r.i32()));
    data.uID = static_cast<UINT>(r.i32());
    data.uFlags = static_cast<UINT>(r.i32());
    data.uCallbackMessage = static_cast<UINT>(r.i32());
    data.hIcon = handleFromNumber<HICON>(static_cast<std::uint32_t>(r.i32()));
    const std::string tip = r.text(64);
    std::copy(tip.begin(), tip.end(), data.szTip);
    data.szTip[63] = '\0';
    return data;
}

} // namespace

UINT taskbarCreatedMessage(HWND window) {
    const UINT message = RegisterWindowMessageA("TaskbarCreated");
    // Looked up at run time: Windows before 7 has no such call.
    using Filter = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
        const auto filter = reinterpret_cast<Filter>(
            reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilterEx")));
        if (filter && message) filter(window, message, 1 /* MSGFLT_ALLOW */, nullptr);
    }
    return message;
}

bool Win32NotificationArea::addIcon(std::span<const std::uint8_t> record) {
    NOTIFYICONDATAA data = fromRecord(record);
    const bool added = Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
    if (!added) noteWin32Failure("Shell_NotifyIconA");
    if (added && timing) timing->trayIconAdded();
    return added;
}

void Win32NotificationArea::deleteIcon(std::span<const std::uint8_t> record) {
    NOTIFYICONDATAA data = fromRecord(record);
    if (!Shell_NotifyIconA(NIM_DELETE, &data)) noteWin32Failure("Shell_NotifyIconA");
}

} // namespace snapkin::win32
