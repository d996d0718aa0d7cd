/*
 * Drives OptionsDialog against a fake options window. Load fills the option groups from the
 * settings, and the name rows and type pictures from the preset list. Option clicks save the
 * settings file at once, while type-picture clicks change a row's type in the dialog only. Unload
 * writes the filled rows back to the program's list and to Progs.dat. The fixture routes the fake
 * close box to unload, so both ways of closing take the same saving path.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake_options_window.h"
#include "program_on_fake_desktop.h"
#include "settings/presets_file.h"
#include "settings/settings_file.h"
#include "shell/options_dialog.h"
#include "shell/picture_store.h"
#include "watch/key_guard.h"

namespace snapkin {
namespace {

using ShownPicture = std::optional<PictureId>;

struct OptionsDialogTest : ::testing::Test, fake::ProgramOnFakeDesktop {
    fake::FakeOptionsWindow window;
    OptionsDialog dialog{program, window};

    OptionsDialogTest() {
        program.folders = {folder.path(), folder.path()};
        program.settings = defaultSettings();
        window.onClose = [this] { dialog.unload(); };
    }
    Bytes settingsFile() const { return folder.read("Snapkin.ini"); }
    PresetList savedPresets() const { return decodePresets(folder.read("Progs.dat")); }
};

// Builds names "entry 1" onward with types alternating from 2: i = 1 gives 1 % 2 + 1 = 2, and i =
// 2 gives 1.
PresetList entries(int count) {
    PresetList list;
    for (int i = 1; i <= count; ++i)
        list.push_back({"entry " + std::to_string(i), static_cast<PresetType>(i % 2 + 1)});
    return list;
}

TEST_F(OptionsDialogTest, LoadPressesTheOptionOfEachSetting) {
    struct Case {
        std::int16_t interval;
        std::optional<int> option;
    };
    // Intervals 1, 2, 4, 6 and 8 press options 0 to 4; 3, 5 and 7 match no option and leave the
    // group unpressed.
    for (const Case& c : {Case{1, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}, {3, {}}, {5, {}}, {7, {}}}) {
        program.settings.snapInterval = c.interval;
        dialog.load();
        EXPECT_EQ(window.pressed[OptionGroup::Interval], c.option) << c.interval;
    }
    // Fields in order: interval, function key, plus-minus, sound, and a fifth value.
    program.settings = {4, 7, 2, 0, 2};
    dialog.load();
    EXPECT_EQ(window.pressed[OptionGroup::FunctionKey], 7);
    EXPECT_EQ(window.pressed[OptionGroup::PlusMinus], 2);
    EXPECT_EQ(window.pressed[OptionGroup::Sound], 0);
    // One centring per load: eight in the loop above plus this one make nine.
    EXPECT_EQ(window.centred, 9);
    // Loading saves nothing and arms nothing.
    EXPECT_FALSE(folder.exists("Snapkin.ini"));
    EXPECT_TRUE(desktop.input.memberCalls.empty());
}

TEST_F(OptionsDialogTest, LoadShowsTheFirstTwentyEntriesWithTheirTypePictures) {
    program.presetList = {{" Notepad", 1}, {"Write Email", 2}, {"Red on", 3}, {"Red off", 4},
                          {"Odd", 0},      {"Odder", 9},       {"", 1}};
    // Pre-filling every picture shows that load clears each row whose entry is missing or of
    // unknown type.
    window.pictures.fill(PictureId::ProgramIcon); // left over from an earlier look
    dialog.load();
    const std::vector<ShownPicture> expected{
        PictureId::YellowSmile, PictureId::YellowFrown, PictureId::RedSmile,    PictureId::RedFrown,
        std::nullopt,           std::nullopt,           PictureId::YellowSmile, std::nullopt};
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(window.pictures[row], expected[row]) << row;
    EXPECT_EQ(window.names[0], " Notepad");
    EXPECT_EQ(window.names[3], "Red off");
    EXPECT_EQ(window.names[7], "");
    const std::vector<PresetType> types(dialog.rowTypes().begin(), dialog.rowTypes().begin() + 8);
    EXPECT_EQ(types, (std::vector<PresetType>{1, 2, 3, 4, 1, 1, 1, 1}));
    EXPECT_EQ(window.icon, 0u); // the form keeps its own icon at 15 twips per pixel
}

TEST_F(OptionsDialogTest, LargeFontsShowTheLargeSmilingFaceAsTheDialogIcon) {
    desktop.shell.desktop.metrics.twipsPerPixelX = desktop.shell.desktop.metrics.twipsPerPixelY =
        12;
    useLargePictures(program.shell.pictures);
    program.presetList = {{"a", 2}};
    dialog.load();
    // At 12 twips per pixel with large pictures loaded, both the dialog icon and the row pictures
    // use the variants ending in 20.
    EXPECT_EQ(fake::FakePictures::nameOf(window.icon), "YellowSmile20");
    EXPECT_EQ(window.pictures[0], PictureId::YellowFrown20);
}

TEST_F(OptionsDialogTest, EachOptionClickSavesTheSettingAtOnce) {
    dialog.load();
    struct Case {
        void (OptionsDialog::*click)(int);
        int option;
        OptionGroup group;
        Bytes file;
    };
    // Each file is five two-byte values, low byte first, in the field order set above, and each
    // click changes only its own value. Interval options 1, 4 and 0 write 2, 8 and 1, so the
    // option index is not the stored interval.
    const std::vector<Case> cases{
        {&OptionsDialog::intervalOptionMouseUp,
         1,
         OptionGroup::Interval,
         {2, 0, 12, 0, 1, 0, 1, 0, 2, 0}},
        {&OptionsDialog::intervalOptionMouseUp,
         4,
         OptionGroup::Interval,
         {8, 0, 12, 0, 1, 0, 1, 0, 2, 0}},
        {&OptionsDialog::soundOptionMouseUp,
         0,
         OptionGroup::Sound,
         {8, 0, 12, 0, 1, 0, 0, 0, 2, 0}},
        {&OptionsDialog::plusMinusOptionMouseUp,
         2,
         OptionGroup::PlusMinus,
         {8, 0, 12, 0, 2, 0, 0, 0, 2, 0}},
        {&OptionsDialog::functionOptionMouseUp,
         7,
         OptionGroup::FunctionKey,
         {8, 0, 7, 0, 2, 0, 0, 0, 2, 0}},
        {&OptionsDialog::intervalOptionMouseUp,
         0,
         OptionGroup::Interval,
         {1, 0, 7, 0, 2, 0, 0, 0, 2, 0}},
    };
    int focus = 0;
    for (const Case& c : cases) {
        (dialog.*c.click)(c.option);
        EXPECT_EQ(settingsFile(), c.file) << c.option;
        EXPECT_EQ(window.pressed[c.group], c.option);
        EXPECT_EQ(window.holdfocus, ++focus);
    }
    // The keyboard hook sees the new modifier at once.
    EXPECT_EQ(program.keyboard.plusMinusModifier.load(), 2);
}

TEST_F(OptionsDialogTest, AFunctionKeyChoiceReArmsTheHotkeysAtOnceAndNoneSwitchesThemOff) {
    registerFunctionKeys(program); // F12, as start-up arms it
    dialog.load();
    dialog.functionOptionMouseUp(7);
    // Option 7 makes the component report key 118 under both modifier values tested and stop
    // reporting 123.
    EXPECT_TRUE(desktop.input.component.reportsFunctionKey(118, 0));
    EXPECT_TRUE(desktop.input.component.reportsFunctionKey(118, 4));
    EXPECT_FALSE(desktop.input.component.reportsFunctionKey(123, 0));

    desktop.input.memberCalls.clear();
    dialog.functionOptionMouseUp(1);
    // Option 1 leaves exactly one member call, {22, 0}, and stores 1 in the low byte of the
    // function-key value.
    EXPECT_EQ(desktop.input.memberCalls, (std::vector<fake::FakeInput::MemberCall>{{22, 0}}));
    EXPECT_EQ(settingsFile()[2], 1);
}

TEST_F(OptionsDialogTest, TheTypePictureTogglesYellowRowsWithTheirSounds) {
    program.settings.soundOn = 0; // the toggle sounds anyway
    program.presetList = {{"on", 1}, {"off", 2}, {"red on", 3}, {"red off", 4}};
    dialog.load();
    // Rows 0 and 1 swap between types 1 and 2, the red rows stay as they are, and empty row 4
    // keeps type 1 and no picture.
    for (int row = 0; row < 5; ++row) // row 4 is empty
        dialog.typePictureMouseUp(row);
    const std::vector<PresetType> types(dialog.rowTypes().begin(), dialog.rowTypes().begin() + 5);
    EXPECT_EQ(types, (std::vector<PresetType>{2, 1, 3, 4, 1}));
    EXPECT_EQ(window.pictures[0], PictureId::YellowFrown);
    EXPECT_EQ(window.pictures[1], PictureId::YellowSmile);
    EXPECT_EQ(window.pictures[2], PictureId::RedSmile);
    EXPECT_EQ(window.pictures[4], std::nullopt);
    // Going to type 2 plays the off sound and going to type 1 the on sound; red and empty rows
    // play none.
    EXPECT_EQ(desktop.sound.names(), (std::vector<std::string>{"Snapkinoff.wav", "Snapkinon.wav"}));
    // The types reach the list only when the dialog closes.
    EXPECT_EQ(program.presetList[0].type, 1);
    dialog.closeButtonMouseUp();
    EXPECT_EQ(program.presetList[0].type, 2);
}

TEST_F(OptionsDialogTest, AnEmptyNameBoxShowsTheSmilingFaceOnlyWhileItHasTheFocus) {
    program.presetList = {{"kept", 2}};
    dialog.load();
    // Row 3 has no entry, so the face shows only between gaining and losing focus, while filled
    // row 0 keeps its own picture through both.
    dialog.namesGotFocus(3);
    EXPECT_EQ(window.pictures[3], PictureId::YellowSmile);
    dialog.namesLostFocus(3);
    EXPECT_EQ(window.pictures[3], std::nullopt);
    dialog.namesGotFocus(0);
    dialog.namesLostFocus(0);
    EXPECT_EQ(window.pictures[0], PictureId::YellowFrown);
}

TEST_F(OptionsDialogTest, UnloadSavesTheFilledRowsInOrderWithBlanksKept) {
    dialog.load();
    window.names[3] = " Notepad";
    window.names[7] = "Corel WordPerfect ";
    window.names[12] = "   ";
    dialog.typePictureMouseUp(7);
    window.close(); // the close box
    // Row order is kept and gaps close up. Names keep their blanks, and a name of spaces alone
    // still counts as filled. Row 7 was toggled to type 2.
    const PresetList expected{{" Notepad", 1}, {"Corel WordPerfect ", 2}, {"   ", 1}};
    EXPECT_EQ(program.presetList, expected);
    EXPECT_EQ(savedPresets(), expected);
}

TEST_F(OptionsDialogTest, ClearedRowsCloseUpAndEntriesAfterTheTwentiethSurvive) {
    // Twenty-three entries against twenty rows: entries 21 to 23 have no row but are carried
    // through unchanged, with the type-4 entry at index 21 intact.
    program.presetList = entries(23);
    program.presetList[21].type = 4;
    dialog.load();
    EXPECT_EQ(window.names[19], "entry 20");
    window.names[2] = "";
    window.names[19] = "changed";
    dialog.closeButtonMouseUp();
    EXPECT_EQ(window.holdfocus, 1);
    EXPECT_EQ(window.closes, 1);
    PresetList expected = entries(23);
    expected[21].type = 4;
    expected[19].name = "changed";
    // Clearing row 2 drops the third entry, and everything after it moves up by one.
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(program.presetList, expected);
    EXPECT_EQ(savedPresets(), expected);
}

TEST_F(OptionsDialogTest, AnEntryOfAnUnknownTypeComesBackAsTypeOne) {
    program.presetList = {{"odd", 9}, {"red", 3}};
    dialog.load();
    dialog.unload();
    EXPECT_EQ(program.presetList, (PresetList{{"odd", 1}, {"red", 3}}));
}

TEST_F(OptionsDialogTest, AllRowsEmptiedSavesTheEmptyList) {
    program.presetList = entries(2);
    dialog.load();
    window.names.fill("");
    dialog.unload();
    EXPECT_TRUE(program.presetList.empty());
    // The file for an empty list is the single byte 'X', not an empty file.
    EXPECT_EQ(folder.read("Progs.dat"), Bytes{'X'});
}

TEST_F(OptionsDialogTest, F1OpensHelpPageOne) {
    program.helpPage = 0;
    dialog.keyUp(113);
    dialog.keyUp(27);
    EXPECT_TRUE(desktop.help.pages.empty());
    dialog.keyUp(112);
    EXPECT_EQ(desktop.help.pages, std::vector<int>{1});
    EXPECT_EQ(program.helpPage, 1);
}

TEST_F(OptionsDialogTest, EnteringAControlExplainsItInTheHelpPane) {
    program.presetList = {{"a", 1}};
    dialog.load();
    dialog.mouseEnter("TypePicture(1)"); // an empty row: nothing changes
    EXPECT_EQ(window.title, "");
    dialog.mouseEnter("TypePicture(0)");
    EXPECT_EQ(window.title, "Icons");
    dialog.mouseEnter("CloseBtn");
    EXPECT_EQ(window.title, "Icons");
    dialog.mouseEnter("IntervalOption(3)");
    EXPECT_EQ(window.title, "Auto-Snap time interval");
}

} // namespace
} // namespace snapkin
