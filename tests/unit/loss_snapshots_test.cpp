#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "clipstore/clipboard_backup.h"
#include "clipstore/own_formats.h"
#include "settings/presets_file.h"
#include "shell/main_tick.h"
#include "shell_fixture.h"
#include "snap/loss_snapshots.h"
#include "snap/snapshot_store.h"

namespace snapkin {
namespace {

// Two notepads (watched by the default presets) with unsaved text, and a window nobody
// watches. Quiet snapshots stay off: these moments read the editors whatever that setting.
struct LossMoments : fake::ShellFixture {
    std::uintptr_t letter = 0, notes = 0, other = 0;

    LossMoments() {
        std::filesystem::create_directories(program.folders.dataFolder);
        program.presetList = defaultPresets();
        registerOwnFormats(program);
        desktop.clipboard.otherProgramCopies({fake::textEntry("the user's words")});
        EXPECT_TRUE(backUpClipboardIfChanged(program));
        letter = desktop.windows.add("letter.txt - notepad");
        notes = desktop.windows.add("notes.txt - notepad");
        other = desktop.windows.add("Calculator");
        desktop.editors.controls = {
            {letter, "Edit", false, false, false, false, true, u"dear sir", 4},
            {notes, "Edit", false, false, false, false, true, u"buy milk", 0},
            {other, "Edit", false, false, false, false, true, u"42", 0}};
        desktop.windows.foreground = letter;
        mainTick(program); // the tick has seen the notepad in front
    }
    // A dialog box of `cls` owned by `owner` comes to the front.
    std::uintptr_t prompt(std::uintptr_t owner, const std::string& cls = kDialogClass) {
        const std::uintptr_t dialog = desktop.windows.add("Notepad");
        desktop.windows.windows[dialog].className = cls;
        desktop.windows.windows[dialog].owner = owner;
        desktop.windows.bringToFront(dialog);
        return dialog;
    }
    std::string slotText(int slot) const {
        const Bytes b = folder.read("Data/" + slotDescriptionName(slot));
        return std::string(b.begin(), b.end() - 50);
    }
    std::string slotDescription(int slot) const {
        const Bytes b = folder.read("Data/" + slotDescriptionName(slot));
        return std::string(b.end() - 50, b.end());
    }
};

TEST_F(LossMoments, ASavePromptOfAWatchedWindowIsSnapshottedOnceWithoutKeysOrClipboard) {
    struct Case {
        const char* what;
        std::string cls;
        bool ownerWatched;
        std::int16_t setting;
        bool stored;
    };
    const Case cases[] = {
        {"a dialog of a watched window", kDialogClass, true, 1, true},
        {"a dialog of a window nobody watches", kDialogClass, false, 1, false},
        {"another class of window", "Notepad", true, 1, false},
        {"the setting off", kDialogClass, true, 0, false},
        {"the setting anything but 0", kDialogClass, true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.settingsExtension.snapBeforeLoss = c.setting;
        desktop.editors.controls[0].text += u" more"; // each time a new text
        const std::int16_t slotBefore = program.snap.lastSlot;
        const std::size_t keysBefore = desktop.input.delivered.size();
        const int opensBefore = desktop.clipboard.openAttempts;
        const std::uintptr_t dialog = prompt(c.ownerWatched ? letter : other, c.cls);
        mainTick(program);
        mainTick(program); // the same prompt still in front
        EXPECT_EQ(program.snap.lastSlot, c.stored ? slotBefore + 1 : slotBefore);
        EXPECT_EQ(desktop.input.delivered.size(), keysBefore);
        EXPECT_EQ(desktop.clipboard.openAttempts, opensBefore);
        EXPECT_EQ(desktop.windows.foreground, dialog) << "the focus stays where it was";
        desktop.windows.bringToFront(letter);
        mainTick(program);
    }
    EXPECT_EQ(slotText(0), "dear(!) sir more");
    // An auto-snap's description, named by the preset that watches the owner.
    EXPECT_EQ(slotDescription(0).substr(5), " -  notepad" + std::string(34, ' '));
}

TEST_F(LossMoments, APromptRepeatingTheNewestSlotStoresNothing) {
    prompt(letter);
    mainTick(program);
    ASSERT_EQ(program.snap.lastSlot, 0);
    desktop.windows.bringToFront(letter);
    mainTick(program);
    prompt(letter);
    mainTick(program);
    EXPECT_EQ(program.snap.lastSlot, 0);
}

TEST_F(LossMoments, SessionEndSnapshotsEveryWatchedWindowWithinItsBound) {
    EXPECT_EQ(snapAtSessionEnd(program), 2);
    EXPECT_EQ(slotText(0), "(!)buy milk");
    EXPECT_EQ(slotText(1), "dear(!) sir");
    EXPECT_TRUE(desktop.input.delivered.empty());
    // Find reads the user's words, without the marker.
    const Bytes words = folder.read("Data/Clip0.txt");
    EXPECT_TRUE(std::string(words.begin(), words.end()).ends_with("\nbuy milk"));

    // Each read takes most of the bound: the sweep stops once it is spent.
    for (auto& control : desktop.editors.controls)
        control.text += u" again";
    desktop.editors.onRead = [this] { desktop.clock.ticks += kSessionEndBoundMs - 500; };
    EXPECT_EQ(snapAtSessionEnd(program), 2);
    desktop.editors.reads = 0;
    desktop.editors.onRead = [this] { desktop.clock.ticks += kSessionEndBoundMs; };
    for (auto& control : desktop.editors.controls)
        control.text += u" and again";
    EXPECT_EQ(snapAtSessionEnd(program), 1);
    EXPECT_EQ(desktop.editors.reads, 1);
}

TEST_F(LossMoments, SessionEndDuringATickOrWhileDisabledReadsNothing) {
    program.tick.running = true;
    EXPECT_EQ(snapAtSessionEnd(program), 0);
    program.tick.running = false;
    program.shell.disabled = 1;
    EXPECT_EQ(snapAtSessionEnd(program), 0);
    program.shell.disabled = 0;
    program.settingsExtension.snapBeforeLoss = 0;
    EXPECT_EQ(snapAtSessionEnd(program), 0);
    EXPECT_EQ(desktop.editors.reads, 0);
}

} // namespace
} // namespace snapkin
