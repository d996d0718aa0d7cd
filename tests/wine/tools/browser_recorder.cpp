// Stands in for the default web browser: appends what it was asked to open to the file named
// by the environment variable SNAPKIN_BROWSER_LOG, one line "target|short form|long form".
// The short and long forms let a test tell that a path arrived shortened and where it points.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The command line after the program's own name (quoted or not) and the blank after it.
std::string target() {
    std::string line = GetCommandLineA();
    std::size_t end = line.front() == '"' ? line.find('"', 1) + 1 : line.find(' ');
    if (end == std::string::npos || end >= line.size()) return "";
    return line.substr(line[end] == ' ' ? end + 1 : end);
}

std::string pathForm(DWORD (*convert)(LPCSTR, LPSTR, DWORD), const std::string& path) {
    char buf[1024];
    const DWORD n = convert(path.c_str(), buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : std::string("-");
}

DWORD longPath(LPCSTR in, LPSTR out, DWORD size) {
    return GetLongPathNameA(in, out, size);
}
DWORD shortPath(LPCSTR in, LPSTR out, DWORD size) {
    return GetShortPathNameA(in, out, size);
}

} // namespace

int main() {
    char log[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("SNAPKIN_BROWSER_LOG", log, sizeof log);
    if (n == 0 || n >= sizeof log) return 1;
    const std::string t = target();
    const std::string line = t + "|" + pathForm(shortPath, t) + "|" + pathForm(longPath, t) + "\n";
    if (FILE* f = std::fopen(log, "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
    return 0;
}
