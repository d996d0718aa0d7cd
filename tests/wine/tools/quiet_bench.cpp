// Times a snapshot of the foreground notepad from the request to the stored slot, by the key
// method and by the quiet method, side by side in one run.
//   quiet_bench RUNS   takes RUNS snapshots each way (the function key's kind), alternating,
//                      with the program's own core and Win32 layer, and prints each run and the
//                      medians
// Every run stores a new slot: the store is emptied before each, so no run is a repeat.
// Exit code 0 when every snapshot stored its slot.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "clipstore/clipboard_backup.h"
#include "clipstore/own_formats.h"
#include "program.h"
#include "quiet_rows.h"
#include "shell/keyboard_follow_ups.h"
#include "snap/grabit.h"
#include "tool_support.h"
#include "win32/hook_thread.h"
#include "win32/message_pump.h"
#include "win32/win32_clipboard.h"
#include "win32/win32_key_sender.h"
#include "win32/win32_platform.h"

using namespace snapkin;

namespace {

using bench::median;
using bench::nowMs;

class SilentSound : public Sound {
public:
    void playAsync(const std::string&) override {}
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    HWND owner = CreateWindowExA(0, "STATIC", "quiet bench", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    win32::Win32Platform system;
    Program program;
    Platform& p = program.platform;
    p.files = &system.files;
    p.clock = &system.clock;
    p.windows = &system.windows;
    p.selection = &system.selection;
    p.editors = &system.editors;
    p.codePage = &system.codePage;
    win32::Win32Clipboard clipboard([owner] { return owner; });
    SilentSound sound;
    win32::MessagePump loop;
    bench::IdleTimers timers;
    tool::QuietRows rows;
    ProgramKeyboardHandlers handlers(program);
    win32::HookThread hookThread(handlers);
    win32::Win32KeySender keys(loop, &hookThread);
    p.clipboard = &clipboard;
    p.sound = &sound;
    p.loop = &loop;
    p.timers = &timers;
    p.rows = &rows;
    p.hooks = &hookThread.hooks();
    p.keys = &keys;
    p.windows->setMainWindow(reinterpret_cast<std::uintptr_t>(owner));
    program.folders = makeFolders(win32::programFolder());
    CreateDirectoryA(program.folders.dataFolder.c_str(), nullptr);
    if (!hookThread.start()) {
        tool::say("hooks not installed");
        return 2;
    }
    registerOwnFormats(program);
    tool::setClipboardText(owner, "the user's clipboard");

    const std::size_t length = tool::windowText(tool::notepadEdit()).size();
    std::vector<double> keyed, quiet, readAlone;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        // What the quiet method cannot do without: the editor's text and caret read once.
        const double r0 = nowMs();
        const bool read = p.editors->readEditor(0, EditorSearch::FocusedOnly).has_value();
        readAlone.push_back(nowMs() - r0);
        ok &= read;
        for (const bool quietly : {false, true}) {
            // As a main tick leaves it before the function key is pressed: backed up and
            // marked, and here with no slot to repeat.
            backUpClipboardIfChanged(program);
            program.snap.lastSlot = -1;
            program.settingsExtension.quietSnapshots = quietly ? 1 : 0;
            const double t0 = nowMs();
            grabit(program, 2);
            const double ms = nowMs() - t0;
            const bool stored = program.snap.lastSlot == 0;
            ok &= stored;
            (quietly ? quiet : keyed).push_back(ms);
            char line[96];
            std::snprintf(line, sizeof line, "run %d %s: %.1f ms%s", run,
                          quietly ? "quiet" : "keys", ms, stored ? "" : " (nothing stored)");
            tool::say(line);
            Sleep(300);
        }
    }
    char summary[200];
    std::snprintf(summary, sizeof summary,
                  "document %zu characters, request to stored slot, medians of %d: keys %.1f ms, "
                  "quiet %.1f ms (the read alone %.1f ms)",
                  length, runs, median(keyed), median(quiet), median(readAlone));
    tool::say(summary);
    return ok ? 0 : 1;
}
