// Measures how long a primary snapshot keeps the keyboard locked, and where that time goes.
//   snap_bench RUNS [sealed]
//                       takes RUNS snapshots of the foreground window (the function key's
//                       kind) with the program's own core and Win32 layer, and prints, per
//                       run and as medians, the locked time split into its parts; "sealed"
//                       stores them as "Encrypt stored snapshots" does
// After each snapshot it sends the same keys again alone, with the guard idle and "(!)" on the
// clipboard as the snapshot had it, and times them: the editor's own time for those keys. The
// reference for the locked time is the mandated 500 ms wait plus that time; the figure to
// watch is the locked time beyond it.
// It hosts the program's pieces as WinMain does, with every clipboard session, send-keys call
// and sound timed on the way through. Exit code 0 when every snapshot ran to its end.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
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
#include "util/file_sealing.h"
#include "win32/hook_thread.h"
#include "win32/message_pump.h"
#include "win32/win32_clipboard.h"
#include "win32/win32_key_sender.h"
#include "win32/win32_platform.h"

using namespace snapkin;

namespace {

using bench::median;
using bench::nowMs;

// One timed stretch of a snapshot.
struct Span {
    std::string what;
    double from, to;
};

// The keys of one send-keys call under the guard state they were sent with.
struct Send {
    std::int16_t guard;
    std::vector<KeyEvent> events;
};

class TimedKeys : public KeySender {
public:
    TimedKeys(KeySender& inner, Program& program, std::vector<Span>& log)
        : inner_(inner), program_(program), log_(log) {}
    bool send(const std::vector<KeyEvent>& events) override {
        const double t0 = nowMs();
        const std::int16_t guard = program_.keyboard.keyGuardState();
        const bool ok = inner_.send(events);
        log_.push_back({guard == 0 ? "replay" : "keys " + std::to_string(guard), t0, nowMs()});
        if (guard != 0) sent.push_back({guard, events});
        return ok;
    }
    // The snapshot's own sends since the last clear, in order.
    std::vector<Send> sent;
    void setWaitBound(std::uint32_t ms) override { inner_.setWaitBound(ms); }

private:
    KeySender& inner_;
    Program& program_;
    std::vector<Span>& log_;
};

class TimedSound : public Sound {
public:
    explicit TimedSound(std::vector<Span>& log) : log_(log) {}
    void playAsync(const std::string& path) override {
        const double t = nowMs();
        log_.push_back({"sound " + path.substr(path.find_last_of("\\/") + 1), t, t});
    }

private:
    std::vector<Span>& log_;
};

// Forwards to the real clock and times each sleep (the pause after the snap sound).
class TimedClock : public Clock {
public:
    TimedClock(Clock& inner, std::vector<Span>& log) : inner_(inner), log_(log) {}
    std::uint32_t tickCount() override { return inner_.tickCount(); }
    void sleep(std::uint32_t milliseconds) override {
        const double t0 = nowMs();
        inner_.sleep(milliseconds);
        log_.push_back({"sleep", t0, nowMs()});
    }
    std::string timeOfDay() override { return inner_.timeOfDay(); }

private:
    Clock& inner_;
    std::vector<Span>& log_;
};

// Forwards to the real clipboard and times each session from its open to its close.
class TimedClipboard : public Clipboard {
public:
    TimedClipboard(Clipboard& inner, std::vector<Span>& log) : inner_(inner), log_(log) {}
    bool open() override {
        const bool ok = inner_.open();
        if (ok) openedAt_ = nowMs();
        return ok;
    }
    void close() override {
        inner_.close();
        log_.push_back({"clipboard", openedAt_, nowMs()});
    }
    bool empty() override { return inner_.empty(); }
    ClipboardFormat nextFormat(ClipboardFormat after) override { return inner_.nextFormat(after); }
    std::string formatName(ClipboardFormat id, int chars) override {
        return inner_.formatName(id, chars);
    }
    ClipboardFormat registerName(const std::string& name) override {
        return inner_.registerName(name);
    }
    bool isAvailable(ClipboardFormat id) override { return inner_.isAvailable(id); }
    BlockRead readBlock(ClipboardFormat id,
                        const std::function<void(std::span<const std::uint8_t>)>& r) override {
        // The clipboard's handing over of the block apart from what the reader does with it.
        double reading = 0;
        const double t0 = nowMs();
        const BlockRead result = inner_.readBlock(id, [&](std::span<const std::uint8_t> bytes) {
            const double r0 = nowMs();
            r(bytes);
            reading += nowMs() - r0;
        });
        log_.push_back({"block handed over", t0, nowMs() - reading});
        return result;
    }
    std::unique_ptr<ClipboardBlock> allocateBlock(std::size_t size) override {
        return inner_.allocateBlock(size);
    }
    bool setData(ClipboardFormat id, std::unique_ptr<ClipboardBlock> block) override {
        return inner_.setData(id, std::move(block));
    }
    std::uint32_t sequenceNumber() override { return inner_.sequenceNumber(); }

private:
    Clipboard& inner_;
    std::vector<Span>& log_;
    double openedAt_ = 0;
};

// The parts of one snapshot's locked time, from the log of its timed stretches. The lock
// starts just before the snap sound and ends as the restore's clipboard session closes.
std::map<std::string, double> parts(const std::vector<Span>& log) {
    std::map<std::string, double> out;
    const auto sound = std::find_if(
        log.begin(), log.end(), [](const Span& s) { return s.what == "sound Snapkinsnap.wav"; });
    if (sound == log.end()) return out;
    std::vector<Span> sessions;
    for (auto it = sound; it != log.end(); ++it)
        if (it->what == "clipboard") sessions.push_back(*it);
    // Sessions after the sound: [backup], clear and marker, save, restore.
    if (sessions.size() < 3) return out;
    const Span& prepare = sessions[sessions.size() - 3];
    const Span& save = sessions[sessions.size() - 2];
    const Span& restore = sessions.back();
    out["wait 500"] = prepare.from - sound->from;
    // Within it: the sleeps, and from the last sleep's end to the clipboard cleared.
    double slept = 0, lastSleepEnd = sound->from;
    for (auto it = sound; it != log.end() && it->from < prepare.from; ++it)
        if (it->what == "sleep") {
            slept += it->to - it->from;
            lastSleepEnd = it->to;
        }
    out["wait: sleeping"] = slept;
    out["wait: after the sleep"] = prepare.from - lastSleepEnd;
    out["marker"] = prepare.to - prepare.from;
    double keys = 0;
    double lastKeyEnd = save.to;
    for (auto it = sound; it != log.end(); ++it) {
        if (it->what.rfind("keys ", 0) == 0) {
            out[it->what] += it->to - it->from;
            keys += it->to - it->from;
            if (it->from > save.to) lastKeyEnd = it->to;
        }
        if (it->what == "replay") out["replay"] = it->to - it->from;
    }
    out["save"] = save.to - save.from;
    for (const Span& s : log)
        if (s.what == "block handed over" && s.from >= save.from && s.from <= save.to)
            out["save: blocks handed over"] += s.to - s.from;
    out["tmb, store"] = restore.from - lastKeyEnd;
    out["restore"] = restore.to - restore.from;
    out["locked"] = restore.to - sound->from;
    out["keys (editor)"] = keys;
    out["overhead"] = out["locked"] - out["wait 500"] - keys;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<Span> log;

    HWND owner = CreateWindowExA(0, "STATIC", "snap bench", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    win32::Win32Platform system;
    Program program;
    program.platform.files = &system.files;
    TimedClock clock(system.clock, log);
    program.platform.clock = &clock;
    program.platform.windows = &system.windows;
    program.platform.selection = &system.selection;
    program.platform.codePage = &system.codePage;
    win32::Win32Clipboard realClipboard([owner] { return owner; });
    TimedClipboard clipboard(realClipboard, log);
    TimedSound sound(log);
    win32::MessagePump loop;
    bench::IdleTimers timers;
    tool::QuietRows rows;
    ProgramKeyboardHandlers handlers(program);
    win32::HookThread hookThread(handlers);
    win32::Win32KeySender realKeys(loop, &hookThread);
    TimedKeys keys(realKeys, program, log);
    program.platform.clipboard = &clipboard;
    program.platform.sound = &sound;
    program.platform.loop = &loop;
    program.platform.timers = &timers;
    program.platform.rows = &rows;
    program.platform.hooks = &hookThread.hooks();
    program.platform.keys = &keys;
    program.platform.windows->setMainWindow(reinterpret_cast<std::uintptr_t>(owner));
    program.folders = makeFolders(win32::programFolder());
    CreateDirectoryA(program.folders.dataFolder.c_str(), nullptr);
    win32::Win32Crypto crypto;
    SealingKey key;
    if (argc > 2 && std::string(argv[2]) == "sealed") {
        if (!crypto.randomBytes(key.key) || !crypto.randomBytes(key.id)) return 2;
        setFileSealing({program.folders.dataFolder, &crypto, key, true});
    }
    if (!hookThread.start()) {
        tool::say("hooks not installed");
        return 2;
    }
    registerOwnFormats(program);

    const std::size_t length = tool::windowText(tool::notepadEdit()).size();
    const std::string userClipboard = "the user's clipboard";
    tool::setClipboardText(owner, userClipboard);
    std::map<std::string, std::vector<double>> all;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        // As a main tick leaves it before the function key is pressed: backed up and marked.
        backUpClipboardIfChanged(program);
        log.clear();
        keys.sent.clear();
        grabit(program, 2);
        auto p = parts(log);
        ok &= !p.empty();
        Sleep(300);
        // The same keys alone: the clipboard as the paste found it, the guard idle.
        tool::setClipboardText(owner, "(!)");
        double alone = 0;
        for (const Send& send : keys.sent) {
            const double t0 = nowMs();
            ok &= realKeys.send(send.events);
            alone += nowMs() - t0;
        }
        tool::setClipboardText(owner, userClipboard);
        if (!p.empty()) {
            p["keys alone"] = alone;
            p["reference"] = 500 + alone;
            p["beyond reference"] = p["locked"] - p["reference"];
        }
        std::string line = "run " + std::to_string(run) + ":";
        for (const auto& [what, ms] : p) {
            all[what].push_back(ms);
            char buf[64];
            std::snprintf(buf, sizeof buf, " %s=%.1f", what.c_str(), ms);
            line += buf;
        }
        tool::say(line);
        Sleep(300);
    }
    tool::say("document " + std::to_string(length) + " characters, medians of " +
              std::to_string(runs) +
              " snapshots, ms (reference: 500 ms wait + keys alone; aim: "
              "beyond reference at most 30):");
    for (const auto& [what, values] : all) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "  %-14s %8.1f", what.c_str(), median(values));
        tool::say(buf);
    }
    return ok ? 0 : 1;
}
