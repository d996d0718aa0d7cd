#include "win32/win32_launch_services.h"

#include <windows.h>

#include "win32/timing_probe.h"
#include "win32/utf16.h"

namespace snapkin::win32 {

std::optional<std::string> Win32LaunchServices::classesRootDefault(const std::string& key) {
    wchar_t value[1024] = {};
    LONG size = sizeof value;
    if (RegQueryValueW(HKEY_CLASSES_ROOT, toUtf16(key).c_str(), value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The size counts the terminating NUL; the text ends at the first NUL in any case.
    return toUtf8(std::wstring(value, wcsnlen(value, sizeof value / sizeof value[0])));
}

std::string Win32LaunchServices::shortPathName(const std::string& path) {
    wchar_t buf[1024];
    const DWORD n = GetShortPathNameW(toWidePath(path).c_str(), buf, sizeof buf / sizeof buf[0]);
    // 0 is failure; a result longer than the buffer reports the size it would need.
    if (n == 0) noteWin32Failure("GetShortPathNameW");
    if (n == 0 || n >= sizeof buf / sizeof buf[0]) return {};
    return toUtf8(std::wstring(buf, n));
}

bool Win32LaunchServices::startProgram(const std::string& commandLine) {
    std::wstring line = toUtf16(commandLine);
    line.push_back(L'\0'); // CreateProcessW may write into the command line
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        noteWin32Failure("CreateProcessW");
        return false;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

} // namespace snapkin::win32
