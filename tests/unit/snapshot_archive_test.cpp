#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_options_window.h"
#include "program_on_fake_desktop.h"
#include "settings/settings_file.h"
#include "shell/options_dialog.h"
#include "snap/description_file.h"
#include "snap/snapshot_archive.h"
#include "snap/snapshot_store.h"

namespace snapkin {
namespace {

namespace fs = std::filesystem;
using std::chrono::sys_days;
using namespace std::chrono_literals;

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::chrono::system_clock::time_point at(sys_days day, std::chrono::seconds s) {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(day + s);
}

TEST(ArchiveNames, SortByTimeAndTellTheSnapshotsOfOneSecondApart) {
    constexpr sys_days day = std::chrono::year{2026} / 12 / 13;
    struct Case {
        std::chrono::system_clock::time_point time;
        int sequence;
        const char* stem;
    };
    for (const Case& c : {
             Case{at(day, 0s), 0, "20261213-000000-00"},
             Case{at(day, 14h + 5min + 9s) + 999ms, 0, "20261213-140509-00"},
             Case{at(day, 14h + 5min + 9s), 1, "20261213-140509-01"},
             Case{at(day, 23h + 59min + 59s), 99, "20261213-235959-99"},
             Case{at(std::chrono::year{2027} / 1 / 2, 1s), 0, "20270102-000001-00"},
         }) {
        EXPECT_EQ(archiveStem(c.time, c.sequence), c.stem);
        EXPECT_TRUE(isArchiveStem(c.stem)) << c.stem;
    }
    for (const char* foreign : {"", "Clip0", "20261213-140509", "20261213-140509-1",
                                "2026121x-140509-00", "20261213_140509_00", "20261213-140509-000"})
        EXPECT_FALSE(isArchiveStem(foreign)) << foreign;
}

// A program over a data folder whose 30 slots are full, slot n written at 10:00 + n seconds.
struct Archive : ::testing::Test, fake::ProgramOnFakeDesktop {
    static constexpr sys_days kDay = std::chrono::year{2026} / 12 / 13;

    Archive() {
        fs::create_directory(folder.file("Data"));
        for (int n = 0; n < kSlotCount; ++n)
            putSlot(n, std::to_string(n));
        scanSnapshots(program);
    }
    std::string data(const std::string& name) const { return folder.file("Data/" + name); }
    std::string archived(const std::string& name) const { return data("Archive/" + name); }
    std::string archive() const { return archiveFolder(program); }

    void putSlot(int n, const std::string& tag) const {
        folder.write("Data/" + slotImageName(n), text("image " + tag));
        folder.write("Data/" + slotDescriptionName(n),
                     descriptionFileBytes(text("body " + tag), "10:00 - window " + tag));
        setTime(data(slotImageName(n)), 10h + std::chrono::seconds(n));
    }
    static void setTime(const std::string& path, std::chrono::seconds sinceMidnight) {
        fs::last_write_time(path, std::chrono::file_clock::from_sys(at(kDay, sinceMidnight)));
    }
    // A new capture in the scratch files, stored.
    StoreOutcome snap(const std::string& tag) {
        folder.write("Data/" + std::string(kScratchImageName), text("image " + tag));
        folder.write("Data/" + std::string(kScratchDescriptionName),
                     descriptionFileBytes(text("body " + tag), "10:30 - window " + tag));
        return storeUnlessDuplicate(program, "10:30 - window " + tag);
    }
    void putEntry(const std::string& stem, std::uintmax_t imageSize = 5) const {
        fs::create_directories(archive());
        folder.write("Data/Archive/" + stem + ".img", text("image"));
        fs::resize_file(archived(stem + ".img"), imageSize);
        folder.write("Data/Archive/" + stem + ".tmb", descriptionFileBytes(text("b"), "11:00 - x"));
    }
    std::vector<std::string> stems() const {
        std::vector<std::string> out;
        for (const ArchiveEntry& e : listArchive(archive()))
            out.push_back(e.stem);
        return out;
    }
    std::string slotImage(int n) const {
        const Bytes b = folder.read("Data/" + slotImageName(n));
        return std::string(b.begin(), b.end());
    }
};

TEST_F(Archive, TheRotationMovesTheOldestSlotInWithAllItsFilesAndTheSlotsRotateAsBefore) {
    folder.write("Data/Clip0.txt", text("text of 0"));
    const Bytes description0 = folder.read("Data/Clip0.tmb");

    ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated);

