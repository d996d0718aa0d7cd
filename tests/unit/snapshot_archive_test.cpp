/*
 * Tests the archive that keeps the snapshot rotated out of the oldest slot. A stem is an
 * eight-digit sequence number, the date and the time; the older form of date, time and a two-digit
 * counter is still recognised. The Archive fixture fills every slot, stamping slot n's image at
 * 10:00 plus n seconds, scans them, then stores captures through the scratch files so that
 * storeCapture moves slot 0 into Data/Archive. listArchive, enforceArchiveCap,
 * enforceArchiveCapIfDue and deleteArchive are checked on the result. KeepOlderCheck drives the
 * options dialog's keep-older box and the question it asks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bytes_of.h"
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

// sys_days plus seconds gives a seconds-precision point; the cast turns it into a plain
// system_clock::time_point.
std::chrono::system_clock::time_point at(sys_days day, std::chrono::seconds s) {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(day + s);
}

TEST(ArchiveNames, HoldTheSequenceNumberThenTheTime) {
    constexpr sys_days day = std::chrono::year{2026} / 12 / 13;
    struct Case {
        std::uint32_t sequence;
        std::chrono::system_clock::time_point time;
        const char* stem;
    };
    // The second case shows that fractions are dropped, not rounded: 14:05:09.999 becomes 140509,
    // and 42 is padded to 00000042.
    for (const Case& c : {
             Case{1, at(day, 0s), "00000001-20261213-000000"},
             Case{42, at(day, 14h + 5min + 9s) + 999ms, "00000042-20261213-140509"},
             Case{99999999, at(std::chrono::year{2027} / 1 / 2, 1s), "99999999-20270102-000001"},
         }) {
        EXPECT_EQ(archiveStem(c.sequence, c.time), c.stem);
        EXPECT_TRUE(isArchiveStem(c.stem)) << c.stem;
    }
    EXPECT_TRUE(isArchiveStem("20261213-140509-00")) << "the earlier form";
    // Each one breaks a single detail: the counter is missing or has one or three digits, a letter
    // sits where a digit belongs, underscores replace dashes, or the sequence number has seven
    // digits.
    for (const char* foreign :
         {"", "Clip0", "20261213-140509", "20261213-140509-1", "2026121x-140509-00",
          "20261213_140509_00", "20261213-140509-000", "0000001-20261213-140509",
          "00000001-20261213-14050x", "00000001_20261213_140509"})
        EXPECT_FALSE(isArchiveStem(foreign)) << foreign;
}

// A program over a data folder whose 30 slots are full, slot n written at 10:00 + n seconds.
struct Archive : ::testing::Test, fake::ProgramOnFakeDesktop {
    // The day that every slot time and fixture stem falls on.
    static constexpr sys_days kDay = std::chrono::year{2026} / 12 / 13;

    // All kSlotCount slots are full and scanned, so the next store must rotate.
    Archive() {
        fs::create_directory(folder.file("Data"));
        for (int n = 0; n < kSlotCount; ++n)
            putSlot(n, std::to_string(n));
        scanSnapshots(program);
    }
    std::string data(const std::string& name) const { return folder.file("Data/" + name); }
    std::string archived(const std::string& name) const { return data("Archive/" + name); }
    std::string archive() const { return archiveFolder(program); }

    // Only the image gets a time, 10:00:00 plus n seconds, which becomes the time part of the
    // slot's archive stem (slot 0 gives 100000).
    void putSlot(int n, const std::string& tag) const {
        folder.write("Data/" + slotImageName(n), bytesOf("image " + tag));
        folder.write("Data/" + slotDescriptionName(n),
                     descriptionFileBytes(bytesOf("body " + tag), "10:00 - window " + tag));
        setTime(data(slotImageName(n)), 10h + std::chrono::seconds(n));
    }
    // last_write_time takes a file_clock time, hence the conversion from the system clock.
    static void setTime(const std::string& path, std::chrono::seconds sinceMidnight) {
        fs::last_write_time(path, std::chrono::file_clock::from_sys(at(kDay, sinceMidnight)));
    }
    // A new capture in the scratch files, stored.
    StoreOutcome snap(const std::string& tag) {
        folder.write("Data/" + std::string(kScratchImageName), bytesOf("image " + tag));
        folder.write("Data/" + std::string(kScratchDescriptionName),
                     descriptionFileBytes(bytesOf("body " + tag), "10:30 - window " + tag));
        return storeCapture(program, "10:30 - window " + tag);
    }
    // An entry is an image and a description file with the same stem; resizing the image lets size
    // tests make large files without building them in memory.
    void putEntry(const std::string& stem, std::uintmax_t imageSize = 5) const {
        fs::create_directories(archive());
        folder.write("Data/Archive/" + stem + ".img", bytesOf("image"));
        fs::resize_file(archived(stem + ".img"), imageSize);
        folder.write("Data/Archive/" + stem + ".tmb",
                     descriptionFileBytes(bytesOf("b"), "11:00 - x"));
    }
    // Stems in listArchive's order, which the tests expect to run from oldest to newest.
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
    // A text file beside slot 0 must travel into the archive with it.
    folder.write("Data/Clip0.txt", bytesOf("text of 0"));
    const Bytes description0 = folder.read("Data/Clip0.tmb");

    ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated);

    // Sequence 1 and slot 0's image time, 10:00:00, form the stem.
    EXPECT_EQ(stems(), std::vector<std::string>{"00000001-20261213-100000"});
    EXPECT_EQ(folder.read("Data/Archive/00000001-20261213-100000.img"), bytesOf("image 0"));
    EXPECT_EQ(folder.read("Data/Archive/00000001-20261213-100000.tmb"), description0);
    EXPECT_EQ(folder.read("Data/Archive/00000001-20261213-100000.txt"), bytesOf("text of 0"));
    for (int n = 0; n < 29; ++n)
        EXPECT_EQ(slotImage(n), "image " + std::to_string(n + 1)) << n;
    EXPECT_EQ(slotImage(29), "image new");
    EXPECT_FALSE(fs::exists(data("Clip0.txt")));
    EXPECT_EQ(desktop.rows.captions.at(0), "10:00 - window 1");

    // The next one written in the same second, then one written "before" them all by a clock
    // set back: each after the one before, by its number.
    setTime(data(slotImageName(0)), 10h);
    ASSERT_EQ(snap("newer"), StoreOutcome::RowsRotated);
    setTime(data(slotImageName(0)), 1h);
    ASSERT_EQ(snap("newest"), StoreOutcome::RowsRotated);
    EXPECT_EQ(stems(),
              (std::vector<std::string>{"00000001-20261213-100000", "00000002-20261213-100000",
                                        "00000003-20261213-010000"}));
    EXPECT_EQ(folder.read("Data/Archive/00000002-20261213-100000.img"), bytesOf("image 1"));
}

// The numbers go on from the highest in the folder (listed once a run); a name taken already is
// passed over; entries of the earlier form stay, older than any numbered one.
TEST_F(Archive, NumbersGoOnFromTheFolderAndTheEarlierFormSortsFirst) {
    // The highest number present is 7, so the next would be 8. A file already uses 8, so the
    // capture takes 9 and leaves that file alone. Entry 3 lists before 7 even though 7's time is
    // earlier, and the earlier form lists before both.
    putEntry("20271231-235959-00");
    putEntry("00000007-20261101-090000");
    putEntry("00000003-20261102-090000");
    folder.write("Data/Archive/00000008-20261213-100000.txt", bytesOf("put there by hand"));
    ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated);
    EXPECT_EQ(stems(),
              (std::vector<std::string>{"20271231-235959-00", "00000003-20261102-090000",
                                        "00000007-20261101-090000", "00000009-20261213-100000"}));
    EXPECT_EQ(folder.read("Data/Archive/00000008-20261213-100000.txt"),
              bytesOf("put there by hand"));
}

// Only whole entries count. A loose file, an image alone, a description alone, a slot's name and
// an image that is a folder are all skipped. The three valid ones, written out of order, come back
// sorted by their time and then by their counter.
TEST_F(Archive, ListsWholeEntriesOldestFirstAndSkipsForeignOrDamagedOnes) {
    for (const char* stem : {"20261213-120000-00", "20251231-235959-00", "20261213-120000-01"})
        putEntry(stem);
    folder.write("Data/Archive/notes.txt", bytesOf("mine"));
    folder.write("Data/Archive/20261213-130000-00.img", bytesOf("no description beside it"));
    folder.write("Data/Archive/20261213-140000-00.tmb", bytesOf("no image beside it"));
    folder.write("Data/Archive/Clip3.img", bytesOf("a slot's name"));
    fs::create_directories(archived("20261213-150000-00.img"));
    folder.write("Data/Archive/20261213-150000-00.tmb", bytesOf("an image that is a folder"));

    EXPECT_EQ(stems(), (std::vector<std::string>{"20251231-235959-00", "20261213-120000-00",
                                                 "20261213-120000-01"}));
    // Its date is earlier than every other entry's, yet a numbered entry still follows the whole
    // earlier form.
    putEntry("00000001-20201213-120000");
    EXPECT_EQ(stems().back(), "00000001-20201213-120000") << "numbered ones after the earlier form";
    // A missing folder is an empty archive.
    EXPECT_TRUE(listArchive(data("NoSuchFolder/")).empty());
}

TEST_F(Archive, TheCapDeletesTheOldestByCountAndBySizeButNeverTheNewest) {
    // Times 000000 to 000499, padded to six digits (i = 42 gives "0000" + "42"). With the new
    // entry that makes 501, one over the count cap.
    for (int i = 0; i < 500; ++i)
        putEntry("20261212-" +
                 std::string(i < 10    ? "00000"
                             : i < 100 ? "0000"
                                       : "000") +
                 std::to_string(i) + "-00");
    folder.write("Data/Archive/notes.txt", bytesOf("mine"));

    ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated);
    const std::vector<std::string> left = stems();
    ASSERT_EQ(left.size(), 500u);
    EXPECT_EQ(left.front(), "20261212-000001-00");
    EXPECT_EQ(left.back(), "00000001-20261213-100000");
    EXPECT_TRUE(folder.exists("Data/Archive/notes.txt"));
    // The deleted entry's description goes with its image, and the unrelated notes.txt stays.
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
    // An entry larger than the whole cap stays, alone.
    putEntry("00000001-20261213-090000", 250u * 1024 * 1024);
    enforceArchiveCap(archive());
    EXPECT_EQ(stems(), std::vector<std::string>{"00000001-20261213-090000"});
    enforceArchiveCap(archive(), 10, 1);
    EXPECT_EQ(stems(), std::vector<std::string>{"00000001-20261213-090000"});
}

// A snapshot that holds the keyboard leaves the cut for when it is free; every other store cuts
// at once.
TEST_F(Archive, TheCapHoldsAfterEveryStoreOnceTheKeyboardIsFree) {
    // Entries 1 to 500 stamped at 01:00. The locked store adds entry 501 without cutting, and the
    // cut happens once the keyboard is idle. The next store cuts at once, and its stem 502 carries
    // 100001, the time of former slot 1, which now sits in slot 0.
    for (int i = 0; i < 500; ++i)
        putEntry(archiveStem(static_cast<std::uint32_t>(i + 1), at(kDay, 1h)));
    program.keyboard.setKeyGuardState(key_guard_state::Locked);
    ASSERT_EQ(snap("held"), StoreOutcome::RowsRotated);
    EXPECT_EQ(stems().size(), 501u);
    program.keyboard.setKeyGuardState(key_guard_state::Idle);
    enforceArchiveCapIfDue(program);
    EXPECT_EQ(stems().size(), 500u);
    ASSERT_EQ(snap("free"), StoreOutcome::RowsRotated);
    EXPECT_EQ(stems().size(), 500u);
    EXPECT_EQ(stems().back(), "00000502-20261213-100001");
}

// Either the archive path is a file or slot 0 has no description. The store still rotates, but
// slot 0 is dropped rather than archived, and no cap is left pending.
TEST_F(Archive, AMoveThatFailsDropsTheSlotAsTheRotationAlwaysDid) {
    struct Case {
        const char* what;
        void (*spoil)(Archive&);
    };
    const Case cases[] = {
        {"Archive is a file", [](Archive& a) { a.folder.write("Data/Archive", bytesOf("x")); }},
        {"slot 0 has no description file",
         [](Archive& a) { fs::remove(a.data(slotDescriptionName(0))); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh Data folder, which data("") names.
        fs::remove_all(data(""));
        fs::create_directory(data(""));
        for (int n = 0; n < kSlotCount; ++n)
            putSlot(n, std::to_string(n));
        scanSnapshots(program);
        c.spoil(*this);

        ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated) << c.what;
        EXPECT_TRUE(stems().empty()) << c.what;
        // No entry in the earlier form appears either.
        EXPECT_FALSE(fs::exists(archived("20261213-100000-00.img"))) << c.what;
        EXPECT_EQ(slotImage(0), "image 1") << c.what;
        EXPECT_EQ(slotImage(29), "image new") << c.what;
        EXPECT_FALSE(program.snap.archiveCapDue) << c.what;
    }
}

// A zero setting stores with a plain rotation and never creates the archive folder.
TEST_F(Archive, WithTheOptionOffNothingIsKept) {
    program.settingsExtension.keepOlderSnapshots = 0;
    ASSERT_EQ(snap("new"), StoreOutcome::RowsRotated);
    EXPECT_FALSE(fs::exists(archive()));
    EXPECT_EQ(slotImage(0), "image 1");
}

// The dialog is loaded from default settings, in which the keep-older box is ticked.
struct KeepOlderCheck : Archive {
    fake::FakeOptionsWindow window;
    OptionsDialog dialog{program, window};
    KeepOlderCheck() {
        program.settings = defaultSettings();
        dialog.load();
    }
    Bytes iniTail() const {
        const Bytes ini = folder.read(kSettingsFileName);
        // The settings file from byte 14 on, or empty when the file is no longer than that.
        return ini.size() > 14 ? Bytes(ini.begin() + 14, ini.end()) : Bytes{};
    }
};

// Answering yes deletes both entries and answering no keeps them. With nothing archived, nothing
// is asked. The unrelated notes.txt survives in every case.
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
        // Each case starts from an emptied archive.
        deleteArchive(archive());
        if (c.kept) {
            putEntry("20261213-090000-00");
            putEntry("20261213-090001-00");
        }
        folder.write("Data/Archive/notes.txt", bytesOf("mine"));
        desktop.messages.asked.clear();
        desktop.messages.answerYes = c.yes;

        dialog.checkMouseUp(OptionCheck::KeepOlder);
        EXPECT_FALSE(window.checked.at(OptionCheck::KeepOlder)) << c.what;
        // Unticking writes the setting at once, whatever the answer.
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
