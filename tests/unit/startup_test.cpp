/*
 * Drives startUp on a fake desktop and checks what it leaves behind: the ordered journal of shell
 * calls, the returned outcome, files in the program folder, clipboard, timers and tray.
 * StartUpSequence hands startUp the fixture folder without its trailing separator and gives tests
 * the fake window list, so screen metrics and other windows can be set before the call.
 * InterruptedSnapshot adds a leftover snapshot note and clipboard backup to check the restore
 * path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/startup.h"
#include "shell/timer_events.h"
#include "shell_fixture.h"

namespace snapkin {
namespace {

using fake::Journal;

struct StartUpSequence : fake::ShellFixture {
    // folder.path() ends in a separator, as the later folder.path() + "Data/" shows, so the last
    // character is dropped before the root goes to startUp.
    std::string root() {
        std::string r = folder.path();
        r.pop_back();
        return r;
    }
    // Tests set metrics and the other top-level windows here before calling startUp.
    fake::FakeDesktopWindows& windows() { return desktop.shell.desktop; }
};

TEST_F(StartUpSequence, FirstRunEndsHiddenInTheTrayInTheOrderOfItsSteps) {
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    // Every step is pinned in order, so moving a timer, tray or window call inside startUp breaks
    // this list.
    EXPECT_EQ(journal(), (Journal{
                             "window.load",
                             "window.icon ProgramIcon",
                             "Timer1 on",
                             "TimerGrab on",
                             "tray.add BlueFrown",
                             "find ' Snapkin !'",
                             "window.caption ' Snapkin !'",
                             "Timer1 off", // own formats registered meanwhile
                             "Timer1 on",
                             "window.preview FFFFFF",
                             "window.move 228,126",
                             "window.show",
                             "yield",
                             "window.minimize",
                             "window.hide",
                             "tray.delete",
                             "tray.add BlueFrown",
                         }));
    EXPECT_EQ(desktop.help.pages, std::vector<int>{0}); // the first-run page, before all this
    EXPECT_EQ(program.presetList.size(), 8u);
    EXPECT_TRUE(folder.exists("Data/Progs.dat"));
    ASSERT_FALSE(desktop.input.memberCalls.empty());
    EXPECT_EQ(desktop.input.memberCalls.back().member, 24) << "the function key is armed";
    EXPECT_EQ(desktop.input.memberCalls.back().value, 123u + 262144u) << "Alt+F12 last";
    EXPECT_TRUE(desktop.clipboard.isAvailable(program.clipStore.ownFormats[0]))
        << "the clipboard carries the first own format";
    // -1 means no snapshot slot has been used yet.
    EXPECT_EQ(program.snap.lastSlot, -1);
    EXPECT_EQ(program.helpPage, 0);
    EXPECT_TRUE(folder.exists("Snapkin.ini"));
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"BlueFrown"});
    fake::FakeMainWindow& w = desktop.shell.window;
    EXPECT_TRUE(w.minimized);
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(w.caption(), " Snapkin !");
    EXPECT_EQ(program.shell.iconState, 0);
    EXPECT_EQ(program.shell.closeRequested, 0);
    EXPECT_EQ(program.shell.disabled, 0);
    EXPECT_TRUE(desktop.timers.isEnabled(TimerId::Timer1));
    EXPECT_TRUE(desktop.timers.isEnabled(TimerId::TimerGrab));
    EXPECT_FALSE(desktop.timers.isEnabled(TimerId::TimerPlusMinus));
}

TEST_F(StartUpSequence, LargeFontsShowTheLargePicturesFromTheFirstMoment) {
    // These metrics switch start-up to the pictures with the 20 suffix and move the window's left
    // edge to 157, where the first-run case used 228.
    windows().metrics = {1024, 768, 12, 12};
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    EXPECT_EQ(desktop.shell.window.icon,
              desktop.shell.pictures.iconHandle(PictureId::YellowSmile20));
    for (const Bytes& record : desktop.shell.tray.records)
        EXPECT_EQ(fake::FakePictures::nameOf(fake::FakeNotificationArea::decode(record).icon),
                  "BlueFrown20");
    EXPECT_EQ(desktop.shell.window.left, 157);
}

TEST_F(StartUpSequence, ATooSmallScreenShowsTheNoticeAndEndsBeforeTheTray) {
    // Both metrics end at once; a fresh desktop and program are wired for each, so the journal
    // holds only this start.
    for (ScreenMetrics small : {ScreenMetrics{640, 480, 15, 15}, ScreenMetrics{800, 600, 12, 12}}) {
        fake::FakeDesktop d;
        Program p;
        d.wire(p);
        d.shell.desktop.metrics = small;
        ASSERT_EQ(startUp(p, root()), StartUpOutcome::EndAtOnce);
        const Journal& j = d.shell.journal;
        ASSERT_EQ(j.size(), 6u);
        // The first two journal entries are skipped; Timer1 is switched off before the notice, and
        // no tray record is ever written.
        EXPECT_EQ(Journal(j.begin() + 2, j.end()),
                  (Journal{"Timer1 on", "TimerGrab on", "Timer1 off", "notice"}))
            << small.widthPixels;
        EXPECT_TRUE(d.shell.tray.records.empty());
    }
}

TEST_F(StartUpSequence, ASecondInstanceBringsTheFirstToTheFrontAndLeavesNoIcon) {
    // Only the caption equal to " Snapkin !" counts; the one with a trailing space is passed over,
    // and "front 1234" names the matching handle in hex.
    windows().others.push_back({0x1234, " Snapkin !"});
    windows().others.push_back({0x99, " Snapkin ! "});
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::EndAtOnce);
    const Journal& j = journal();
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(Journal(j.end() - 3, j.end()),
              (Journal{"find ' Snapkin !'", "front 1234", "tray.delete"}));
    EXPECT_TRUE(trayIcons().empty());
    EXPECT_EQ(desktop.shell.window.caption(), "");
    EXPECT_FALSE(desktop.shell.window.visible);
}

TEST_F(StartUpSequence, ACaptionThatOnlyLooksAlikeIsNoOtherInstance) {
    // Neither a caption missing the leading space nor one missing the space before "!" is taken
    // for a running instance.
    windows().others.push_back({0x99, "Snapkin !"});
    windows().others.push_back({0x98, " Snapkin!"});
    EXPECT_EQ(startUp(program, root()), StartUpOutcome::Running);
}

TEST_F(StartUpSequence, ATickDueWhileTheWindowShowsRunsBeforeItIsMinimized) {
    int ticks = 0;
    // onYield runs at the journal's "yield" step, while the window is still shown; calling
    // timer1Event there stands for a tick that falls due then.
    desktop.loop.onYield = [&] {
        ++ticks;
        EXPECT_TRUE(desktop.shell.window.visible);
        timer1Event(program);
    };
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(desktop.shell.exit.ended);
    EXPECT_FALSE(desktop.shell.window.visible);
}

// The program was ended during a snapshot: the note of it is still in the Data folder. Starts
// with "Clip.sav" holding `backup` and "(!)" on the clipboard; answers the clipboard's text.
struct InterruptedSnapshot : StartUpSequence {
    // Writes the backup and an empty note, puts "(!)" on the clipboard as another program's copy,
    // starts, and checks the note was removed.
    std::string startWith(const Bytes& backup) {
        std::filesystem::create_directories(folder.path() + "Data");
        folder.write("Data/Clip.sav", backup);
        folder.write("Data/Snapshot.run", {});
        desktop.clipboard.otherProgramCopies({fake::textEntry("(!)")});
        EXPECT_EQ(startUp(program, root()), StartUpOutcome::Running);
        EXPECT_FALSE(folder.exists("Data/Snapshot.run")) << "the note is gone";
        const auto* text = desktop.clipboard.find(kFormatText);
        // No text format on the clipboard gives an empty answer.
        if (!text) return "";
        const std::string now(text->data.begin(), text->data.end());
        // The clipboard text ends at its NUL; with no NUL, find gives npos and substr keeps the
        // whole text.
        return now.substr(0, now.find('\0'));
    }
};

TEST_F(InterruptedSnapshot, TheBackedUpClipboardComesBackAtTheNextStart) {
    // A backup that holds a text entry of "words" with its NUL; start-up puts it back in place of
    // "(!)".
    const Bytes plainText = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,   1,   0,   0,   0,   0,
                             0,    0,    0,    6,    0, 0, 0, 'w', 'o', 'r', 'd', 's', 0};
    EXPECT_EQ(startWith(plainText), "words");
}

TEST_F(InterruptedSnapshot, AnEmptyBackupOfPrivateContentLeavesTheClipboardAlone) {
    // A backup holding only its header and a zero count restores nothing.
    EXPECT_EQ(startWith({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), "(!)");
}

TEST_F(StartUpSequence, CreatesTheDataFolderAndKeepsAnExistingOne) {
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("Data")));
    EXPECT_EQ(program.folders.dataFolder, folder.path() + "Data/");

    folder.write("Data/keep.txt", {1});
    // A second program started on the same root finds the folder and neither remakes nor empties
    // it.
    fake::ProgramOnFakeDesktop second;
    ASSERT_EQ(startUp(second.program, root()), StartUpOutcome::Running);
    EXPECT_TRUE(folder.exists("Data/keep.txt"));
}

} // namespace
} // namespace snapkin