    EXPECT_EQ(stems(), std::vector<std::string>{"20261213-100000-00"});
    EXPECT_EQ(folder.read("Data/Archive/20261213-100000-00.img"), text("image 0"));
    EXPECT_EQ(folder.read("Data/Archive/20261213-100000-00.tmb"), description0);
    EXPECT_EQ(folder.read("Data/Archive/20261213-100000-00.txt"), text("text of 0"));
    for (int n = 0; n < 29; ++n)
        EXPECT_EQ(slotImage(n), "image " + std::to_string(n + 1)) << n;
    EXPECT_EQ(slotImage(29), "image new");
    EXPECT_FALSE(fs::exists(data("Clip0.txt")));
    EXPECT_EQ(desktop.rows.captions.at(0), "10:00 - window 1");

    // The next oldest written in the same second: a name of its own, sorting after the first.
    setTime(data(slotImageName(0)), 10h);
    ASSERT_EQ(snap("newer"), StoreOutcome::RowsRotated);
    EXPECT_EQ(stems(), (std::vector<std::string>{"20261213-100000-00", "20261213-100000-01"}));
    EXPECT_EQ(folder.read("Data/Archive/20261213-100000-01.img"), text("image 1"));
}

TEST_F(Archive, ListsWholeEntriesOldestFirstAndSkipsForeignOrDamagedOnes) {
    for (const char* stem : {"20261213-120000-00", "20251231-235959-00", "20261213-120000-01"})
        putEntry(stem);
    folder.write("Data/Archive/notes.txt", text("mine"));
    folder.write("Data/Archive/20261213-130000-00.img", text("no description beside it"));
    folder.write("Data/Archive/20261213-140000-00.tmb", text("no image beside it"));
    folder.write("Data/Archive/Clip3.img", text("a slot's name"));
    fs::create_directories(archived("20261213-150000-00.img"));
    folder.write("Data/Archive/20261213-150000-00.tmb", text("an image that is a folder"));

    EXPECT_EQ(stems(), (std::vector<std::string>{"20251231-235959-00", "20261213-120000-00",
                                                 "20261213-120000-01"}));
    // A missing folder is an empty archive.
    EXPECT_TRUE(listArchive(data("NoSuchFolder/")).empty());
}

TEST_F(Archive, TheCapDeletesTheOldestByCountAndBySizeOnceTheKeyboardIsFree) {
    for (int i = 0; i < 500; ++i)
        putEntry("20261212-" +
                 std::string(i < 10    ? "00000"
                             : i < 100 ? "0000"
                                       : "000") +
                 std::to_string(i) + "-00");
    folder.write("Data/Archive/notes.txt", text("mine"));

    ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated);
    // Moved during the snapshot, capped after it.
    EXPECT_EQ(stems().size(), 501u);
    enforceArchiveCapIfDue(program);
    const std::vector<std::string> left = stems();
    ASSERT_EQ(left.size(), 500u);
    EXPECT_EQ(left.front(), "20261212-000001-00");
    EXPECT_EQ(left.back(), "20261213-100000-00");
    EXPECT_TRUE(folder.exists("Data/Archive/notes.txt"));
    EXPECT_FALSE(fs::exists(archived("20261212-000000-00.tmb")));

    // By size: 60 MB images, four of them are more than 200 MB.
    deleteArchive(archive());
    for (const char* stem :
         {"20261213-080000-00", "20261213-080001-00", "20261213-080002-00", "20261213-080003-00"})
        putEntry(stem, 60u * 1024 * 1024);
    enforceArchiveCap(archive());
    EXPECT_EQ(stems(), (std::vector<std::string>{"20261213-080001-00", "20261213-080002-00",
                                                 "20261213-080003-00"}));
    // Small limits as the caller gives them.
    enforceArchiveCap(archive(), 1);
    EXPECT_EQ(stems(), std::vector<std::string>{"20261213-080003-00"});
    enforceArchiveCap(archive(), 10, 1);
    EXPECT_TRUE(stems().empty());
}

