/*
 * Tests the plus/minus follow-up that turns auto-snap on or off for the window in front. Each
 * press sets the timers as the keyboard guard leaves them and stores the direction in
 * toggleIsPlus. It then runs one timerPlusMinusTick, which must switch TimerPlusMinus off and
 * Timer1 back on. The tick works on the entry recorded by the last whatsItNow match. A matched
 * preset is switched and saved to Progs.dat, and a matched toggle-list entry is switched in memory
 * only. On plus, an unmatched window's caption is added to the toggle list.
 */
#include <gtest/gtest.h>

#include "settings/presets_file.h"
#include "watch/plus_minus.h"
#include "watch/whats_it_now.h"
#include "watcher_fixture.h"

namespace snapkin {
namespace {

// The plus/minus follow-up, as the keyboard guard leaves things: TimerPlusMinus on, Timer1 off.
struct PlusMinusTest : WatcherTest {
    void press(bool plus) {
        desktop.timers.setEnabled(TimerId::TimerPlusMinus, true);
        desktop.timers.setEnabled(TimerId::Timer1, false);
        program.watch.toggleIsPlus = plus ? 1 : 0;
        timerPlusMinusTick(program);
        EXPECT_FALSE(desktop.timers.isEnabled(TimerId::TimerPlusMinus));
        EXPECT_TRUE(desktop.timers.isEnabled(TimerId::Timer1));
    }
    // Progs.dat appears only when the presets are saved, so its presence tells whether a press
    // wrote them.
    bool fileWritten() const { return folder.exists("Progs.dat"); }
};

// Types pair as 1 with 2 and 3 with 4: plus gives the odd member of a pair, minus the even one.
// -1, 0 and 5 are returned unchanged in both directions.
TEST(PlusMinusTypes, PlusAndMinusSwitchWithinEachPair) {
    const PresetType types[] = {-1, 0, 1, 2, 3, 4, 5};
    const PresetType plus[] = {-1, 0, 1, 1, 3, 3, 5};
    const PresetType minus[] = {-1, 0, 2, 2, 4, 4, 5};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(toggledType(types[i], true), plus[i]) << types[i];
        EXPECT_EQ(toggledType(types[i], false), minus[i]) << types[i];
    }
}

// With 20 entries already listed, adding one drops "win 1" from the front, so the size stays 20.
// The new entry takes the inner window's caption, lower-cased, and type 1 for plus.
TEST_F(PlusMinusTest, PlusOnAnUnmatchedWindowAddsItsCaptionAndDropsTheOldest) {
    for (int i = 1; i <= 20; ++i)
        program.watch.toggleList.push_back({"win " + std::to_string(i), 2});
    front("Outer", "Inner Pane");
    program.watch.matchedEntry = 0;
    program.watch.autoSnapState = 0;
    press(true);
    const auto& list = program.watch.toggleList;
    ASSERT_EQ(list.size(), 20u);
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
    // matchedEntry 1 names presetList[0]. Byte 50 of the file is the first record's type, right
    // after its 50 name bytes, so each check on it shows the saved value.
    program.presetList[0].type = 2;
    front("Untitled - Notepad");
    whatsItNow(program);
    ASSERT_EQ(program.watch.matchedEntry, 1);

    press(false);
    EXPECT_EQ(program.presetList[0].type, 2);
    ASSERT_TRUE(fileWritten()) << "minus on type 2 still writes the file";
    EXPECT_EQ(folder.read("Progs.dat")[50], 2);

    press(true);
    EXPECT_EQ(program.presetList[0].type, 1);
    EXPECT_EQ(folder.read("Progs.dat")[50], 1);

    program.presetList[0].type = 3;
    press(false);
    EXPECT_EQ(program.presetList[0].type, 4);
    EXPECT_EQ(folder.read("Progs.dat")[50], 4);
}

TEST_F(PlusMinusTest, AToggleEntryIsSwitchedInMemoryOnly) {
    program.watch.toggleList = {{"other", 1}, {"untitled - notepad", 1}};
    front("Untitled - Notepad");
    whatsItNow(program);
    // Here 102 names toggleList[1]. Minus turns its type 1 into 2 and leaves the other entry and
    // the file alone.
    ASSERT_EQ(program.watch.matchedEntry, 102);
    press(false);
    EXPECT_EQ(program.watch.toggleList[1].type, 2);
    EXPECT_EQ(program.watch.toggleList[0].type, 1);
    EXPECT_FALSE(fileWritten());
}

TEST_F(PlusMinusTest, NothingChangesWithoutAMatchOrAWindow) {
    front("Unlisted Window");
    whatsItNow(program);
    press(false);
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
    // The press uses Notepad's entry from the last whatsItNow, not the Wordpad window now in
    // front, so presetList[1] keeps type 1.
    front("Letter - Wordpad"); // switched within the same second
    press(false);
    EXPECT_EQ(program.presetList[0].type, 2);
    EXPECT_EQ(program.presetList[1].type, 1);

    // The options dialog left fewer presets than the last match counted.
    program.presetList.resize(1);
    // Index 5 is past the single remaining preset, and 107 is past the empty toggle list. With the
    // file removed, any save would recreate it, so its absence shows that neither press wrote.
    program.watch.matchedEntry = 5;
    std::filesystem::remove(folder.file("Progs.dat"));
    press(true);
    program.watch.matchedEntry = 107;
    press(true);
    EXPECT_EQ(program.presetList[0].type, 2);
    EXPECT_TRUE(program.watch.toggleList.empty());
    EXPECT_FALSE(fileWritten());
}

} // namespace
} // namespace snapkin
