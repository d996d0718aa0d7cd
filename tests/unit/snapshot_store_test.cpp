/*
 * Tests the snapshot store. A scan of the Data folder rebuilds lastSlot and the row captions.
 * storeCapture copies the scratch pair Test.img and Test.tmb into the next slot, or, with all 30
 * slots full, rotates them down first. A capture equal to the newest snapshot is refused as a
 * duplicate. Store runs a program on the fake desktop over an empty Data folder, with
 * keepOlderSnapshots off, and reads and writes files there by name. Every description file ends in
 * the 50-byte description, and the bytes before it are the body.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "bytes_of.h"
#include "program_on_fake_desktop.h"
#include "snap/description_file.h"
#include "snap/snapshot_store.h"
#include "util/binary_file.h"

namespace snapkin {
namespace {

// descriptionFileBytes pads or cuts the description to 50 bytes: an empty body with "no body"
// gives exactly 50 bytes, and a one-byte body gives 51.
Bytes descriptionFile(const std::string& body, const std::string& description) {
    return descriptionFileBytes(bytesOf(body), description);
}

// A program over a fresh data folder and the fake desktop. The rotation drops slot 0 here;
// with older snapshots kept it moves it instead (snapshot_archive_test.cpp).
struct Store : fake::ProgramOnFakeDesktop {
    Store() {
        std::filesystem::create_directory(folder.file("Data"));
        program.settingsExtension.keepOlderSnapshots = 0;
    }
    std::string path(const std::string& name) const { return folder.file("Data/" + name); }
    void put(const std::string& name, const Bytes& bytes) const {
        folder.write("Data/" + name, bytes);
    }
    Bytes get(const std::string& name) const { return folder.read("Data/" + name); }
    bool has(const std::string& name) const { return folder.exists("Data/" + name); }
    // at() throws for a row past the 30 shown, instead of reading beyond them.
    const std::string& row(int n) const { return desktop.rows.captions.at(std::size_t(n)); }

    void putSlot(int n, const std::string& image, const std::string& body,
                 const std::string& description) const {
        put(slotImageName(n), bytesOf(image));
        put(slotDescriptionName(n), descriptionFile(body, description));
    }
    void putScratch(const std::string& image, const std::string& body,
                    const std::string& description) const {
        put(kScratchImageName, bytesOf(image));
        put(kScratchDescriptionName, descriptionFile(body, description));
    }
    // All 30 slots in use, slot n holding "image n", "body n" and "10:00 - window n".
    void fillAllSlots() {
        for (int n = 0; n < kSlotCount; ++n)
            putSlot(n, "image " + std::to_string(n), "body " + std::to_string(n),
                    "10:00 - window " + std::to_string(n));
        scanSnapshots(program);
    }
    // Counts every entry in Data, so that a test can show that no extra file was created.
    std::size_t filesInDataFolder() const {
        auto it = std::filesystem::directory_iterator(folder.file("Data"));
        return static_cast<std::size_t>(std::distance(it, std::filesystem::directory_iterator()));
    }
};

// Combines gtest's fixture base with Store, for TEST_F tests.
struct SnapshotStoreTest : ::testing::Test, Store {};

struct ScanCase {
    const char* what;
    std::vector<std::string> images;
    std::vector<int> described; // slots that get a description file "10:00 - slot n"
    int lastSlot;
    // Names that the fake file system marks hidden, so the scan does not see them.
    std::vector<std::string> hidden = {};
};

std::vector<std::string> allSlotImages() {
    std::vector<std::string> names;
    for (int n = 0; n < kSlotCount; ++n)
        names.push_back(slotImageName(n));
    return names;
}

std::vector<int> allSlots() {
    std::vector<int> slots(kSlotCount);
    for (int n = 0; n < kSlotCount; ++n)
        slots[std::size_t(n)] = n;
    return slots;
}

// lastSlot becomes the highest slot in 0 to 29 with a ClipN.img, whatever the letter case; leading
// zeros read as the same slot, and other names, numbers out of range and hidden files count for
// nothing. For "Clip0.img and Clip5.img alone", lastSlot is 5, slots 1 to 4 get empty description
// files and their rows stay blank.
TEST(ScanSnapshots, RebuildsLastSlotAndCaptionsFromTheFiles) {
    auto withStray = allSlotImages();
    withStray.push_back("Clip31.img");
    auto withSecondName = allSlotImages();
    withSecondName.push_back("Clip05.img"); // a 31st file that reads as slot 5
    const ScanCase cases[] = {
        {"no files", {}, {}, -1},
        {"slots 0 to 29", allSlotImages(), allSlots(), 29},
        {"Clip0.img and Clip5.img alone", {"Clip0.img", "Clip5.img"}, {0, 5}, 5},
        {"one file with a higher number", {"Clip3.img"}, {3}, 3},
        {"Clip0.img alone", {"Clip0.img"}, {0}, 0},
        {"a stray Clip31.img counts for nothing",
         {"Clip0.img", "Clip1.img", "Clip31.img"},
         {0, 1},
         1},
        {"a stray beside all 30 slots", withStray, allSlots(), 29},
        {"31 files never make a slot 30", withSecondName, allSlots(), 29},
        {"names without digits, a huge number and other files",
         {"Clip.img", "Clipboard.img", "Clip99999999999999999999.img", "Clip2.txt", "Snap3.img"},
         {},
         -1},
        {"letter case does not matter", {"CLIP0.IMG", "clip1.Img"}, {0, 1}, 1},
        {"a hidden image file is not seen", {"Clip0.img", "Clip4.img"}, {0}, 0, {"Clip4.img"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        for (const auto& name : c.images)
            s.put(name, bytesOf("image"));
        for (int n : c.described)
            s.put(slotDescriptionName(n),
                  descriptionFile("body", "10:00 - slot " + std::to_string(n)));
        for (const auto& name : c.hidden)
            s.desktop.files.hidden.insert(s.path(name));

        scanSnapshots(s.program);

        EXPECT_EQ(s.program.snap.lastSlot, c.lastSlot);
        for (int n = 0; n < kSlotCount; ++n) {
            const bool described =
                std::find(c.described.begin(), c.described.end(), n) != c.described.end();
            const bool shown = described && n <= c.lastSlot;
            EXPECT_EQ(s.row(n), shown ? "10:00 - slot " + std::to_string(n) : "") << "row " << n;
            if (n <= c.lastSlot && !described) { // created empty by the scan
                EXPECT_TRUE(s.has(slotDescriptionName(n)) && s.get(slotDescriptionName(n)).empty())
                    << "slot " << n;
            }
        }
        // Up to slot 39, no description file may appear above lastSlot unless the case wrote it
        // itself, so a stray Clip31.img gets none.
        for (int n = c.lastSlot + 1; n < 40; ++n) {
            if (std::find(c.described.begin(), c.described.end(), n) == c.described.end()) {
                EXPECT_FALSE(s.has(slotDescriptionName(n))) << "slot " << n;
            }
        }
    }
}

// A caption comes only from a file longer than 50 bytes, and it is that file's last 50 bytes with
// trailing spaces trimmed.
TEST_F(SnapshotStoreTest, ScanShowsOnlyDescriptionFilesLongerThanTheDescription) {
    for (int n = 0; n < 4; ++n)
        put(slotImageName(n), bytesOf("image"));
    put("Clip0.tmb", descriptionFile("", "no body"));        // exactly 50 bytes
    put("Clip1.tmb", descriptionFile("x", "  one  byte  ")); // 51 bytes
    put("Clip2.tmb", bytesOf("short"));                      // shorter than a description
    put("Clip3.tmb", descriptionFile(std::string(5000, 'b'), "14:05 - Editor"));

    scanSnapshots(program);

    EXPECT_EQ(row(0), "");
    EXPECT_EQ(row(1), "  one  byte"); // trailing spaces go, leading and inner ones stay
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), "14:05 - Editor");
}

TEST_F(SnapshotStoreTest, FirstSnapshotGoesIntoSlotZeroWithoutADuplicateTest) {
    putScratch("first image", "first body", "09:15 - Notes");

    // With lastSlot -1 nothing is compared: the scratch pair is copied into slot 0 and row 0 is
    // repainted once.
    EXPECT_EQ(storeCapture(program, "09:15 - Notes"), StoreOutcome::Stored);

    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(get("Clip0.img"), bytesOf("first image"));
    EXPECT_EQ(get("Clip0.tmb"), descriptionFile("first body", "09:15 - Notes"));
    EXPECT_EQ(row(0), fitDescription("09:15 - Notes"));
    EXPECT_EQ(desktop.rows.repaints[0], 1);
    // Asking about a newest slot would have opened (and so created) "Clip-1" files.
    EXPECT_FALSE(has("Clip-1.img"));
    EXPECT_FALSE(has("Clip-1.tmb"));
    // The scratch pair stays on disk.
    EXPECT_TRUE(has("Test.img"));
    EXPECT_TRUE(has("Test.tmb"));
}

// With all 30 slots full, every slot n takes slot n+1's files and caption, the old slot 0 is
// dropped and the new capture goes into slot 29.
TEST_F(SnapshotStoreTest, FullStoreDropsTheOldestAndPutsTheNewCaptionOnTop) {
    fillAllSlots();
    ASSERT_EQ(program.snap.lastSlot, 29);
    putScratch("new image", "new body", "10:30 - New");

    ASSERT_EQ(storeCapture(program, "10:30 - New"), StoreOutcome::RowsRotated);

    EXPECT_EQ(program.snap.lastSlot, 29);
    for (int n = 0; n < 29; ++n) {
        const std::string older = std::to_string(n + 1);
        EXPECT_EQ(get(slotImageName(n)), bytesOf("image " + older)) << n;
        EXPECT_EQ(get(slotDescriptionName(n)),
                  descriptionFile("body " + older, "10:00 - window " + older))
            << n;
        EXPECT_EQ(row(n), "10:00 - window " + older) << n;
    }
    EXPECT_EQ(get("Clip29.img"), bytesOf("new image"));
    EXPECT_EQ(get("Clip29.tmb"), descriptionFile("new body", "10:30 - New"));
    EXPECT_EQ(row(29), fitDescription("10:30 - New"));
    // The rows are painted plain.
    EXPECT_EQ(desktop.rows.colourResets, 1);
    // 30 pairs, the scratch pair and the rotation's side file, created empty; nothing else.
    EXPECT_EQ(filesInDataFolder(), 63u);
    EXPECT_TRUE(get("Clip.dat").empty());

    // A second store rotates again, so the first new caption moves to row 28 and row 0 shows
    // window 2.
    putScratch("newer image", "newer body", "10:31 - Newer");
    ASSERT_EQ(storeCapture(program, "10:31 - Newer"), StoreOutcome::RowsRotated);
    EXPECT_EQ(row(28), fitDescription("10:30 - New"));
    EXPECT_EQ(row(29), fitDescription("10:31 - Newer"));
    EXPECT_EQ(row(0), "10:00 - window 2");
}

// With slot 5 gone, slot 6 moves into 5 and slot 4 stays without files, while every caption still
// moves down one row. Slot 29 is left empty.
TEST_F(SnapshotStoreTest, ASlotWithoutImageLeavesAGapOneSlotLower) {
    fillAllSlots();
    deleteFile(path("Clip5.img"));
    deleteFile(path("Clip5.tmb"));
    putScratch("new image", "new body", "10:30 - New");

    EXPECT_TRUE(rotateSnapshots(program));

    EXPECT_FALSE(has("Clip4.img"));
    EXPECT_FALSE(has("Clip4.tmb"));
    EXPECT_EQ(row(4), "10:00 - window 5"); // the row moves down regardless
    EXPECT_EQ(get("Clip5.img"), bytesOf("image 6"));
    EXPECT_EQ(get("Clip3.img"), bytesOf("image 4"));
    EXPECT_EQ(get("Clip0.img"), bytesOf("image 1"));
    EXPECT_FALSE(has("Clip29.img"));
    EXPECT_FALSE(has("Clip29.tmb"));
    EXPECT_EQ(row(29), ""); // until a store fills it
}

// A file that cannot be renamed halfway through a slot's move: the slot's files that moved go
// back, the slot stays whole where it was, the snapshot is not stored, and the next store
// closes the gap the stopped rotation left below it.
TEST_F(SnapshotStoreTest, ASlotThatCannotMoveWholeStaysAndTheNextStoreTriesAgain) {
    // The rotation stops at slot 5, whose description cannot be renamed onto the FIFO. Its image,
    // already moved to Clip4.img, goes back, and the store reports NotStored. Slots 0 to 3 have
    // already shifted, so row 4 is blank.
    fillAllSlots();
    // A name slot 5's description cannot take, as a file another program holds open would
    // refuse it: something that is neither a file nor a folder stands there.
    deleteFile(path("Clip4.tmb"));
    ASSERT_EQ(::mkfifo(path("Clip4.tmb").c_str(), 0600), 0);
    putScratch("new image", "new body", "10:30 - New");

    EXPECT_EQ(storeCapture(program, "10:30 - New"), StoreOutcome::NotStored);

    EXPECT_EQ(get("Clip5.img"), bytesOf("image 5"));
    EXPECT_EQ(get("Clip5.tmb"), descriptionFile("body 5", "10:00 - window 5"));
    EXPECT_FALSE(has("Clip4.img")) << "the image that had moved went back";
    EXPECT_EQ(get("Clip3.img"), bytesOf("image 4"));
    EXPECT_EQ(get("Clip29.img"), bytesOf("image 29"));
    EXPECT_EQ(row(4), "");
    EXPECT_EQ(row(5), "10:00 - window 5");
    EXPECT_EQ(row(3), "10:00 - window 4");

    // Once the name is free, the next store closes the gap by moving slots 5 to 29 down and stores
    // the capture in slot 29. Clip0 still holds image 1, so only one snapshot was dropped across
    // both stores.
    std::filesystem::remove(path("Clip4.tmb"));
    ASSERT_EQ(storeCapture(program, "10:30 - New"), StoreOutcome::RowsRotated);
    EXPECT_EQ(get("Clip0.img"), bytesOf("image 1")) << "one snapshot dropped in all";
    EXPECT_EQ(get("Clip4.img"), bytesOf("image 5"));
    EXPECT_EQ(get("Clip4.tmb"), descriptionFile("body 5", "10:00 - window 5"));
    EXPECT_EQ(get("Clip29.img"), bytesOf("new image"));
    EXPECT_EQ(row(4), "10:00 - window 5");
    EXPECT_EQ(row(29), fitDescription("10:30 - New"));
}

enum class Verdict { Duplicate, New };

struct DuplicateCase {
    const char* what;
    std::string newestImage;
    Bytes newestDescription;
    std::string scratchImage;
    Bytes scratchDescription;
    Verdict verdict;
};

// Only the length of the image files and the bodies before the last 50 bytes are compared, so a
// later time, or image bytes of the same length, still give a duplicate. A description file under
// 50 bytes on either side never does. A duplicate leaves lastSlot at 0; a new capture goes into
// slot 1.
TEST(IsDuplicateOfNewest, ComparesImageLengthsAndDescriptionBodiesOnly) {
    const Bytes body = descriptionFile("Dear Sir,(!)", "10:00 - Mail");
    const Bytes sameBodyLater = descriptionFile("Dear Sir,(!)", "10:07 - Mail");
    const DuplicateCase cases[] = {
        {"same image length and body, other time", "abcdef", body, "abcdef", sameBodyLater,
         Verdict::Duplicate},
        {"image bytes differ, their length does not", "abcdef", body, "uvwxyz", body,
         Verdict::Duplicate},
        {"equal bodies, image lengths differ", "abcdef", body, "abcdefg", body, Verdict::New},
        {"same minute and window, other body", "abcdef", body, "abcdef",
         descriptionFile("Dear Sirs,(!)", "10:00 - Mail"), Verdict::New},
        {"one body a prefix of the other", "abcdef", body, "abcdef",
         descriptionFile("Dear Sir,(!) ", "10:00 - Mail"), Verdict::New},
        {"newest description file empty", "abcdef", {}, "abcdef", body, Verdict::New},
        {"newest description file of 49 bytes", "abcdef", Bytes(49, ' '), "abcdef", body,
         Verdict::New},
        {"scratch description file of 49 bytes", "abcdef", body, "abcdef", Bytes(49, ' '),
         Verdict::New},
        {"both description files shorter than a description", "abcdef", Bytes(10, 'x'), "abcdef",
         Bytes(10, 'x'), Verdict::New},
        {"empty bodies on both sides", "abcdef", descriptionFile("", "10:00 - Mail"), "abcdef",
         descriptionFile("", "10:01 - Mail"), Verdict::Duplicate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        s.put("Clip0.img", bytesOf(c.newestImage));
        s.put("Clip0.tmb", c.newestDescription);
        s.put("Test.img", bytesOf(c.scratchImage));
        s.put("Test.tmb", c.scratchDescription);
        // lastSlot and row 0's caption are set directly rather than scanned, making slot 0 the
        // newest with a known caption.
        s.program.snap.lastSlot = 0;
        s.desktop.rows.captions[0] = "10:00 - Mail";

        const bool duplicate = c.verdict == Verdict::Duplicate;
        EXPECT_EQ(isDuplicateOfNewest(s.program), duplicate);
        EXPECT_EQ(storeCapture(s.program, "10:07 - Mail"),
                  duplicate ? StoreOutcome::Duplicate : StoreOutcome::Stored);
        EXPECT_EQ(s.program.snap.lastSlot, duplicate ? 0 : 1);
        EXPECT_EQ(s.row(1), duplicate ? "" : fitDescription("10:07 - Mail"));
        EXPECT_EQ(s.row(0), "10:00 - Mail");
    }
}

// The time is cut to hours and minutes, and "14:05 - " takes 8 of the 50 bytes. A 45-byte name
// keeps its first 42 bytes, and "Pad" gets 39 spaces (8 + 3 + 39 = 50).
TEST_F(SnapshotStoreTest, DescriptionKeepsTheTimeAndCutsOrPadsTheSourceName) {
    desktop.clock.time = "14:05:09";
    const std::string name45 = "Re: quarterly figures and plans - Write Email";
    ASSERT_EQ(name45.size(), 45u);
    EXPECT_EQ(descriptionText(desktop.clock, name45),
              "14:05 - Re: quarterly figures and plans - Write Em");

    const std::string padded = descriptionText(desktop.clock, "Pad");
    EXPECT_EQ(padded, "14:05 - Pad" + std::string(39, ' '));

    // The same 50 bytes end the stored file and make the row's caption; after a restart the
    // caption comes back from the file without its trailing spaces.
    put(kScratchImageName, bytesOf("image"));
    put(kScratchDescriptionName, descriptionFileBytes(bytesOf("body"), padded));
    ASSERT_EQ(storeCapture(program, padded), StoreOutcome::Stored);
    EXPECT_EQ(get("Clip0.tmb"), bytesOf("body" + padded));
    EXPECT_EQ(row(0), padded);

    // A fresh program over the same two files scans the caption back with its trailing spaces
    // trimmed.
    Store restarted;
    restarted.put("Clip0.img", get("Clip0.img"));
    restarted.put("Clip0.tmb", get("Clip0.tmb"));
    scanSnapshots(restarted.program);
    EXPECT_EQ(restarted.row(0), "14:05 - Pad");
}

// Rotation moves at most 140 bytes of Clip.dat, starting at byte 7, to the front, and leaves the
// rest in place. With 100 bytes, bytes 7 to 99 move and the old bytes 93 to 99 stay at the end.
// With 200 bytes, bytes 140 to 199 are untouched, and a missing file is created empty.
TEST(RotateSnapshots, ShiftsTheSideFileWithinTheBytesPresent) {
    Bytes bytes(200);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    auto cut = [&](std::size_t from, std::size_t to) {
        return Bytes(bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(to));
    };
    auto join = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* what;
        std::optional<Bytes> before;
        Bytes after;
    } cases[] = {
        {"missing: created empty", std::nullopt, {}},
        {"7 bytes: nothing to shift", cut(0, 7), cut(0, 7)},
        {"100 bytes: 93 move to the front", cut(0, 100), join(cut(7, 100), cut(93, 100))},
        {"147 bytes: exactly the 140", cut(0, 147), join(cut(7, 147), cut(140, 147))},
        {"200 bytes: 140 move, the rest stays", cut(0, 200), join(cut(7, 147), cut(140, 200))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        if (c.before) s.put("Clip.dat", *c.before);
        // With no slot files at all, a caption at row 29 shows that the captions still shift by
        // one row.
        s.program.snap.captions[29] = "top";

        rotateSnapshots(s.program);

        EXPECT_EQ(s.get("Clip.dat"), c.after);
        // The rotation ran to its end: captions moved, no slot file left behind.
        EXPECT_EQ(s.row(28), "top");
        EXPECT_EQ(s.filesInDataFolder(), 1u);
    }
}

// The rotation still runs when the scratch copy fails, so slot 29 ends up with no files and a
// blank caption. The next store rotates again, storing its capture in 29 and moving the gap down
// to row 28.
TEST_F(SnapshotStoreTest, AFailedCopyLeavesTheSlotEmptyAndTheNextSnapshotGoesOn) {
    fillAllSlots();
    put(kScratchImageName, bytesOf("lost image"));
    // A folder in place of the scratch description makes its copy fail, as a locked file would.
    std::filesystem::create_directory(path(kScratchDescriptionName));

    storeSnapshot(program, "10:30 - Lost");

    EXPECT_EQ(program.snap.lastSlot, 29);
    EXPECT_FALSE(has("Clip29.img"));
    EXPECT_FALSE(has("Clip29.tmb"));
    EXPECT_EQ(row(29), ""); // not the old caption of a snapshot that moved down
    EXPECT_EQ(row(28), "10:00 - window 29");

    std::filesystem::remove(path(kScratchDescriptionName));
    putScratch("next image", "next body", "10:31 - Next");
    ASSERT_EQ(storeCapture(program, "10:31 - Next"), StoreOutcome::RowsRotated);
    EXPECT_EQ(get("Clip29.img"), bytesOf("next image"));
    EXPECT_EQ(row(29), fitDescription("10:31 - Next"));
    EXPECT_EQ(row(28), "");
}

} // namespace
} // namespace snapkin
