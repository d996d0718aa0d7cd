/*
 * Checks the options dialog's check-box rows from several sides. These are their places in twips,
 * whether the grown dialog still fits the smallest accepted screens, how the Run command is built
 * and matched, how the Start with Windows box follows the registry, and whether every row has
 * quick help. The layout cases work only from constants and layout functions. The
 * StartWithWindowsCheck fixture joins an OptionsDialog to a fake window and a fake desktop whose
 * registry, program path and folder the cases set directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_options_window.h"
#include "help/quick_help.h"
#include "program_on_fake_desktop.h"
#include "settings/settings_file.h"
#include "settings/start_with_windows.h"
#include "shell/main_window_layout.h"
#include "shell/options_dialog.h"
#include "shell/options_layout.h"

namespace snapkin {
namespace {

TEST(OptionChecksLayout, TheSixPlacesLieBelowTheOtherControlsInsideTheGrownDialog) {
    EXPECT_EQ(kOptionsHeightTwips, 7884);
    struct Place {
        int column, row, left, top;
    };
    // Two columns sit at left 60 and 5304, and three rows run 300 twips apart from 6930; the
    // lowest row ends at 7530 + 288 = 7818, inside the 7884 height.
    for (const Place& p : {Place{0, 0, 60, 6930},
                           {0, 1, 60, 7230},
                           {0, 2, 60, 7530},
                           {1, 0, 5304, 6930},
                           {1, 1, 5304, 7230},
                           {1, 2, 5304, 7530}}) {
        const TwipsRect r = checkBoxTwips(p.column, p.row);
        EXPECT_EQ(r.left, p.left);
        EXPECT_EQ(r.top, p.top);
        EXPECT_EQ(r.width, 4044);
        EXPECT_EQ(r.height, 288);
    }

    // Every control that stands on the dialog itself, none overlapping another.
    std::vector<std::pair<std::string, TwipsRect>> controls;
    for (const OptionRow& row : optionRows())
        controls.emplace_back(row.frameName, row.frame);
    controls.emplace_back("NamesFrame", kNamesFrame);
    controls.emplace_back("SoundFrame", kSoundStrip);
    controls.emplace_back("HelpFrame", kOptionsHelpFrame);
    controls.emplace_back("CloseBtn", kOptionsCloseButton);
    for (int column : {0, 1})
        for (int row : {0, 1, 2})
            controls.emplace_back("check place " + std::to_string(column) + std::to_string(row),
                                  checkBoxTwips(column, row));
    // Half-open intersection: rectangles that only share an edge, where one's left plus width
    // equals the other's left, do not count as overlapping.
    const auto overlap = [](const TwipsRect& a, const TwipsRect& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    // Each control must lie inside the dialog, and each pair is compared once because j starts
    // after i.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& [name, r] = controls[i];
        EXPECT_GE(r.left, 0) << name;
        EXPECT_GE(r.top, 0) << name;
        EXPECT_LE(r.left + r.width, kOptionsWidthTwips) << name;
        EXPECT_LE(r.top + r.height, kOptionsHeightTwips) << name;
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(r, controls[j].second)) << name << " and " << controls[j].first;
    }
    // Holdfocus keeps out of sight, left of the dialog's area.
    EXPECT_LE(kOptionsHoldfocus.left + kOptionsHoldfocus.width, 0);

    // Each row has a place of its own.
    for (std::size_t i = 0; i < checkRows().size(); ++i)
        for (std::size_t j = i + 1; j < checkRows().size(); ++j)
            EXPECT_FALSE(checkRows()[i].column == checkRows()[j].column &&
                         checkRows()[i].row == checkRows()[j].row)
                << checkRows()[i].name;
}

TEST(OptionChecksLayout, TheGrownDialogFitsTheSmallestScreensTheProgramAccepts) {
    // Room for the caption bar and the frame, generously.
    constexpr int kNonClientPixels = 40;
    // Worked for height: 7884 twips at 15 per pixel is about 526 pixels, plus 40 is about 566,
    // under 600; at 12 per pixel it is 657, plus 40 is 697, under 768.
    for (const ScreenMetrics screen :
         {ScreenMetrics{800, 600, 15, 15}, ScreenMetrics{1024, 768, 12, 12}}) {
        // The size checks only mean something for screens the main window itself accepts.
        ASSERT_TRUE(mainWindowFitsScreen(screen));
        EXPECT_LE(twipsToPixels(kOptionsWidthTwips, screen.twipsPerPixelX) + kNonClientPixels,
                  screen.widthPixels);
        EXPECT_LE(twipsToPixels(kOptionsHeightTwips, screen.twipsPerPixelY) + kNonClientPixels,
                  screen.heightPixels);
    }
}

TEST(RunCommand, NamesTheProgramInQuotesAndIsMatchedInAnyLetterCase) {
    const std::string path = "C:\\Tools\\Snapkin Ä\\Snapkin.exe";
    EXPECT_EQ(runCommandFor(path), "\"C:\\Tools\\Snapkin Ä\\Snapkin.exe\"");
    struct Case {
        const char* command;
        bool names;
    };
    // Leading blanks, trailing arguments and a path without quotes still match. An unclosed quote,
    // an empty pair of quotes and blank text do not name the program.
    const Case cases[] = {
        {"\"C:\\Tools\\Snapkin Ä\\Snapkin.exe\"", true},
        {"\"c:\\tools\\SNAPKIN Ä\\snapkin.EXE\"", true},
        {"C:\\Tools\\Snapkin Ä\\Snapkin.exe", true},
        {"  \"C:\\Tools\\Snapkin Ä\\Snapkin.exe\" /quiet", true},
        {"\"C:\\Tools\\Snapkin ä\\Snapkin.exe\"", false}, // only A to Z are folded
        {"\"D:\\Old\\Snapkin.exe\"", false},
        {"\"C:\\Tools\\Snapkin Ä\\Snapkin.exe", false}, // no closing quote
        {"\"\"", false},
        {"", false},
        {"   ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runCommandNames(c.command, path), c.names) << c.command;
}

struct StartWithWindowsCheck : ::testing::Test, fake::ProgramOnFakeDesktop {
    fake::FakeOptionsWindow window;
    OptionsDialog dialog{program, window};
    // A folder name in Greek and Cyrillic letters, in UTF-8.
    const std::string exe = "C:\\Users\\\xCE\xA7\xCF\x81\xCE\xAE\xCF\x83\xCF\x84\xCE\xB7\xCF\x82"
                            "\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0\\Snapkin.exe";

    StartWithWindowsCheck() {
        program.folders = {folder.path(), folder.path()};
        program.settings = defaultSettings();
        // The path the dialog compares against and writes into the Run value.
        desktop.programFile.path = exe;
    }
    // The value named Snapkin under the Run key, or nullopt when there is none.
    std::optional<std::string> runValue() {
        return desktop.registry.readText("Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                         "Snapkin");
    }
    // Writes straight into the fake registry, bypassing the dialog, to set up what load will find.
    void setRunValue(const std::string& command) {
        desktop.registry.values[{"Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Snapkin"}] =
            command;
    }
    bool shown() { return window.checked.at(OptionCheck::StartWithWindows); }
};

TEST_F(StartWithWindowsCheck, TheBoxShowsWhatTheRegistryHoldsEachTimeTheDialogOpens) {
    struct Case {
        const char* what;
        std::optional<std::string> value;
        bool checked;
    };
    const Case cases[] = {
        {"no value", std::nullopt, false},
        {"this exe", "\"" + exe + "\"", true},
        {"a moved program", "\"D:\\Old place\\Snapkin.exe\"", false},
        {"this exe again", "\"" + exe + "\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so each case sees only its own value, with nothing left over from the case
        // before.
        desktop.registry.values.clear();
        if (c.value) setRunValue(*c.value);
        dialog.load();
        EXPECT_EQ(shown(), c.checked);
    }
    // Opening the dialog writes nothing.
    EXPECT_EQ(runValue(), "\"" + exe + "\"");
    // The single value left is the last case's own, so load added none.
    EXPECT_EQ(desktop.registry.values.size(), 1u);
    EXPECT_FALSE(folder.exists("Snapkin.ini"));
}

TEST_F(StartWithWindowsCheck, TickingWritesThePathInQuotesAndUntickingDeletesTheValue) {
    // A value with the same name under another key must survive both the write and the delete.
    desktop.registry.values[{"Software\\Other", "Snapkin"}] = "left alone";
    dialog.load();
    EXPECT_FALSE(shown());

    dialog.checkMouseUp(OptionCheck::StartWithWindows);
    EXPECT_EQ(runValue(), "\"" + exe + "\"");
    EXPECT_TRUE(shown());
    // Each click also calls holdfocus once, so the count rises by one per click.
    EXPECT_EQ(window.holdfocus, 1);

    dialog.checkMouseUp(OptionCheck::StartWithWindows);
    EXPECT_EQ(runValue(), std::nullopt);
    EXPECT_FALSE(shown());
    EXPECT_EQ(window.holdfocus, 2);
    EXPECT_EQ(desktop.registry.values.size(), 1u) << "other values stay";
    EXPECT_FALSE(folder.exists("Snapkin.ini")) << "nothing of it goes into the settings file";
}

TEST_F(StartWithWindowsCheck, AMovedProgramShowsUncheckedAndATickWritesItsNewPath) {
    setRunValue("\"D:\\Old place\\Snapkin.exe\"");
    dialog.load();
    EXPECT_FALSE(shown());
    // A tick over a stale value replaces it with the current path instead of keeping the old one.
    dialog.checkMouseUp(OptionCheck::StartWithWindows);
    EXPECT_EQ(runValue(), "\"" + exe + "\"");
    EXPECT_TRUE(shown());
}

TEST_F(StartWithWindowsCheck, ARegistryThatRefusesLeavesTheBoxShowingWhatItHolds) {
    desktop.registry.readOnly = true;
    dialog.load();
    // The write fails, so the box stays unticked and no value appears.
    dialog.checkMouseUp(OptionCheck::StartWithWindows);
    EXPECT_FALSE(shown());
    EXPECT_EQ(runValue(), std::nullopt);

    // Read-only is lifted only long enough to plant this program's value.
    desktop.registry.readOnly = false;
    setRunValue("\"" + exe + "\"");
    desktop.registry.readOnly = true;
    dialog.load();
    // Now the delete fails, and the box keeps showing the value that is still there.
    dialog.checkMouseUp(OptionCheck::StartWithWindows);
    EXPECT_TRUE(shown()) << "the value could not be deleted";
}

TEST(OptionChecksHelp, TheStartWithWindowsBoxHasItsQuickHelpInAnyLetterCase) {
    // The second argument turns an int into text; this one gives empty text for any number.
    const auto none = [](int) { return std::string(); };
    const auto help = optionsWindowHelp("StartWithWindowsCheck", none);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->title, "Start with Windows");
    EXPECT_EQ(help->body,
              "Tick this box and Windows starts Snapkin each time you log on, so your work is "
              "protected from the start of the day.\r\n\r\n"
              "Snapkin adds itself to the programs Windows starts for you. Untick the box to take "
              "it off that list again.\r\n\r\n"
              "If you move the Snapkin folder, tick the box again so that Windows finds Snapkin "
              "in its new place.");
    // The lookup ignores letter case and returns an equal result for the lower-case name.
    EXPECT_EQ(optionsWindowHelp("startwithwindowscheck", none), help);
    // Every row of the table has an entry under its control name.
    for (const CheckRow& row : checkRows())
        EXPECT_TRUE(optionsWindowHelp(row.name, none)) << row.name;
}

} // namespace
} // namespace snapkin
