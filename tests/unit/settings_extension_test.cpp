/*
 * Tests the settings extension, three optional 16-bit fields stored in Snapkin.ini after the
 * 10-byte settings record. Loading reads only whole fields, defaults missing ones to {0, 1, 1} and
 * writes nothing back. saveSettings rewrites just the record and keeps the bytes after it.
 * saveSettingsExtension writes the fields after the record and keeps any later tail. The
 * predicates treat quiet as on only at exactly 1, and the other two options as on unless they are
 * 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "program_on_fake_desktop.h"
#include "settings/settings_file.h"

namespace snapkin {
namespace {

struct SettingsExtensionTest : ::testing::Test, fake::ProgramOnFakeDesktop {
    Bytes file() const { return folder.read("Snapkin.ini"); }
};

// a is taken by value, so appending never changes the caller's vector.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first-run record (see the next test): interval 4, function key 12, modifier 1, sound 1,
// reserved 2; the second differs only in an interval of 8.
const Bytes kRecord{4, 0, 12, 0, 1, 0, 1, 0, 2, 0};
const Bytes kRecordInterval8{8, 0, 12, 0, 1, 0, 1, 0, 2, 0};

// Each file is loaded; then the interval is saved with the record alone, and then the quiet
// option is switched on and saved with the extension.
TEST_F(SettingsExtensionTest, FieldsAfterTheRecordLoadAndSaveByteExact) {
    struct Case {
        const char* what;
        Bytes stored;
        SettingsExtension loaded;
        bool quiet, snapBeforeLoss, keepOlder;
        Bytes afterRecordSave;
        Bytes afterExtensionSave;
    };
    const Case cases[] = {
        {"10 bytes: every field missing",
         kRecord,
         {0, 1, 1},
         false,
         true,
         true,
         kRecordInterval8,
         kRecordInterval8 + Bytes{1, 0, 1, 0, 1, 0}},
        {"11 bytes: half a field is no field",
         kRecord + Bytes{1},
         {0, 1, 1},
         false,
         true,
         true,
         kRecordInterval8 + Bytes{1},
         kRecordInterval8 + Bytes{1, 0, 1, 0, 1, 0}},
        {"12 bytes: quiet 2 is off",
         kRecord + Bytes{2, 0},
         {2, 1, 1},
         false,
         true,
         true,
         kRecordInterval8 + Bytes{2, 0},
         kRecordInterval8 + Bytes{1, 0, 1, 0, 1, 0}},
        {"16 bytes: all zero",
         kRecord + Bytes{0, 0, 0, 0, 0, 0},
         {0, 0, 0},
         false,
         false,
         false,
         kRecordInterval8 + Bytes{0, 0, 0, 0, 0, 0},
         kRecordInterval8 + Bytes{1, 0, 0, 0, 0, 0}},
        {"20 bytes: odd values kept as stored, and a tail",
         kRecord + Bytes{5, 0, 7, 0, 0xFF, 0xFF, 0xAA, 0xBB, 0xCC, 0xDD},
         {5, 7, -1, -17494, true}, // bytes 16 and 17 (0xBBAA): not 1, so no encryption
         false,
         true,
         true,
         kRecordInterval8 + Bytes{5, 0, 7, 0, 0xFF, 0xFF, 0xAA, 0xBB, 0xCC, 0xDD},
         kRecordInterval8 + Bytes{1, 0, 7, 0, 0xFF, 0xFF, 0xAA, 0xBB, 0xCC, 0xDD}},
        {"4 bytes: a short record, no extension",
         {6, 0, 7, 0},
         {0, 1, 1},
         false,
         true,
         true,
         {8, 0, 7, 0, 0, 0, 0, 0, 2, 0},
         Bytes{8, 0, 7, 0, 0, 0, 0, 0, 2, 0, 1, 0, 1, 0, 1, 0}},
    };
    // The same fixture folder is reused, so each case overwrites the file and starts from a
    // polluted extension.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("Snapkin.ini", c.stored);
        program.settingsExtension = {9, 9, 9}; // left over from an earlier load
        loadSettings(program);
        // Loading replaces every field; with the 11-byte file the lone byte is not a field, so all
        // three take defaults.
        EXPECT_EQ(program.settingsExtension, c.loaded);
        EXPECT_EQ(quietSnapshotsOn(program.settingsExtension), c.quiet);
        EXPECT_EQ(snapBeforeLossOn(program.settingsExtension), c.snapBeforeLoss);
        EXPECT_EQ(keepOlderSnapshotsOn(program.settingsExtension), c.keepOlder);
        EXPECT_EQ(file(), c.stored) << "loading writes nothing";

        // The 4-byte case shows the record save padding to ten bytes: the missing fields were read
        // as 0, and reserved was repaired to 2.
        program.settings.snapInterval = 8;
        ASSERT_TRUE(saveSettings(program));
        EXPECT_EQ(file(), c.afterRecordSave);

        // Only quiet changes; the other fields are written as loaded, so defaults of 1 appear in
        // files that lacked them, and the 20-byte tail survives.
        program.settingsExtension.quietSnapshots = 1;
        ASSERT_TRUE(saveSettingsExtension(program));
        EXPECT_EQ(file(), c.afterExtensionSave);
    }
    // No case counted as a first run, since each had a file.
    EXPECT_TRUE(desktop.help.pages.empty());
}

TEST_F(SettingsExtensionTest, AFirstRunWritesTheTenBytesAndKeepsTheMissingValues) {
    // A non-default extension in memory shows that a first run resets it to the defaults.
    program.settingsExtension = {1, 0, 0};
    loadSettings(program);
    // A first run writes the record alone, without extension fields.
    EXPECT_EQ(file(), kRecord);
    EXPECT_EQ(program.settingsExtension, SettingsExtension{});
    EXPECT_FALSE(quietSnapshotsOn(program.settingsExtension));
    EXPECT_TRUE(snapBeforeLossOn(program.settingsExtension));
    EXPECT_TRUE(keepOlderSnapshotsOn(program.settingsExtension));
}

TEST_F(SettingsExtensionTest, OnlyOneIsQuietOnlyZeroSwitchesTheOthersOff) {
    // -1 and 256 are non-zero values other than 1: quiet is off, the other two options are on.
    for (std::int16_t v : {-1, 0, 1, 2, 256}) {
        const SettingsExtension e{v, v, v};
        EXPECT_EQ(quietSnapshotsOn(e), v == 1) << v;
        EXPECT_EQ(snapBeforeLossOn(e), v != 0) << v;
        EXPECT_EQ(keepOlderSnapshotsOn(e), v != 0) << v;
    }
}

TEST_F(SettingsExtensionTest, AnUnopenableFileLoadsTheMissingValuesAndCannotBeSaved) {
    // A directory in the file's place makes opening fail, so loading falls back to defaults and
    // saving reports failure.
    std::filesystem::create_directory(folder.file("Snapkin.ini"));
    program.settingsExtension = {1, 0, 0};
    loadSettings(program);
    EXPECT_EQ(program.settingsExtension, SettingsExtension{});
    EXPECT_FALSE(saveSettingsExtension(program));
}

} // namespace
} // namespace snapkin
