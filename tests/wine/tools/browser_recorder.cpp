// Stands in for the default web browser: appends what it was asked to open to the file named
// by the environment variable SNAPKIN_BROWSER_LOG, one line "target|short form|long form"
// in UTF-8. The short and long forms let a test tell that a path arrived shortened and where it
// points.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/utf16.h"

namespace {

// The command line after the program's own name (quoted or not) and the blank after it.
std::wstring target() {
    std::wstring line = GetCommandLineW();
    std::size_t end = line.front() == L'"' ? line.find(L'"', 1) + 1 : line.find(L' ');
    if (end == std::wstring::npos || end >= line.size()) return L"";
    return line.substr(line[end] == L' ' ? end + 1 : end);
}

std::wstring pathForm(DWORD (*convert)(LPCWSTR, LPWSTR, DWORD), const std::wstring& path) {
    wchar_t buf[1024];
    const DWORD n = convert(path.c_str(), buf, 1024);
    return n && n < 1024 ? std::wstring(buf, n) : std::wstring(L"-");
}

DWORD longPath(LPCWSTR in, LPWSTR out, DWORD size) {
    return GetLongPathNameW(in, out, size);
}
DWORD shortPath(LPCWSTR in, LPWSTR out, DWORD size) {
    return GetShortPathNameW(in, out, size);
}

} // namespace

int main() {
    wchar_t log[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"SNAPKIN_BROWSER_LOG", log, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 1;
    const std::wstring t = target();
    const std::string line = snapkin::win32::toUtf8(t + L"|" + pathForm(shortPath, t) + L"|" +
                                                    pathForm(longPath, t) + L"\n");
    if (FILE* f = _wfopen(log, L"ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
    return 0;
}
