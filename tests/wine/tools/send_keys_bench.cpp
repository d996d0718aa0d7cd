// Measures send-keys into Wine's notepad: runs the keystroke steps of both snapshot methods
// against a known text, each under its guard state, and checks right after each send returns
// whether its effect is already there (text, selection or clipboard). A step that fails is then
// watched until its effect shows, to tell how late it came.
//
//   send_keys_bench RUNS [idle|hook|none]
//
// idle (the program's wait), hook (our hook has seen the keys) or none (SendInput only).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "program.h"
#include "shell/keyboard_follow_ups.h"
#include "tool_support.h"
#include "watch/send_keys_parser.h"
#include "win32/hook_thread.h"
#include "win32/message_pump.h"
#include "win32/win32_key_sender.h"

using namespace snapkin;

namespace {

const std::string kBase = "line one\r\nline two\r\nline three";
const std::string kMarked = "line(!) one\r\nline two\r\nline three";

struct Step {
    std::int16_t guard;
    const char* keys;
    std::function<bool()> check;
};

struct Figures {
    int runs = 0, failures = 0;
    double total = 0, worst = 0, hook = 0, idle = 0, lateWorst = 0;
};

using tool::nowMs;

std::pair<DWORD, DWORD> selection(HWND edit) {
    DWORD from = 0, to = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {from, to};
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string mode = argc > 2 ? argv[2] : "idle";
    const auto wait = mode == "none"   ? win32::Win32KeySender::Wait::None
                      : mode == "hook" ? win32::Win32KeySender::Wait::HookOnly
                                       : win32::Win32KeySender::Wait::HookThenIdle;

    Program program;
    ProgramKeyboardHandlers handlers(program);
    win32::HookThread hookThread(handlers);
    win32::MessagePump pump;
    win32::Win32KeySender sender(pump, &hookThread, wait);
    if (!hookThread.start()) return tool::say("hooks not installed"), 2;
    HWND edit = tool::notepadEdit();
    if (!edit) return tool::say("no notepad"), 2;
    HWND owner =
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    DWORD sequence = 0;
    auto copied = [&](const std::string& expected) {
        return GetClipboardSequenceNumber() != sequence && tool::clipboardText(owner) == expected;
    };
    auto textIs = [&](const std::string& expected) { return tool::windowText(edit) == expected; };
    auto selectionIs = [&](DWORD from, DWORD to) {
        return selection(edit) == std::make_pair(from, to);
    };
    const DWORD lastLine = static_cast<DWORD>(kBase.rfind("\r\n") + 2);
    const DWORD length = static_cast<DWORD>(kBase.size());
    const std::vector<Step> steps = {
        {1, "{LEFT}{RIGHT}", [&] { return selectionIs(4, 4); }},
        {2, "^v", [&] { return textIs(kMarked); }},
        {3, "^a^c", [&] { return copied(kMarked); }},
        {6, "^z", [&] { return textIs(kBase); }},
        {8, "{HOME}", [&] { return selectionIs(0, 0); }},
        {9, "{UP 100}", [&] { return selectionIs(0, 0); }},
        {10, "+{DOWN 100}", [&] { return selection(edit).second >= lastLine; }},
        {11, "+{END}", [&] { return selectionIs(0, length); }},
        {12, "^c", [&] { return copied(kBase); }},
        {4, "{END}{RIGHT}", [&] { return selectionIs(length, length); }},
        {0, "Hi 4", [&] { return textIs(kBase + "Hi 4"); }},
        {0, "{BS 4}", [&] { return textIs(kBase); }},
        {13, "%ea", [&] { return selectionIs(0, length); }},
        {12, "^c", [&] { return copied(kBase); }},
    };
    std::vector<Figures> figures(steps.size());

    for (int run = 0; run < runs; ++run) {
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kBase.c_str()));
        SendMessageA(edit, EM_SETSEL, 4, 4);
        tool::setClipboardText(owner, "(!)");
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            sequence = GetClipboardSequenceNumber();
            program.keyboard.setKeyGuardState(step.guard);
            sendKeys(sender, step.keys);
            program.keyboard.setKeyGuardState(step.guard ? 99 : 0);
            const double returned = nowMs();
            Figures& f = figures[i];
            const auto& t = sender.lastTiming();
            ++f.runs;
            f.total += t.total;
            f.worst = std::max(f.worst, t.total);
            f.hook += t.hook;
            f.idle += t.idle;
            if (step.check()) continue;
            ++f.failures;
            while (!step.check() && nowMs() - returned < 2000)
                pump.dispatchPending();
            f.lateWorst = std::max(f.lateWorst, nowMs() - returned);
        }
    }
    program.keyboard.setKeyGuardState(0);

    std::printf("wait=%s runs=%d (ms per send: mean and worst; hook and idle: mean wait of each "
                "phase; late: worst delay of a failed check after send returned)\n",
                mode.c_str(), runs);
    std::printf("%-16s %5s %8s %8s %8s %8s %8s %8s\n", "step", "runs", "failures", "mean", "worst",
                "hook", "idle", "late");
    int failures = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Figures& f = figures[i];
        failures += f.failures;
        std::printf("%-16s %5d %8d %8.2f %8.2f %8.2f %8.2f %8.2f\n", steps[i].keys, f.runs,
                    f.failures, f.total / f.runs, f.worst, f.hook / f.runs, f.idle / f.runs,
                    f.lateWorst);
    }
    std::printf("failures=%d replay=\"%s\"\n", failures, program.keyboard.replayKeys().c_str());
    std::fflush(stdout);
    return 0;
}
