#include "win32/win32_launch_services.h"

#include <windows.h>

#include <vector>

#include "win32/timing_probe.h"

namespace snapkin::win32 {

std::optional<std::string> Win32LaunchServices::classesRootDefault(const std::string& key) {
    char value[1024] = {};
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The size counts the terminating NUL; the text ends at the first NUL in any case.
    return std::string(value, strnlen(value, sizeof value));
}

std::string Win32LaunchServices::shortPathName(const std::string& path) {
    char buf[1024];
    const DWORD n = GetShortPathNameA(path.c_str(), buf, sizeof buf);
    // 0 is failure; a result longer than the buffer reports the size it would need.
    if (n == 0) noteWin32Failure("GetShortPathNameA");
    if (n == 0 || n >= sizeof buf) return {};
    return std::string(buf, n);
}

bool Win32LaunchServices::startProgram(const std::string& commandLine) {
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0'); // CreateProcessA may write into the command line
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        noteWin32Failure("CreateProcessA");
        return false;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

} // namespace snapkin::win32
