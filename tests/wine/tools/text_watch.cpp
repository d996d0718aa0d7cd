// Watches notepad's text from outside, as another program would, and writes down every change
// with the wall-clock time it was seen, so that a script can tell when keys reached the editor.
//   text_watch SECONDS   prints "ready", then "text <unix ms> <text>" for the text at the start
//                        and after each change (line breaks escaped); ends when a file "stop"
//                        appears in the current folder, or after SECONDS
// The text is read every few milliseconds. Exit code 0, or 1 when no notepad was found.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tool_support.h"

namespace {

// Milliseconds since 1970, the clock a script on the same machine reads as well.
long long unixMs() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER t;
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    constexpr unsigned long long kEpoch = 116444736000000000ULL; // 1601 to 1970 in 100 ns
    return static_cast<long long>((t.QuadPart - kEpoch) / 10000);
}

} // namespace

int main(int argc, char** argv) {
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 30;
    const long long end = unixMs() + 1000LL * (seconds > 0 && seconds <= 600 ? seconds : 30);
    HWND edit = tool::notepadEdit();
    if (!edit) return 1;
    tool::say("ready");
    std::string last;
    bool first = true;
    while (unixMs() < end && GetFileAttributesA("stop") == INVALID_FILE_ATTRIBUTES) {
        const long long seen = unixMs();
        const std::string text = tool::windowText(edit);
        if (first || text != last) {
            tool::say("text " + std::to_string(seen) + " " + tool::escaped(text));
            last = text;
            first = false;
        }
        Sleep(5);
    }
    return 0;
}
