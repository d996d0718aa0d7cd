/*
 * Tests the quick-help lookup for the main and options windows. parseControlDescription splits a
 * control description such as "ClipFrame(3)" into a lower-case name and a numeric index.
 * mainWindowHelp and optionsWindowHelp map that pair to a title and body, calling a row callback
 * where an entry depends on a row's text, and return nothing for controls without help.
 * mainWindowMouseEnter passes a found entry to a HelpPane, and the pane keeps its last text when
 * nothing is found. The body texts are compared byte for byte, CRLF pairs included.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "help/quick_help.h"
#include "platform/help_pane.h"
#include "program_on_fake_desktop.h"
#include "shell/main_window_help.h"

namespace snapkin {
namespace {

TEST(QuickHelp, ControlDescriptionsSplitIntoNameAndIndex) {
    struct Case {
        const char* description;
        ControlDescription expected;
    };
    // The index is read as a number rounded half to even, so 2.5 gives 2 and 3.5 gives 4. Text
    // that is no number gives 0, and a value too large gives -1, the same as an explicit -1.
    // Without a closing parenthesis no index is split off; with two bracketed groups only the
    // first counts.
    const Case cases[] = {
        {"ClipFrame(3)", {"clipframe", 3}},
        {"CopyButton", {"copybutton", 0}},
        {"NAMES(19)", {"names", 19}},
        {"Names( 7)", {"names", 7}},
        {"Names(2.5)", {"names", 2}}, // halves round to the even neighbour
        {"Names(3.5)", {"names", 4}},
        {"Names(x)", {"names", 0}},
        {"Names()", {"names", 0}},
        {"Names(-1)", {"names", -1}},
        {"Names(99999999999)", {"names", -1}},
        {"Mainmenu(2", {"mainmenu(2", 0}}, // no final ")": the whole text is the name
        {"A(1)(2)", {"a", 1}},
        {"Odd)", {"odd)", 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseControlDescription(c.description), c.expected) << c.description;
}

// Only row 5 has a caption, given by row5, and every other row reads as empty. That empty text
// selects the list-area body for ClipFrame rows.
std::optional<std::string> mainTitle(const char* description, std::string row5 = "") {
    const auto help =
        mainWindowHelp(description, [&](int row) { return row == 5 ? row5 : std::string(); });
    // Only the title is kept, so a control without help shows as nullopt.
    return help ? std::optional(help->title) : std::nullopt;
}

std::optional<std::string> optionsTitle(const char* description) {
    const auto help = optionsWindowHelp(
        description, [](int row) { return row == 7 ? std::string(" Notepad") : std::string(); });
    return help ? std::optional(help->title) : std::nullopt;
}

TEST(QuickHelp, MainWindowEntriesByNameIndexAndRowCaption) {
    struct Case {
        const char* description;
        std::optional<std::string> title;
    };
    // Mainmenu indexes 0 to 3 have entries and 4 has none, and a missing index counts as 0.
    // ClipFrame rows 0 to 29 exist and 30 does not; names are matched in any letter case.
    const Case cases[] = {
        {"CopyButton", "Copy Button"},
        {"copybutton", "Copy Button"},
        {"DisableBtn", "Disable Snapkin"},
        {"Mainmenu(0)", "Options"},
        {"MAINMENU(2)", "Upgrades"},
        {"Mainmenu(3)", "Help"},
        {"Mainmenu(1)", "Find"},
        {"Mainmenu(4)", std::nullopt},
        {"Mainmenu", "Options"}, // no index is index 0
        {"Picture1", "Snapshot Viewer"},
        {"Label1", "Snapshot Viewer"},
        {"Image1", "Snapshot Viewer"},
        {"HelpFrame", "Snapkin Quick help"},
        {"HelpLabel(0)", "Snapkin Quick help"},
        {"HelpLabel(1)", "Snapkin Quick help"},
        {"ClipFrame(0)", "Snapshot list"},
        {"ClipFrame(29)", "Snapshot list"},
        {"ClipFrame(30)", std::nullopt},
        {"ClipboardFrame", std::nullopt},
        {"Holdfocus", std::nullopt},
        {"Names(7)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainTitle(c.description), c.title) << c.description;
}

TEST(QuickHelp, OptionsWindowEntriesByNameAndTheRowsName) {
    struct Case {
        const char* description;
        std::optional<std::string> title;
    };
    // The frame, its label and its option buttons share one title, and lower-case names such as
    // "plusminusoption(2)" match too. Controls of the main window, like CopyButton, have no
    // options entry.
    const Case cases[] = {
        {"TypePicture(7)", "Icons"},
        {"TypePicture(6)", std::nullopt}, // its name box is empty
        {"TypePicture(20)", std::nullopt},
        {"SoundFrame", "Sound Option"},
        {"SoundLabel", "Sound Option"},
        {"SoundOption(1)", "Sound Option"},
        {"NamesFrame", "Program Pre-Settings"},
        {"Names(0)", "Program Pre-Settings"},
        {"PlusMinusFrame", "Auto-Snap turn on and turn off"},
        {"plusminusoption(2)", "Auto-Snap turn on and turn off"},
        {"FunctionFrame", "Snapkin Function Key"},
        {"FunctionOption(12)", "Snapkin Function Key"},
        {"HelpFrame", "Snapkin Quick help"},
        {"HelpLabel(1)", "Snapkin Quick help"},
        {"IntervalFrame", "Auto-Snap time interval"},
        {"IntervalOption(0)", "Auto-Snap time interval"},
        {"CloseBtn", std::nullopt},
        {"Holdfocus", std::nullopt},
        {"CopyButton", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(optionsTitle(c.description), c.title) << c.description;
}

// Every body, byte for byte, as the panes must show it.
TEST(QuickHelp, BodiesAreTheExactTexts) {
    const auto main = [](const char* d, const char* row5 = "") {
        // The lookup result is dereferenced, so each case must name a control that has help. Row
        // 5's caption chooses between the two ClipFrame bodies.
        return mainWindowHelp(d, [&](int row) { return std::string(row == 5 ? row5 : ""); })->body;
    };
    const auto options = [](const char* d) {
        // Every row answers "x", so each TypePicture row has a name and therefore help.
        return optionsWindowHelp(d, [](int) { return std::string("x"); })->body;
    };
    // Both windows give this body for their quick-help frame and labels.
    const std::string quickHelp = "Shows help for the item that the mouse is over.\r\n\r\n";
    struct Case {
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {main("CopyButton"), "Puts the snapshot on the Windows clipboard ready for you to paste it "
                             "back into your program.\r\n\r\n"},
        {main("DisableBtn"),
         "Because Snapkin monitors the Windows clipboard, it can cause very large copy operations "
         "to be slow.\r\n\r\nThis would only happen if you are copying large numbers of records "
         "in a database.\r\n\r\nIf this happens, you can disable Snapkin here without actually "
         "closing it down.\r\n\r\n"},
        {main("Mainmenu(0)"), "Displays the options window.\r\n\r\n"},
        {main("Mainmenu(2)"),
         "Snapkin upgrades are free.\r\n\r\nShows the version you are currently running plus a "
         "link to the Tolvane software upgrades web page."},
        {main("Mainmenu(3)"), "Snapkin help files in HTML format.\r\n\r\n"},
        {main("Label1"),
         "For snapshots taken with the primary method, shows an extract from the snapshot that "
         "the mouse is over.\r\n\r\nThe extract starts with the line containing the symbol (!) "
         "which denotes the place you were working when the snapshot was taken.\r\n\r\nFor "
         "snapshots taken with the alterative method, shows the first 1000 characters"},
        {main("HelpFrame"), quickHelp},
        {main("ClipFrame(5)"), "Snapshots appear here in time order.\r\n\r\n"},
        {main("ClipFrame(5)", "14:05  Notepad"),
         "Shows the time of a snapshot and the program or window it was taken from.\r\n\r\nClick "
         "the \"Copy to Clipboard\" button to put it on the Windows clipboard ready to paste back "
         "into your program.\r\n\r\nIf the snapshot was taken with the primary snap method, then, "
         "after pasting it back, you can find the place you were working by searching for the "
         "Snapkin marker (!)."},
        {options("TypePicture(0)"),
         "YELLOW:   Auto-snap on - Manual snap function key active\r\n\r\nWHITE:   Manual snap "
         "function key active - Auto-snap off.\r\n\r\nClick to change."},
        {options("SoundOption(0)"),
         "Snapkin always sounds when it snaps your work.\r\n\r\nYou can choose whether or not "
         "Snapkin sounds when the icon changes.\r\n\r\nYou can customize the sounds Snapkin uses "
         "by overwriting the files SnapkinOn.wav, SnapkinOff.wav and SnapkinSnap.wav in the "
         "Snapkin folder with your own .wav files..\r\n\r\n"},
        {options("Names(3)"),
         "You can have Snapkin automatically select auto-snap on for any given program or "
         "window.\r\n\r\nTo add a program, enter the program name as it appears on its window "
         "caption.\r\n\r\nMost editing programs display a file name or URL in the window caption "
         "in addition to their name.\r\n\r\nIf the filename or URL comes before the program name, "
         "precede the name you enter with a space.\r\n\r\nIf the filename or URL comes after the "
         "program name, include a space after the name you enter.\r\n\r\nWhen you first install "
         "Snapkin, five programs are already entered - Note that WordPerfect has a trailing space "
         "and the others have leading spaces.\r\n\r\nThere are also three window titles,Re:, "
         "Write Email and New Message. These turn auto-snap on when you are composing mail in "
         "Outlook Express or AOL. If you use a different email program, add the window caption "
         "for its compose email window.\r\n\r\nTo remove a program from the list, delete its "
         "name."},
        {options("PlusMinusFrame"),
         "You can turn auto-snap on or off for any particular window while working in it by using "
         "the plus and minus keys combined with either Ctrl, Shift or Alt.\r\n\r\nPlease choose "
         "either the Ctrl, Shift or Alt combination.\r\n\r\nAs with the function key, you should "
         "choose the combination that you do not normally use in any other program.\r\n\r\n"},
        {options("FunctionOption(2)"),
         "The function key you choose here will become the dedicated Snapkin function key. Please "
         "choose a key that you do not normally use in any other program.\r\n\r\nUsage:-\r\n\r\n"
         "KEY:\r\nTakes a snapshot\r\n\r\nCtrl + KEY or ALT + KEY:\r\nTakes a snapshot using the "
         "alternative method.\r\n\r\nThe alternative method is used to snap simple text boxes in "
         "which the primary snap method does not work.\r\n\r\nThis method only snaps up to 100 "
         "lines and leaves the cursor at the end of the text. Its main use is for snapping Web "
         "form input boxes before hitting the submit key. You then have a copy of your text just "
         "in case the submit fails and the text box is cleared."},
        {options("HelpLabel(0)"), quickHelp},
        {options("IntervalOption(4)"),
         "Select the time interval at which Snapkin should take snapshots of your work when "
         "auto-snap is on.\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.body, c.expected);
}

// Keeps the last title and body and counts setHelp calls, so a lookup that finds nothing shows as
// an unchanged count.
struct RecordingPane : HelpPane {
    void setHelp(const std::string& t, const std::string& b) override {
        title = t;
        body = b;
        ++shown;
    }
    std::string title, body;
    int shown = 0;
};

TEST(QuickHelp, TheMainWindowPaneFollowsTheRowsCaptionAndKeepsItsTextOtherwise) {
    fake::ProgramOnFakeDesktop on;
    auto& [desktop, folder, program] = on;
    RecordingPane pane;
    // While row 5 is empty the list-area body is shown. After the caption is set, the same control
    // gets the snapshot body.
    mainWindowMouseEnter(program, pane, "ClipFrame(5)");
    EXPECT_EQ(pane.body, "Snapshots appear here in time order.\r\n\r\n");
    program.snap.captions[5] = "14:05  Notepad";
    mainWindowMouseEnter(program, pane, "ClipFrame(5)");
    EXPECT_EQ(pane.body.substr(0, 26), "Shows the time of a snapsh");
    // Neither control has help, so these two calls leave the pane untouched: shown stays at 2 and
    // the title is still the list's.
    mainWindowMouseEnter(program, pane, "ClipboardFrame");
    mainWindowMouseEnter(program, pane, "Mainmenu(4)");
    EXPECT_EQ(pane.shown, 2);
    EXPECT_EQ(pane.title, "Snapshot list");
}

} // namespace
} // namespace snapkin
