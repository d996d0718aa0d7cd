// Runs the keyboard guard, the hotkeys and send-keys over the real hooks, for the Wine tests.
//
//   keyboard_probe guard          KeyGuardState 99
//   keyboard_probe idle M         KeyGuardState 0, PlusMinusModifier M
//   keyboard_probe fkey N         FunctionKey N, registered as at start-up
//   keyboard_probe watchdog       KeyGuardState 99 with the keyboard hook removed at once
//   keyboard_probe watchdog-look  the same, with a watchdog that looks every 500 ms instead of
//                                 waiting for raw input reports
//   keyboard_probe send KEYS S    sends KEYS to the foreground window under KeyGuardState S,
//                                 prints the clipboard, ends
//   keyboard_probe text           prints notepad's text, ends
//
// The long-running modes print "ready" once the hooks are in, a line for each timer change and
// popup close, and "snapAction N" for each request (which they then take back to 0); they end when
// a file "stop" appears in the current folder (or after 60 s) and print the state the handlers
// left.
#include <windows.h>

#include <cstring>
#include <string>

#include "program.h"
#include "shell/keyboard_follow_ups.h"
#include "tool_support.h"
#include "watch/key_guard.h"
#include "watch/send_keys_parser.h"
#include "win32/hook_thread.h"
#include "win32/message_pump.h"
#include "win32/win32_key_sender.h"

using namespace snapkin;

namespace {

class PrintingTimers : public Timers {
public:
    void setEnabled(TimerId id, bool enabled) override {
        const char* names[] = {"Timer1", "TimerGrab", "TimerPlusMinus", "TimerTrayRetry"};
        enabled_[static_cast<int>(id)] = enabled;
        tool::say(std::string("timer ") + names[static_cast<int>(id)] + (enabled ? " on" : " off"));
    }
    bool isEnabled(TimerId id) override { return enabled_[static_cast<int>(id)]; }

private:
    bool enabled_[kTimerCount] = {true, true, false, false};
};

class PrintingPopup : public PopupMenu {
public:
    void hidePopup() override { tool::say("popup hidden"); }
};

void runUntilStopFile(Program& program, win32::MessagePump& pump) {
    const DWORD end = GetTickCount() + 60000;
    while (GetFileAttributesA("stop") == INVALID_FILE_ATTRIBUTES &&
           static_cast<LONG>(end - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        pump.dispatchPending();
        if (program.shell.snapAction != 0) {
            tool::say("snapAction " + std::to_string(program.shell.snapAction));
            program.shell.snapAction = 0;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string arg = argc > 2 ? argv[2] : "";
    if (mode == "text") {
        tool::say("notepad=" + tool::escaped(tool::windowText(tool::notepadEdit())));
        return 0;
    }

    PrintingTimers timers;
    PrintingPopup popup;
    Program program;
    ProgramKeyboardHandlers handlers(program);
    win32::HookThread hookThread(handlers);
    win32::MessagePump pump;
    win32::Win32KeySender sender(pump, &hookThread);
    program.platform.timers = &timers;
    program.platform.popup = &popup;
    program.platform.hooks = &hookThread.hooks();
    program.platform.keys = &sender;
    program.settings.functionKey = 1;
    if (mode == "watchdog-look") hookThread.watchByLookingForTest();
    if (!hookThread.start()) {
        tool::say("hooks not installed");
        return 2;
    }

    if (mode == "send") {
        // A window of this thread owns the clipboard first, as the snapshot methods' does.
        HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                     nullptr);
        tool::setClipboardText(owner, "before");
        program.keyboard.setKeyGuardState(
            static_cast<std::int16_t>(argc > 3 ? std::atoi(argv[3]) : 0));
        const bool sent = sendKeys(*program.platform.keys, arg);
        program.keyboard.setKeyGuardState(0);
        tool::say(std::string("sent=") + (sent ? "1" : "0"));
        tool::say("ms=" + std::to_string(sender.lastTiming().total));
        tool::say("clipboard=" + tool::escaped(tool::clipboardText(owner)));
        tool::say("notepad=" + tool::escaped(tool::windowText(tool::notepadEdit())));
        return sent ? 0 : 1;
    }
    const bool watchdog = mode == "watchdog" || mode == "watchdog-look";
    if (mode == "guard" || watchdog) {
        program.keyboard.setKeyGuardState(99);
    } else if (mode == "idle") {
        program.settings.plusMinusModifier = static_cast<std::int16_t>(std::atoi(arg.c_str()));
    } else if (mode == "fkey") {
        program.settings.functionKey = static_cast<std::int16_t>(std::atoi(arg.c_str()));
    } else {
        tool::say("unknown mode");
        return 2;
    }
    publishKeyboardSettings(program);
    registerFunctionKeys(program);
    if (watchdog) hookThread.dropKeyboardHookForTest();
    tool::say(std::string("watch=") + (hookThread.watchesRawInput() ? "raw" : "looking"));
    tool::say("ready");

    runUntilStopFile(program, pump);
    tool::say("replay=" + program.keyboard.replayKeys());
    tool::say("toggleIsPlus=" + std::to_string(program.watch.toggleIsPlus));
    tool::say("reinstalls=" + std::to_string(hookThread.reinstalls()));
    tool::say("putBackAfterMs=" + std::to_string(hookThread.putBackAfterMs()));
    tool::say("notepad=" + tool::escaped(tool::windowText(tool::notepadEdit())));
    return 0;
}
