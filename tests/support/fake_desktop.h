#pragma once
// A fake desktop that behaves like the parts of Windows the core talks to, for native tests.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fake_clipboard.h"
#include "fake_crypto.h"
#include "fake_desktop_changes.h"
#include "fake_editor.h"
#include "fake_editor_reader.h"
#include "fake_editor_selection.h"
#include "fake_event_loop.h"
#include "fake_input.h"
#include "fake_preview.h"
#include "fake_registry.h"
#include "fake_rows.h"
#include "fake_shell.h"
#include "fake_timers.h"
#include "fake_window_system.h"
#include "platform/platform.h"
#include "program.h"

namespace snapkin::fake {

// Attribute questions over real files; paths in `hidden` behave like hidden or system files,
// paths in `resetFails` refuse the attribute reset.
class FakeFileAttributes : public FileAttributes {
public:
    bool plainSearchFinds(const std::string& path) override;
    bool resetToNormal(const std::string& path) override;
    std::set<std::string> hidden;
    std::set<std::string> resetFails;
};

// A manual clock. Each tickCount() read advances it by `autoAdvance`; a sleep advances it by
// its length.
class FakeClock : public Clock {
public:
    std::uint32_t tickCount() override {
        std::uint32_t now = ticks;
        ticks += autoAdvance;
        ++reads;
        return now;
    }
    void sleep(std::uint32_t milliseconds) override {
        ticks += milliseconds;
        slept += milliseconds;
    }
    std::string timeOfDay() override { return time; }
    std::uint32_t ticks = 0;
    std::uint64_t slept = 0;
    std::uint32_t autoAdvance = 1;
    std::uint64_t reads = 0;
    std::string time = "14:05:09";
};

class FakeSound : public Sound {
public:
    void playAsync(const std::string& path) override { played.push_back(path); }
    // The file names of the sounds played, in order, without their folder.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const std::string& path : played)
            result.push_back(std::filesystem::path(path).filename().string());
        return result;
    }
    std::vector<std::string> played;
};

class FakeHelpBrowser : public HelpBrowser {
public:
    void showHelpPage(int page) override { pages.push_back(page); }
    void openWebPage(const std::string& target) override { webPages.push_back(target); }
    std::vector<int> pages;
    std::vector<std::string> webPages;
};

// The fake system's code page is ISO 8859-1: each byte is the character of the same number;
// its OEM code page is ASCII. A character a page lacks becomes "?".
class FakeCodePage : public CodePage {
public:
    std::string toUtf8(std::string_view systemText) override;
    std::string fromUtf16(std::u16string_view text, bool oem) override;
    std::uint32_t localeId() override { return 0x0409; }
};

// Counts how often the tray popup was told to close.
class FakePopupMenu : public PopupMenu {
public:
    void hidePopup() override { ++hides; }
    int hides = 0;
};

// The whole fake desktop. wire() connects a Program to it, including the main window's
// events that reach the program's handlers.
struct FakeDesktop {
    FakeFileAttributes files;
    FakeClock clock;
    FakeSound sound;
    FakeHelpBrowser help;
    FakeTimers timers;
    FakeWindowSystem windows;
    FakeRows rows;
    FakeEventLoop loop;
    FakeClipboard clipboard;
    FakeEditor editor;
    FakeInput input{editor};
    FakeEditorSelection selection{editor, windows};
    FakeEditorReader editors{windows};
    FakePopupMenu popup;
    FakeShell shell;
    FakePreviewPane preview;
    FakeMessageBoxes messages;
    FakeUserRegistry registry;
    FakeProgramFile programFile;
    FakeDesktopChanges changes;
    SystemCalls systemCalls; // what the program asked the windows, clipboard and timers
    FakeCodePage codePage;
    FakeCrypto crypto;

    FakeDesktop() {
        timers.journal = &shell.journal;
        loop.journal = &shell.journal;
        for (SystemCalls** calls : {&windows.calls, &clipboard.calls, &timers.calls,
                                    &shell.desktop.calls, &shell.window.calls})
            *calls = &systemCalls;
        windows.changes = clipboard.changes = shell.desktop.changes = &changes;
    }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // The only way a Program gets the fake desktop as its platform.
    void wire(Program& program);
};

} // namespace snapkin::fake
