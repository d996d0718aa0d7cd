#include <gtest/gtest.h>

#include "program_on_fake_desktop.h"
#include "settings/presets_file.h"

namespace snapkin {
namespace {

struct PresetsTest : ::testing::Test, fake::ProgramOnFakeDesktop {
    PresetsTest() { program.folders.dataFolder = folder.path(); }
    Bytes file() const { return folder.read("Progs.dat"); }
    // One 52-byte record: the 50 name bytes as given, padded with blanks, then the type.
    static Bytes record(const std::string& nameBytes, std::int16_t type) {
        Bytes out;
        putText(out, nameBytes + std::string(50 - nameBytes.size(), ' '));
        putI16(out, type);
        return out;
    }
};

bool sameList(const PresetList& a, const PresetList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].type != b[i].type) return false;
    return true;
}

TEST_F(PresetsTest, FirstRunWritesTheEightDefaultsAndReadsThemBackExactly) {
    loadPresets(program);
    const Bytes bytes = file();
    ASSERT_EQ(bytes.size(), 416u);
    EXPECT_EQ(Bytes(bytes.begin() + 3 * 52, bytes.begin() + 4 * 52),
              record(std::string("Corel WordPerfect") + '\0', 1));
    EXPECT_EQ(Bytes(bytes.begin() + 5 * 52, bytes.begin() + 6 * 52),
              record(std::string("Re:") + '\0', 1));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 52), record(" Notepad", 1));

    program.presetList.clear();
    loadPresets(program);
    EXPECT_TRUE(sameList(program.presetList, defaultPresets()));
    EXPECT_EQ(program.presetList[3].name, "Corel WordPerfect ");
    EXPECT_EQ(program.presetList[5].name, "Re: ");
    EXPECT_EQ(file(), bytes) << "a later start does not rewrite the file";
}

TEST_F(PresetsTest, AnEmptyFileIsAFirstRun) {
    folder.write("Progs.dat", {});
    loadPresets(program);
    EXPECT_TRUE(sameList(program.presetList, defaultPresets()));
    EXPECT_EQ(file().size(), 416u);
}

TEST_F(PresetsTest, NamesKeepTheirBlanksAndTypesAcrossSaveAndLoad) {
    const std::string fifty = std::string(49, 'w') + ' ';
    program.presetList = {
        {"   Three leading", 1}, {"two trailing  ", 2}, {fifty, 3}, {"", 4}, {" ", 1},
        {"odd type", -7}};
    ASSERT_TRUE(savePresets(program));
    const Bytes bytes = file();
    ASSERT_EQ(bytes.size(), 6u * 52);
    EXPECT_EQ(Bytes(bytes.begin() + 52, bytes.begin() + 104),
              record(std::string("two trailing ") + '\0', 2))
        << "only the last blank is stored as NUL";
    EXPECT_EQ(Bytes(bytes.begin() + 104, bytes.begin() + 156),
              record(std::string(49, 'w') + '\0', 3));
    EXPECT_EQ(Bytes(bytes.begin() + 208, bytes.begin() + 260), record(std::string(1, '\0'), 1));

    const PresetList saved = program.presetList;
    program.presetList.clear();
    loadPresets(program);
    EXPECT_TRUE(sameList(program.presetList, saved));
}

TEST_F(PresetsTest, AnEmptyListIsTheSingleByteXAndStaysEmpty) {
    program.presetList.clear();
    ASSERT_TRUE(savePresets(program));
    EXPECT_EQ(file(), Bytes{'X'});
    loadPresets(program);
    EXPECT_TRUE(program.presetList.empty());
    EXPECT_EQ(file(), Bytes{'X'}) << "the defaults do not come back";

    folder.write("Progs.dat", {0x00}); // any single byte
    program.presetList = defaultPresets();
    loadPresets(program);
    EXPECT_TRUE(program.presetList.empty());
}

TEST_F(PresetsTest, SavingAShorterListLeavesNoOldBytesBehind) {
    loadPresets(program);
    program.presetList = {{"Only one", 2}};
    ASSERT_TRUE(savePresets(program));
    EXPECT_EQ(file(), record("Only one", 2));
}

// The record count is the length over 52 rounded half to even; records the file does not
// hold in full are dropped.
TEST_F(PresetsTest, OddLengthsLoadTheWholeRecordsTheRoundedCountAllows) {
    Bytes three;
    for (const char* name : {"first", "second", "third"}) {
        Bytes r = record(name, 1);
        three.insert(three.end(), r.begin(), r.end());
    }
    const struct {
        std::size_t length;
        std::size_t entries;
    } cases[] = {
        {2, 0},   // 0.04 rounds to 0: an empty list, not a first run
        {26, 0},  // 0.5 rounds to the even 0
        {27, 0},  // 0.52 rounds to 1, which the file does not hold in full
        {60, 1},  // 1.15 rounds to 1, the extra bytes are ignored
        {78, 1},  // 1.5 rounds to 2, only the first record is whole
        {103, 1}, // 1.98 rounds to 2, the second record lacks a byte
        {130, 2}, // 2.5 rounds to the even 2
        {155, 2}, // 2.98 rounds to 3, the third record is cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const Bytes stored(three.begin(), three.begin() + static_cast<std::ptrdiff_t>(c.length));
        folder.write("Progs.dat", stored);
        program.presetList = defaultPresets();
        loadPresets(program);
        ASSERT_EQ(program.presetList.size(), c.entries);
        for (std::size_t i = 0; i < c.entries; ++i)
            EXPECT_EQ(program.presetList[i].name, i == 0 ? "first" : "second");
        EXPECT_EQ(file(), stored) << "loading never rewrites the file";
    }
}

TEST_F(PresetsTest, AnUnreadableFileLeavesTheDefaultsInMemoryAndTheFileAlone) {
    folder.write("Progs.dat", {'X'});
    desktop.files.hidden.insert(folder.file("Progs.dat"));
    loadPresets(program);
    EXPECT_TRUE(sameList(program.presetList, defaultPresets()));
    EXPECT_FALSE(savePresets(program));
    EXPECT_EQ(file(), Bytes{'X'});
}

} // namespace
} // namespace snapkin