TEST_F(Archive, AMoveThatFailsDropsTheSlotAsTheRotationAlwaysDid) {
    struct Case {
        const char* what;
        void (*spoil)(Archive&);
    };
    const Case cases[] = {
        {"Archive is a file", [](Archive& a) { a.folder.write("Data/Archive", text("x")); }},
        {"slot 0 has no description file",
         [](Archive& a) { fs::remove(a.data(slotDescriptionName(0))); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(data(""));
        fs::create_directory(data(""));
        for (int n = 0; n < kSlotCount; ++n)
            putSlot(n, std::to_string(n));
        scanSnapshots(program);
        c.spoil(*this);

        ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated) << c.what;
        EXPECT_TRUE(stems().empty()) << c.what;
        EXPECT_FALSE(fs::exists(archived("20261213-100000-00.img"))) << c.what;
        EXPECT_EQ(slotImage(0), "image 1") << c.what;
        EXPECT_EQ(slotImage(29), "image new") << c.what;
        EXPECT_FALSE(program.snap.archiveCapDue) << c.what;
    }
}

TEST_F(Archive, WithTheOptionOffNothingIsKept) {
    program.settingsExtension.keepOlderSnapshots = 0;
    ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated);
    EXPECT_FALSE(fs::exists(archive()));
    EXPECT_EQ(slotImage(0), "image 1");
}

struct KeepOlderCheck : Archive {
    fake::FakeOptionsWindow window;
    OptionsDialog dialog{program, window};
    KeepOlderCheck() {
        program.settings = defaultSettings();
        dialog.load();
    }
    Bytes iniTail() const {
        const Bytes ini = folder.read(kSettingsFileName);
        return ini.size() > 14 ? Bytes(ini.begin() + 14, ini.end()) : Bytes{};
    }
};

TEST_F(KeepOlderCheck, UntickingAsksOnceWhetherTheKeptSnapshotsGo) {
    EXPECT_TRUE(window.checked.at(OptionCheck::KeepOlder)); // on by default
    struct Case {
        const char* what;
        bool kept; // snapshots in the archive when the box is unticked
        bool yes;
        std::size_t asked;
        std::size_t left;
    };
    for (const Case& c : {Case{"Yes", true, true, 1, 0}, Case{"No", true, false, 1, 2},
                          Case{"nothing kept", false, true, 0, 0}}) {
        deleteArchive(archive());
        if (c.kept) {
            putEntry("20261213-090000-00");
            putEntry("20261213-090001-00");
        }
        folder.write("Data/Archive/notes.txt", text("mine"));
        desktop.messages.asked.clear();
        desktop.messages.answerYes = c.yes;

        dialog.checkMouseUp(OptionCheck::KeepOlder);
        EXPECT_FALSE(window.checked.at(OptionCheck::KeepOlder)) << c.what;
        EXPECT_EQ(iniTail(), (Bytes{0, 0})) << c.what;
        ASSERT_EQ(desktop.messages.asked.size(), c.asked) << c.what;
        if (c.asked) {
            EXPECT_EQ(desktop.messages.asked[0].second, "Keep older snapshots");
        }
        EXPECT_EQ(stems().size(), c.left) << c.what;
        EXPECT_TRUE(folder.exists("Data/Archive/notes.txt")) << c.what;

        // Ticking it again asks nothing and keeps them from now on.
        dialog.checkMouseUp(OptionCheck::KeepOlder);
        EXPECT_EQ(desktop.messages.asked.size(), c.asked) << c.what;
        EXPECT_TRUE(window.checked.at(OptionCheck::KeepOlder)) << c.what;
        EXPECT_EQ(iniTail(), (Bytes{1, 0})) << c.what;
    }
}

} // namespace
} // namespace snapkin
