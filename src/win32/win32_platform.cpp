#include "win32/win32_platform.h"

#include <windows.h>
// after windows.h, whose types it uses
#include <mmsystem.h>

#include <climits>
#include <cstdio>

#include "win32/timing_probe.h"
#include "win32/utf16.h"

namespace snapkin::win32 {

bool Win32FileAttributes::plainSearchFinds(const std::string& path) {
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(toWidePath(path).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    // A plain search sees neither hidden nor system files, nor folders.
    const DWORD skipped = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    return (data.dwFileAttributes & skipped) == 0;
}

bool Win32FileAttributes::resetToNormal(const std::string& path) {
    if (SetFileAttributesW(toWidePath(path).c_str(), FILE_ATTRIBUTE_NORMAL)) return true;
    noteWin32Failure("SetFileAttributesW");
    return false;
}

// GetTickCount advances in steps of 10 to 16 ms, so a wait of n ms by it lasted up to a step
// longer (the snapshot's 500 ms pause about 512 ms under Wine). The performance counter gives
// the same count, milliseconds since the system started wrapping at 2^32, to the millisecond.
std::uint32_t Win32Clock::tickCount() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        return QueryPerformanceFrequency(&f) && f.QuadPart > 0 ? f.QuadPart : 0;
    }();
    LARGE_INTEGER now;
    if (frequency == 0 || !QueryPerformanceCounter(&now)) return GetTickCount();
    // In two parts, so that no product overflows however fast the counter runs.
    const LONGLONG seconds = now.QuadPart / frequency;
    const LONGLONG rest = now.QuadPart % frequency;
    return static_cast<std::uint32_t>(seconds * 1000 + rest * 1000 / frequency);
}

void Win32Clock::sleep(std::uint32_t milliseconds) {
    Sleep(milliseconds); // dispatches nothing; the hook thread goes on meanwhile
}

std::string Win32Clock::timeOfDay() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", t.wHour, t.wMinute, t.wSecond);
    return buf;
}

std::string Win32CodePage::toUtf8(std::string_view systemText) {
    if (systemText.empty() || systemText.size() > INT_MAX) return {};
    const int size = static_cast<int>(systemText.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, systemText.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, systemText.data(), size, wide.data(), n);
    return win32::toUtf8(wide);
}

std::string Win32CodePage::fromUtf16(std::u16string_view text, bool oem) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const UINT page = oem ? CP_OEMCP : CP_ACP;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(page, 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(page, 0, wide, size, out.data(), n, nullptr, nullptr);
    return out;
}

std::uint32_t Win32CodePage::localeId() {
    return GetUserDefaultLCID();
}

void Win32Sound::playAsync(const std::string& path) {
    if (!PlaySoundW(toUtf16(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT))
        noteWin32Failure("PlaySoundW");
}

std::string programPath() {
    // Long paths need more than MAX_PATH; the buffer grows until the name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return toUtf8(path);
        }
        if (path.size() >= 32768) return {}; // no Windows path is longer
        path.resize(path.size() * 2);
    }
}

std::string programFolder() {
    const std::string path = programPath();
    auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    // Keep the backslash of a drive root ("C:\"), drop it elsewhere.
    return slash == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, slash);
}

} // namespace snapkin::win32
