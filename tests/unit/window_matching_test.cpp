/*
 * Checks getCaps and whatsItNow on the shared WatcherTest fixture. The tests cover reading the
 * foreground window's caption and its grandchild's caption in lower case, the windows that are
 * refused, the excluded captions, and how both captions are matched against presets and toggle
 * entries. Presets are numbered from 1 and toggle entries from 101. Each match case checks both
 * the state returned and the number recorded in program.watch.
 */
#include <gtest/gtest.h>

#include "watch/get_caps.h"
#include "watch/whats_it_now.h"
#include "watcher_fixture.h"

namespace snapkin {
namespace {

TEST_F(WatcherTest, GetCapsReadsTheWindowAndItsGrandchildInLowerCase) {
    WindowId w = front("Inbox - Mail", "Write Email TO Bob");
    EXPECT_EQ(getCaps(program), 1);
    EXPECT_EQ(captions()[0], "inbox - mail");
    EXPECT_EQ(captions()[1], "write email to bob");

    // Only the first child in z-order counts, at both levels.
    windows.add("Later Child", w);
    // The lookup now passes through the newly added child, which has no child, so the inner
    // caption is empty while the answer stays 1.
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
    // The refused windows did not overwrite the captions stored from the last window read.
    EXPECT_EQ(captions()[0], "untitled - notepad");

    front("");
    EXPECT_EQ(getCaps(program), 0) << "no caption at all";
    windows.foreground = 0;
    EXPECT_EQ(getCaps(program), 0) << "no foreground window";
}

TEST_F(WatcherTest, AnExcludedCaptionStopsTheReadingAtOnce) {
    front("DeskTop", "Write Email");
    windows.captionsAsked.clear();
    EXPECT_EQ(getCaps(program), 0);
    // Only the outer caption was asked for, because "desktop" in any case stops the reading before
    // the grandchild.
    EXPECT_EQ(windows.captionsAsked.size(), 1u) << "window 1 is not read";

    front("Inbox", "Recycle Bin");
    EXPECT_EQ(getCaps(program), 0) << "window 1 is checked as well";
    // The outer caption is stored before the excluded inner caption makes the answer 0.
    EXPECT_EQ(captions()[0], "inbox");
}

TEST_F(WatcherTest, AWindowWithoutChildrenHasNoInnerCaptionUnlessTheSystemNamesOne) {
    // Windows and Wine answer no window for the first child of no window.
    front("Untitled - Notepad");
    EXPECT_EQ(getCaps(program), 1);
    EXPECT_EQ(captions()[1], "");

    // A system that answers with the top-level window has its caption matched too.
    windows.childOfNoWindow = windows.add("Re: lunch");
    front("Unlisted Viewer");
    // The inner caption from the system's answer is matched alone, and it hits the same preset as
    // the "Re: New Message" case below.
    EXPECT_EQ(whatsItNow(program), 1);
    EXPECT_EQ(captions()[1], "re: lunch");
    EXPECT_EQ(program.watch.matchedEntry, 6);
}

TEST_F(WatcherTest, ACaptionThatChangesBetweenLengthAndTextIsCutToTheLength) {
    WindowId w = front("Untitled - Notepad");
    windows.lengthOverride[w] = 8;
    EXPECT_EQ(getCaps(program), 1);
    // Only as many characters as the reported length, here 8, are kept.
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
    std::int16_t matched;
};

TEST_F(WatcherTest, WhatsItNowMatchesPresetFragmentsInEitherCaption) {
    program.presetList.push_back({"Spreadsheet", 2});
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
    program.presetList.insert(program.presetList.begin() + 2, {"", 2});
    front("Anything At All");
    EXPECT_EQ(whatsItNow(program), 2);
    // The empty name sits at index 2, which makes it entry 3. It matches once entries 1 and 2 have
    // missed.
    EXPECT_EQ(program.watch.matchedEntry, 3);
    windows.foreground = windows.mainWindow();
    EXPECT_EQ(whatsItNow(program), 0) << "only examined windows";
}

TEST_F(WatcherTest, AToggleEntryWinsOverAPresetAndMustMatchAWholeCaption) {
    program.watch.toggleList = {{"notepad", 1}, {"untitled - notepad", 2}, {"inner", 1}};
    front("Untitled - Notepad");
    // The whole caption equals the second toggle entry, which gives 100 + 2 and that entry's type,
    // ahead of the Notepad preset.
    EXPECT_EQ(whatsItNow(program), 2);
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
    // Entry 101 would read as toggle entry 1, so the Notepad preset after the hundredth is passed
    // over and no match is recorded.
    EXPECT_EQ(whatsItNow(program), 0);
    EXPECT_EQ(program.watch.matchedEntry, 0);
}

} // namespace
} // namespace snapkin
