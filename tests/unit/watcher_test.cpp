/*
 * Drives the window watcher on a fake desktop. getCaps reads the foreground window's caption, and
 * the caption of that window's first child's first child, into program.watch.windowCaptions in
 * lower case. whatsItNow matches those captions against the toggle list and then the preset list,
 * and records the match and its state. timerPlusMinusTick later acts on that recorded match. Match
 * numbers follow one scheme: presets count from 1 and toggle entries from 101. The fixture gives
 * each test the default presets, a data folder and the program's own main window.
 */
#include <gtest/gtest.h>

#include "program_on_fake_desktop.h"
#include "settings/presets_file.h"
#include "watch/get_caps.h"
#include "watch/plus_minus.h"
#include "watch/whats_it_now.h"

namespace snapkin {
namespace {

struct WatcherTest : ::testing::Test, fake::ProgramOnFakeDesktop {
    fake::FakeWindowSystem& windows = desktop.windows;

    WatcherTest() {
        program.folders.dataFolder = folder.path();
        program.presetList = defaultPresets();
        // With the main window registered, tests can put it in front and check that the watcher
        // does not examine it.
        windows.setMainWindow(windows.add(" Snapkin !"));
    }
    // Puts a new window in front; with an inner caption it gets a child with such a child.
    WindowId front(const std::string& caption, const char* inner = nullptr) {
        windows.foreground = inner ? windows.addNested(caption, inner) : windows.add(caption);
        return windows.foreground;
    }
    // Index 0 is the foreground window's caption and index 1 its grandchild's, both as getCaps
    // last stored them.
    const std::array<std::string, 2>& captions() const { return program.watch.windowCaptions; }
};

TEST_F(WatcherTest, GetCapsReadsTheWindowAndItsGrandchildInLowerCase) {
    WindowId w = front("Inbox - Mail", "Write Email TO Bob");
    EXPECT_EQ(getCaps(program), 1);
    EXPECT_EQ(captions()[0], "inbox - mail");
    EXPECT_EQ(captions()[1], "write email to bob");

    // Only the first child in z-order counts, at both levels.
    windows.add("Later Child", w);
    EXPECT_EQ(getCaps(program), 1);
    EXPECT_EQ(captions()[1], "");
}

TEST_F(WatcherTest, GetCapsAnswersZeroAndKeepsTheOldCaptions) {
    front("Untitled - Notepad");
    ASSERT_EQ(getCaps(program), 1);

    windows.foreground = windows.mainWindow();
    EXPECT_EQ(getCaps(program), 0) << "the main window";
    WindowId minimized = front("Letter - Wordpad");
    windows.windows[minimized].minimized = true;
    EXPECT_EQ(getCaps(program), 0) << "a minimized window";
    // Both refusals left the captions from the last window that was read.
    EXPECT_EQ(captions()[0], "untitled - notepad");

    front("");
    EXPECT_EQ(getCaps(program), 0) << "no caption at all";
    windows.foreground = 0;
    EXPECT_EQ(getCaps(program), 0) << "no foreground window";
}

TEST_F(WatcherTest, AnExcludedCaptionStopsTheReadingAtOnce) {
    front("DeskTop", "Write Email");
    // Cleared so that the count afterwards holds only this call's caption reads.
    windows.captionsAsked.clear();
    EXPECT_EQ(getCaps(program), 0);
    EXPECT_EQ(windows.captionsAsked.size(), 1u) << "window 1 is not read";

    front("Inbox", "Recycle Bin");
    EXPECT_EQ(getCaps(program), 0) << "window 1 is checked as well";
    // The outer caption is stored before the excluded grandchild caption turns the answer to 0.
    EXPECT_EQ(captions()[0], "inbox");
}

TEST_F(WatcherTest, TheSecondLookupOfAWindowWithoutChildrenFollowsThePlatform) {
    // Windows and Wine answer no window for the first child of no window.
    front("Untitled - Notepad");
    EXPECT_EQ(getCaps(program), 1);
    EXPECT_EQ(captions()[1], "");

    // A system that answers with the top-level window has its caption matched too.
    windows.childOfNoWindow = windows.add("Re: lunch");
    front("Unlisted Viewer");
    EXPECT_EQ(whatsItNow(program), 1);
    EXPECT_EQ(captions()[1], "re: lunch");
    EXPECT_EQ(program.watch.matchedEntry, 6);
}

TEST_F(WatcherTest, ACaptionThatChangesBetweenLengthAndTextIsCutToTheLength) {
    WindowId w = front("Untitled - Notepad");
    // The reported length is 8, so only "untitled" of the text is kept. Reporting 40 still gives
    // the whole caption and no more.
    windows.lengthOverride[w] = 8;
    EXPECT_EQ(getCaps(program), 1);
    EXPECT_EQ(captions()[0], "untitled");
    windows.lengthOverride[w] = 40;
    EXPECT_EQ(getCaps(program), 1);
    EXPECT_EQ(captions()[0], "untitled - notepad");
}

struct MatchCase {
    const char* what;
    const char* caption;
    const char* inner; // caption of the grandchild, or none
    std::int16_t state;
    // Holds the 1-based preset number, or 100 plus the 1-based toggle number, or 0 for no match.
    std::int16_t matched;
};

TEST_F(WatcherTest, WhatsItNowMatchesPresetFragmentsInEitherCaption) {
    program.presetList.push_back({"Spreadsheet", 2});
    // Appended after the default list, these two match as entries 9 and 10, so the default list
    // holds eight presets.
    program.presetList.push_back({"Ledger", 3});
    const MatchCase cases[] = {
        {"blank before the word", "Untitled - Notepad", nullptr, 1, 1},
        {"the word alone", "Notepad", nullptr, 0, 0},
        {"case does not matter", "LETTER - WORDPAD", nullptr, 1, 2},
        {"trailing blank needs a word after it", "Corel WordPerfect - Doc", nullptr, 1, 4},
        {"trailing blank at the end of the caption", "Corel WordPerfect", nullptr, 0, 0},
        {"grandchild caption", "Mail", "Write Email", 1, 7},
        {"lower number wins", "Re: New Message", nullptr, 1, 6},
        {"type 2 is reported", "Budget Spreadsheet", nullptr, 2, 9},
        {"types beyond 2 are reported", "Ledger", nullptr, 3, 10},
        {"desktop caption excluded", "Desktop", nullptr, 0, 0},
        {"an excluded word inside a caption is not excluded", "My desktop notes", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        front(c.caption, c.inner);
        // 55 is a value that no case expects, so each expected 0 shows that whatsItNow wrote the
        // field.
        program.watch.matchedEntry = 55;
        EXPECT_EQ(whatsItNow(program), c.state);
        EXPECT_EQ(program.watch.autoSnapState, c.state);
        EXPECT_EQ(program.watch.matchedEntry, c.matched);
    }
}

TEST_F(WatcherTest, AnEmptyPresetNameMatchesEveryExaminedWindow) {
    // Inserted at index 2, the empty name becomes entry 3. Entries 1 and 2 miss this caption, so
    // the match is 3 with type 2.
    program.presetList.insert(program.presetList.begin() + 2, {"", 2});
    front("Anything At All");
    EXPECT_EQ(whatsItNow(program), 2);
    EXPECT_EQ(program.watch.matchedEntry, 3);
    windows.foreground = windows.mainWindow();
    EXPECT_EQ(whatsItNow(program), 0) << "only examined windows";
}

TEST_F(WatcherTest, AToggleEntryWinsOverAPresetAndMustMatchAWholeCaption) {
    program.watch.toggleList = {{"notepad", 1}, {"untitled - notepad", 2}, {"inner", 1}};
    front("Untitled - Notepad");
    EXPECT_EQ(whatsItNow(program), 2);
    // "notepad" misses because a toggle entry must equal the whole caption. The second entry hits
    // and gives 100 + 2 with its type 2, ahead of the Notepad preset's type 1.
    EXPECT_EQ(program.watch.matchedEntry, 102);

    front("Outer", "Inner");
    EXPECT_EQ(whatsItNow(program), 1);
    EXPECT_EQ(program.watch.matchedEntry, 103);
}

TEST_F(WatcherTest, WhatsItNowClearsTheMatchWhenThereIsNoWindowToExamine) {
    front("Untitled - Notepad");
    ASSERT_EQ(whatsItNow(program), 1);
    windows.foreground = windows.mainWindow();
    EXPECT_EQ(whatsItNow(program), 0);
    EXPECT_EQ(program.watch.matchedEntry, 0);
    EXPECT_EQ(program.watch.autoSnapState, 0);
}

TEST_F(WatcherTest, PresetsAfterTheHundredthNeverMatch) {
    // MatchedEntry 101 would name toggle entry 1.
    program.presetList.assign(100, PresetEntry{"never", 1});
    program.presetList.push_back({"Notepad", 1});
    front("Untitled - Notepad");
    // Preset 101 would match, but it is passed over because its number would read as toggle entry
    // 1. The 100 presets before it match nothing.
    EXPECT_EQ(whatsItNow(program), 0);
    EXPECT_EQ(program.watch.matchedEntry, 0);
}

// The plus/minus follow-up, as the keyboard guard leaves things: TimerPlusMinus on, Timer1 off.
struct PlusMinusTest : WatcherTest {
    // Each press also checks that the tick turns TimerPlusMinus off and Timer1 back on.
    void press(bool plus) {
        desktop.timers.setEnabled(TimerId::TimerPlusMinus, true);
        desktop.timers.setEnabled(TimerId::Timer1, false);
        program.watch.toggleIsPlus = plus ? 1 : 0;
        timerPlusMinusTick(program);
        EXPECT_FALSE(desktop.timers.isEnabled(TimerId::TimerPlusMinus));
        EXPECT_TRUE(desktop.timers.isEnabled(TimerId::Timer1));
    }
    bool fileWritten() const { return folder.exists("Progs.dat"); }
};

TEST(PlusMinusTypes, PlusAndMinusSwitchWithinEachPair) {
    const PresetType types[] = {-1, 0, 1, 2, 3, 4, 5};
    const PresetType plus[] = {-1, 0, 1, 1, 3, 3, 5};
    // Plus and minus switch within the pairs 1/2 and 3/4: plus goes to the odd member and minus to
    // the even one. -1, 0 and 5 stay as they are.
    const PresetType minus[] = {-1, 0, 2, 2, 4, 4, 5};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(toggledType(types[i], true), plus[i]) << types[i];
        EXPECT_EQ(toggledType(types[i], false), minus[i]) << types[i];
    }
}

TEST_F(PlusMinusTest, PlusOnAnUnmatchedWindowAddsItsCaptionAndDropsTheOldest) {
    for (int i = 1; i <= 20; ++i)
        program.watch.toggleList.push_back({"win " + std::to_string(i), 2});
    front("Outer", "Inner Pane");
    program.watch.matchedEntry = 0;
    program.watch.autoSnapState = 0;
    press(true);
    const auto& list = program.watch.toggleList;
    ASSERT_EQ(list.size(), 20u);
    // The list of twenty was full, so "win 1" left the front and the new caption joined at the
    // end, lower-cased, with plus's type 1.
    EXPECT_EQ(list[0].name, "win 2");
    EXPECT_EQ(list[18].name, "win 20");
    EXPECT_EQ(list[19].name, "inner pane") << "the grandchild's caption when it has one";
    EXPECT_EQ(list[19].type, 1);
    EXPECT_EQ(program.watch.autoSnapState, 0) << "the next tick reacts";
    EXPECT_FALSE(fileWritten());

    front("Plain Window");
    program.watch.toggleList.clear();
    press(true);
    ASSERT_EQ(program.watch.toggleList.size(), 1u);
    EXPECT_EQ(program.watch.toggleList[0].name, "plain window");
}

TEST_F(PlusMinusTest, APresetIsSwitchedAndSavedEvenWhenItsTypeStays) {
    program.presetList[0].type = 2;
    front("Untitled - Notepad");
    whatsItNow(program);
    ASSERT_EQ(program.watch.matchedEntry, 1);

    press(false);
    EXPECT_EQ(program.presetList[0].type, 2);
    ASSERT_TRUE(fileWritten()) << "minus on type 2 still writes the file";
    // Byte 50 of Progs.dat holds the first preset's type in each check below.
    EXPECT_EQ(folder.read("Progs.dat")[50], 2);

    press(true);
    EXPECT_EQ(program.presetList[0].type, 1);
    EXPECT_EQ(folder.read("Progs.dat")[50], 1);

    program.presetList[0].type = 3;
    press(false);
    // Type 3 is in the 3/4 pair, so minus gives 4.
    EXPECT_EQ(program.presetList[0].type, 4);
    EXPECT_EQ(folder.read("Progs.dat")[50], 4);
}

TEST_F(PlusMinusTest, AToggleEntryIsSwitchedInMemoryOnly) {
    program.watch.toggleList = {{"other", 1}, {"untitled - notepad", 1}};
    front("Untitled - Notepad");
    whatsItNow(program);
    ASSERT_EQ(program.watch.matchedEntry, 102);
    press(false);
    // Entry 102 names the second toggle entry, which minus moves from 1 to 2.
    EXPECT_EQ(program.watch.toggleList[1].type, 2);
    EXPECT_EQ(program.watch.toggleList[0].type, 1);
    EXPECT_FALSE(fileWritten());
}

TEST_F(PlusMinusTest, NothingChangesWithoutAMatchOrAWindow) {
    front("Unlisted Window");
    whatsItNow(program);
    press(false);
    // Unlike plus, minus on an unmatched window adds no toggle entry.
    EXPECT_TRUE(program.watch.toggleList.empty()) << "minus on an unmatched window";
    EXPECT_FALSE(fileWritten());

    windows.foreground = windows.mainWindow();
    press(true);
    EXPECT_TRUE(program.watch.toggleList.empty()) << "the main window in front";
    EXPECT_FALSE(fileWritten());
}

TEST_F(PlusMinusTest, TheEntryOfTheLastMatchIsUsedAndAMissingOneIsLeftAlone) {
    front("Untitled - Notepad");
    whatsItNow(program);
    front("Letter - Wordpad"); // switched within the same second
    // The tick uses the recorded match, entry 1, and not the window now in front, so only the
    // first preset moves from 1 to 2.
    press(false);
    EXPECT_EQ(program.presetList[0].type, 2);
    EXPECT_EQ(program.presetList[1].type, 1);

    // The options dialog left fewer presets than the last match counted.
    program.presetList.resize(1);
    program.watch.matchedEntry = 5;
    // Removed so that fileWritten afterwards shows these presses wrote nothing.
    std::filesystem::remove(folder.file("Progs.dat"));
    press(true);
    program.watch.matchedEntry = 107;
    press(true);
    EXPECT_EQ(program.presetList[0].type, 2);
    // Matches 5 and 107 point past both lists and are left alone: no type changes, no new toggle
    // entry and no file.
    EXPECT_TRUE(program.watch.toggleList.empty());
    EXPECT_FALSE(fileWritten());
}

} // namespace
} // namespace snapkin
