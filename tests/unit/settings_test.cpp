/*
 * Tests reading and writing Snapkin.ini's 10-byte record of five 16-bit little-endian fields:
 * interval, function key, modifier, sound and reserved. A missing or empty file is a first run,
 * which writes the defaults and opens help page 0. Out-of-range values are repaired in memory
 * while the file keeps its bytes. A save rewrites the first ten bytes and keeps the rest. An
 * unopenable or hidden file leaves the defaults in memory.
 */
#include <gtest/gtest.h>

#include "program_on_fake_desktop.h"
#include "settings/settings_file.h"

namespace snapkin {
namespace {

struct SettingsTest : ::testing::Test, fake::ProgramOnFakeDesktop {
    Bytes file() const { return folder.read("Snapkin.ini"); }
};

TEST_F(SettingsTest, FirstRunWritesDefaultsAndOpensHelpPageZeroOnce) {
    loadSettings(program);
    // The first-run defaults: interval 4, function key 12, modifier 1, sound 1, reserved 2.
    EXPECT_EQ(file(), (Bytes{0x04, 0, 0x0C, 0, 0x01, 0, 0x01, 0, 0x02, 0}));
    EXPECT_EQ(desktop.help.pages, std::vector<int>{0});
    EXPECT_EQ(program.helpPage, 0);

    desktop.help.pages.clear();
    loadSettings(program); // the second start is no first run
    EXPECT_TRUE(desktop.help.pages.empty());
}

TEST_F(SettingsTest, AnEmptyFileIsAFirstRun) {
    // A zero-length file counts as absent: the defaults are written and help opens once.
    folder.write("Snapkin.ini", {});
    loadSettings(program);
    EXPECT_EQ(file().size(), 10u);
    EXPECT_EQ(desktop.help.pages.size(), 1u);
}

struct RepairCase {
    const char* what;
    SettingsRecord stored;
    SettingsRecord loaded;
};

TEST_F(SettingsTest, OutOfRangeValuesAreRepairedInMemoryOnly) {
    // Repair rules: interval 0 or 9 becomes 2, while 5 stays; reserved 3 becomes 2, while 4 stays;
    // modifier 3 becomes 0; sound 2 becomes 1; a function key of 0 or 13 becomes 12, while 1
    // stays. With all -1 every field is replaced.
    const RepairCase cases[] = {
        {"interval 9 -> 2", {9, 12, 1, 1, 2}, {2, 12, 1, 1, 2}},
        {"interval 5 stays", {5, 12, 1, 1, 2}, {5, 12, 1, 1, 2}},
        {"interval 0 -> 2", {0, 12, 1, 1, 2}, {2, 12, 1, 1, 2}},
        {"reserved 3 -> 2", {4, 12, 1, 1, 3}, {4, 12, 1, 1, 2}},
        {"reserved 4 stays", {4, 12, 1, 1, 4}, {4, 12, 1, 1, 4}},
        {"modifier 3 -> 0", {4, 12, 3, 1, 2}, {4, 12, 0, 1, 2}},
        {"sound 2 -> 1", {4, 12, 1, 2, 2}, {4, 12, 1, 1, 2}},
        {"function key 0 -> 12", {4, 0, 1, 1, 2}, {4, 12, 1, 1, 2}},
        {"function key 13 -> 12", {4, 13, 1, 1, 2}, {4, 12, 1, 1, 2}},
        {"function key 1 (none) stays", {4, 1, 1, 1, 2}, {4, 1, 1, 1, 2}},
        {"negative values", {-1, -1, -1, -1, -1}, {2, 12, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is built with the same encoder used to compare the loaded record, so the cases
        // are written as records rather than bytes.
        const Bytes stored = encodeSettings(c.stored);
        folder.write("Snapkin.ini", stored);
        loadSettings(program);
        EXPECT_EQ(encodeSettings(program.settings), encodeSettings(c.loaded));
        EXPECT_EQ(file(), stored) << "the file keeps its bytes until a save";
    }
    EXPECT_TRUE(desktop.help.pages.empty());
}

TEST_F(SettingsTest, AShortFileReadsMissingFieldsAsZeroBeforeRepair) {
    // Only interval 6 and function key 7 are present; the missing modifier and sound read as 0 and
    // stay, while reserved 0 is repaired to 2.
    folder.write("Snapkin.ini", {0x06, 0x00, 0x07, 0x00});
    loadSettings(program);
    EXPECT_EQ(program.settings.snapInterval, 6);
    EXPECT_EQ(program.settings.functionKey, 7);
    EXPECT_EQ(program.settings.plusMinusModifier, 0);
    EXPECT_EQ(program.settings.soundOn, 0);
    EXPECT_EQ(program.settings.reserved, 2);
    // A short file is not a first run, so no help opens.
    EXPECT_TRUE(desktop.help.pages.empty());
}

TEST_F(SettingsTest, SaveRewritesTheFirstTenBytesAndKeepsTheRest) {
    folder.write("Snapkin.ini", {4, 0, 12, 0, 1, 0, 1, 0, 2, 0, 0xAB, 0xCD});
    loadSettings(program);
    program.settings.snapInterval = 8;
    ASSERT_TRUE(saveSettings(program));
    // Only the interval's bytes change; the trailing 0xAB 0xCD survive the save.
    EXPECT_EQ(file(), (Bytes{8, 0, 12, 0, 1, 0, 1, 0, 2, 0, 0xAB, 0xCD}));
}

TEST_F(SettingsTest, AnUnopenableFileLeavesTheDefaultsInMemory) {
    // A directory where the file should be cannot be opened as a file.
    std::filesystem::create_directory(folder.file("Snapkin.ini"));
    loadSettings(program);
    EXPECT_EQ(encodeSettings(program.settings), encodeSettings(defaultSettings()));
    EXPECT_FALSE(saveSettings(program));
}

TEST_F(SettingsTest, AHiddenSettingsFileIsNotOpened) {
    // Values that differ from the defaults, so loading them would show in memory.
    folder.write("Snapkin.ini", encodeSettings({8, 3, 2, 0, 4}));
    desktop.files.hidden.insert(folder.file("Snapkin.ini"));
    loadSettings(program);
    EXPECT_EQ(encodeSettings(program.settings), encodeSettings(defaultSettings()));
    // A hidden file is also not treated as a first run: no help page opens.
    EXPECT_TRUE(desktop.help.pages.empty());
}

} // namespace
} // namespace snapkin
