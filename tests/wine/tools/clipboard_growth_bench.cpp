// How much a process's memory grows per round of plain clipboard calls, with none of the
// program's code: the pattern of a backup (a text copied by someone, every offered format
// read, then one format of our own added without emptying, as the mark is) and its halves.
//   clipboard_growth_bench PATTERN [ROUNDS]   prints the growth of the working set per round
// PATTERN is text (read the text only), read (every format), mark or backup; each runs in a process
// of its own, so that what one leaves behind cannot hide or add to another's growth.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

SIZE_T workingSetKiB() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize / 1024;
}

HGLOBAL blockOf(const char* bytes, SIZE_T size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (h) {
        std::memcpy(GlobalLock(h), bytes, size);
        GlobalUnlock(h);
    }
    return h;
}

void copyText() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    SetClipboardData(CF_TEXT, blockOf("(!)", 4));
    CloseClipboard();
}

// Every format offered, Wine's made-up ones (OEM and Unicode text, locale) included, or only
// the text that was put there.
void readFormats(bool every) {
    if (!OpenClipboard(nullptr)) return;
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) {
        if (!every && f != CF_TEXT) continue;
        if (HANDLE h = GetClipboardData(f)) {
            if (GlobalLock(h)) GlobalUnlock(h);
        }
    }
    CloseClipboard();
}

void addOwnFormat(UINT own) {
    if (!OpenClipboard(nullptr)) return;
    SetClipboardData(own, blockOf("mark", 4));
    CloseClipboard();
}

} // namespace

int main(int argc, char** argv) {
    const std::string pattern = argc > 1 ? argv[1] : "backup";
    if (pattern != "text" && pattern != "read" && pattern != "mark" && pattern != "backup") {
        std::printf("unknown pattern %s: text, read, mark or backup\n", pattern.c_str());
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const bool read = pattern != "mark", every = pattern != "text";
    const bool mark = pattern == "mark" || pattern == "backup";
    const UINT own = RegisterClipboardFormatA("Clipboard Growth Mark");
    const auto round = [&] {
        copyText();
        if (read) readFormats(every);
        if (mark) addOwnFormat(own);
        // Handles what the system posted meanwhile, as a program's message loop does.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(5);
    };
    // A warm-up, so that first-time allocations are not counted.
    for (int i = 0; i < 50; ++i)
        round();
    const SIZE_T before = workingSetKiB();
    for (int i = 0; i < rounds; ++i)
        round();
    const SIZE_T after = workingSetKiB();
    const char* what = read && mark ? "copy, read every format, add a format (a backup)"
                       : !every     ? "copy, read the text only"
                       : read       ? "copy, read every format"
                                    : "copy, add a format";
    std::printf("  %-50s %+8.2f KiB a round over %d rounds (%zu -> %zu KiB)\n", what,
                (static_cast<double>(after) - static_cast<double>(before)) / rounds, rounds,
                static_cast<std::size_t>(before), static_cast<std::size_t>(after));
    return 0;
}
