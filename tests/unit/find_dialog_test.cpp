/*
 * Drives the find dialog against a fake window. The dialog lists stored slots and archived
 * snapshots from their image, description and text files and narrows the list as the query
 * changes. It previews, saves and copies the selected snapshot and picks up new snapshots on tick.
 * Each row's time and source come from the description, split at the dash, and the shown line
 * holds the first query word, marked. Copy and save follow the listed snapshot when a rotation
 * renames its files, and they tell the user through window messages when it is gone or cannot be
 * written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bytes_of.h"
#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "clipstore/own_formats.h"
#include "fake_find_window.h"
#include "program_on_fake_desktop.h"
#include "shell/find_dialog.h"
#include "snap/description_file.h"
#include "snap/slot_files.h"
#include "snap/snapshot_archive.h"
#include "snap/snapshot_store.h"
#include "snap/snapshot_text_file.h"

namespace snapkin {
namespace {

namespace fs = std::filesystem;

// Row sources in list order, so that whole lists can be compared at once.
std::vector<std::string> sources(const std::vector<FindRow>& rows) {
    std::vector<std::string> out;
    for (const FindRow& r : rows)
        out.push_back(r.source);
    return out;
}

// Slots 0 to 2 and three archived snapshots, one of them a picture without text.
struct Find : ::testing::Test, fake::ProgramOnFakeDesktop {
    fake::FakeFindWindow window;
    FindDialog dialog{program, window};

    // The files are written before load, so every test starts from the same six listed snapshots.
    // notes.txt has no image or description and is never listed.
    Find() {
        fs::create_directories(folder.file("Data/Archive"));
        put("Data/", "Clip0", "10:00 - slot zero", "the oldest slot\r\nzebra");
        put("Data/", "Clip1", "10:05 - slot one", "Привет мир\r\nsecond line");
        put("Data/", "Clip2", "10:10 - slot two", "newest slot, Zebra crossing");
        put("Data/Archive/", "20261213-080000-00", "08:00 - archived old", "an old zebra");
        put("Data/Archive/", "20261213-090000-00", "09:00 - archived new", "lost paragraph");
        put("Data/Archive/", "20261213-093000-00", "09:30 - picture", std::nullopt);
        folder.write("Data/Archive/notes.txt", bytesOf("foreign zebra"));
        // Tells the dialog which slot is the newest.
        program.snap.lastSlot = 2;
        dialog.load();
    }
    // Writes a snapshot's image and description and, unless it is a picture, its text file stamped
    // with the fitted description; that stamp ties the text to this description.
    void put(const std::string& dir, const std::string& stem, const std::string& description,
             const std::optional<std::string>& text) const {
        folder.write(dir + stem + ".img", bytesOf("image of " + stem));
        folder.write(dir + stem + ".tmb", descriptionFileBytes(bytesOf("body"), description));
        if (text) {
            ASSERT_TRUE(writeSnapshotTextFile(*program.platform.files,
                                              folder.file(dir + stem + ".txt"), *text,
                                              fitDescription(description)));
        }
    }
};

TEST_F(Find, ListsSlotsThenTheArchiveNewestFirstAndNarrowsAsTheUserTypes) {
    // Slots come first, the newest first, then the archive, newest first by the time in each file
    // name.
    EXPECT_EQ(sources(window.rows),
              (std::vector<std::string>{"slot two", "slot one", "slot zero", "picture",
                                        "archived new", "archived old"}));
    EXPECT_EQ(window.rows[0].time, "10:10");
    // With no query there is no matched line to show.
    EXPECT_EQ(window.rows[0].line, "");

    struct Case {
        const char* query;
        std::vector<std::string> sources;
        std::string firstLine;
    };
    // Every word must match, in any order and any letter case, Cyrillic included. Only the first
    // word's match is marked, so "paragraph lost" marks paragraph. The picture has no text and
    // drops out of any non-empty query.
    for (const Case& c : {
             Case{"ZEBRA",
                  {"slot two", "slot zero", "archived old"},
                  "newest slot, »Zebra« crossing"},
             Case{"zebra oldest", {"slot zero"}, "»zebra«"},
             Case{"МИР", {"slot one"}, "Привет »мир«"},
             Case{"paragraph lost", {"archived new"}, "lost »paragraph«"},
             Case{"nowhere", {}, ""},
             Case{"",
                  {"slot two", "slot one", "slot zero", "picture", "archived new", "archived old"},
                  ""},
         }) {
        dialog.queryChanged(c.query);
        EXPECT_EQ(sources(window.rows), c.sources) << c.query;
        if (!window.rows.empty()) {
            EXPECT_EQ(window.rows[0].line, c.firstLine) << c.query;
        }
    }
}

TEST_F(Find, PreviewsTheSelectedSnapshotsText) {
    // Only archived new contains lost, so row 0 is that snapshot.
    dialog.queryChanged("lost");
    dialog.rowSelected(0);
    EXPECT_EQ(window.preview, "lost paragraph");
    dialog.queryChanged("");
    EXPECT_EQ(window.preview, "") << "a new list selects nothing";
    // Row 3 of the full list is the picture, which has no text to preview.
    dialog.rowSelected(3);
    EXPECT_EQ(window.preview, kPictureSnapshotPreview);
    // An index past the end of the list clears the preview instead of failing.
    dialog.rowSelected(99);
    EXPECT_EQ(window.preview, "");
}

TEST_F(Find, SavesTheTextAsUtf8WithWindowsLineEnds) {
    // Replaces slot two's text with LF line ends, so the save shows they become CRLF.
    put("Data/", "Clip2", "10:10 - slot two", "line one\nΚόσμος (!) kept\n");
    dialog.load();
    const std::string path = folder.file("saved.txt");
    window.savePath = path;
    dialog.queryChanged("Κόσμος");
    dialog.rowSelected(0);
    dialog.saveClicked();
    // The suggested name is the row's time with its colon made a dot.
    EXPECT_EQ(window.suggested, std::vector<std::string>{"Snapshot 10.10.txt"});
    EXPECT_EQ(folder.read("saved.txt"), bytesOf("line one\r\nΚόσμος (!) kept\r\n"));

    // Cancelled: nothing written. A picture: nothing to save, and the user is told.
    fs::remove(path);
    // No save path stands for a cancelled file dialog.
    window.savePath.reset();
    dialog.saveClicked();
    EXPECT_FALSE(fs::exists(path));
    dialog.queryChanged("");
    dialog.rowSelected(3);
    window.savePath = path;
    dialog.saveClicked();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(window.messages.size(), 1u);
    // A folder that cannot be written: the user is told.
    window.savePath = folder.file("no/such/folder/saved.txt");
    dialog.rowSelected(0);
    dialog.saveClicked();
    EXPECT_EQ(window.messages.size(), 2u);
}

TEST_F(Find, CopyPutsAnArchivedSnapshotBackOnTheClipboardMarked) {
    registerOwnFormats(program);
    // The saved image holds only this text, so copying it back must give these exact bytes,
    // terminating zero included.
    desktop.clipboard.otherProgramCopies(
        {{kFormatText, bytesOf(std::string("archived\r\n") + '\0')}});
    {
        ClipboardSession session = openClipboard(program.platform);
        saveClipboardToFile(program, session, folder.file("Data/Archive/20261213-090000-00.img"));
    }
    // Opened anew: it lists the archived image as it is now (archived files never change).
    FindDialog opened{program, window};
    opened.load();
    desktop.clipboard.otherProgramCopies({{kFormatText, bytesOf("other")}});
    opened.queryChanged("paragraph");
    opened.copyClicked(); // nothing selected: nothing happens
    EXPECT_EQ(desktop.clipboard.find(kFormatText)->data, bytesOf("other"));
    opened.rowSelected(0);
    opened.copyClicked();
    EXPECT_EQ(desktop.clipboard.find(kFormatText)->data,
              bytesOf(std::string("archived\r\n") + '\0'));
    // Besides the text, the copy marks the clipboard with the first own format.
    EXPECT_TRUE(desktop.clipboard.find(program.clipStore.ownFormats[0]));
}

// A rotation moves the listed snapshot's files into the slot below while the window is open:
// copy and save still act on that snapshot, and save writes its whole text, past the megabyte
// the text file keeps for the search. A snapshot gone meanwhile is told, not replaced.
TEST_F(Find, CopyAndSaveActOnTheListedSnapshotWhereverARotationMovedIt) {
    registerOwnFormats(program);
    // More than 1100 KiB, past the megabyte the text file keeps, so the saved whole can only come
    // from the image.
    const std::string whole = "start " + std::string(1100 * 1024, 'x') + " end";
    std::u16string marked(whole.begin(), whole.end());
    marked.insert(6, u"(!)");
    // The range runs one character past the size, so the UTF-16 bytes include the terminating
    // zero.
    Bytes utf16(reinterpret_cast<const std::uint8_t*>(marked.c_str()),
                reinterpret_cast<const std::uint8_t*>(marked.c_str() + marked.size() + 1));
    desktop.clipboard.otherProgramCopies({{kFormatUnicodeText, utf16}});
    {
        ClipboardSession session = openClipboard(program.platform);
        saveClipboardToFile(program, session, folder.file("Data/Clip2.img"));
    }
    // The text file is derived from the same UTF-16 block, so the query start finds this row.
    ASSERT_TRUE(writeSnapshotTextFile(*program.platform.files, folder.file("Data/Clip2.txt"),
                                      snapshotTextOfUtf16(utf16, true),
                                      fitDescription("10:10 - slot two")));
    FindDialog opened{program, window};
    opened.load();
    opened.queryChanged("start");
    ASSERT_EQ(window.rows.size(), 1u);
    opened.rowSelected(0);

    // The rotation, as it renames files: slot 0 dropped, the others down one, a new slot 2.
    for (const char* extension : {".img", ".tmb", ".txt"}) {
        fs::remove(folder.file(std::string("Data/Clip0") + extension));
        fs::rename(folder.file(std::string("Data/Clip1") + extension),
                   folder.file(std::string("Data/Clip0") + extension));
        fs::rename(folder.file(std::string("Data/Clip2") + extension),
                   folder.file(std::string("Data/Clip1") + extension));
    }
    // The new slot 2 also begins with start but was not listed, so the checks below tell the
    // listed snapshot apart from whatever now bears its old name.
    put("Data/", "Clip2", "10:15 - slot new", "start of something else");

    desktop.clipboard.otherProgramCopies({{kFormatText, bytesOf("other")}});
    opened.copyClicked();
    ASSERT_TRUE(desktop.clipboard.find(kFormatUnicodeText));
    // The copy comes from Clip1, where the rotation moved the listed snapshot, not from the new
    // Clip2.
    EXPECT_EQ(desktop.clipboard.find(kFormatUnicodeText)->data, utf16);
    window.savePath = folder.file("saved.txt");
    opened.saveClicked();
    EXPECT_EQ(folder.read("saved.txt"), bytesOf(whole)) << "whole, the marker taken out";
    EXPECT_TRUE(window.messages.empty());

    // Removing Clip1 deletes the listed snapshot; the copy must leave the clipboard untouched and
    // tell the user.
    for (const char* extension : {".img", ".tmb", ".txt"})
        fs::remove(folder.file(std::string("Data/Clip1") + extension));
    desktop.clipboard.otherProgramCopies({{kFormatText, bytesOf("other")}});
    opened.copyClicked();
    EXPECT_EQ(desktop.clipboard.find(kFormatText)->data, bytesOf("other"));
    EXPECT_EQ(window.messages, std::vector<std::string>{"This snapshot is no longer stored."});
}

TEST_F(Find, ASnapshotStoredWhileTheWindowIsOpenIsListedAtTheNextTick) {
    put("Data/", "Clip3", "10:20 - slot three", "fresh zebra");
    // A new file alone does not reach the list; the tick reloads only once storedCount changes.
    dialog.tick();
    EXPECT_EQ(window.rows.size(), 6u) << "nothing stored in this run yet";
    program.snap.lastSlot = 3;
    ++program.snap.storedCount;
    dialog.tick();
    ASSERT_EQ(window.rows.size(), 7u);
    EXPECT_EQ(window.rows[0].source, "slot three");
}

TEST_F(Find, DamagedFilesAreSkipped) {
    // A description without its 50 bytes, a text file of another description, and a text file
    // cut in its header.
    folder.write("Data/Archive/20261213-070000-00.img", bytesOf("x"));
    // A description too short to hold its 50 bytes drops the snapshot from the list altogether.
    folder.write("Data/Archive/20261213-070000-00.tmb", bytesOf("short"));
    put("Data/Archive/", "20261213-070100-00", "07:01 - other text", std::nullopt);
    // The copied text file carries slot zero's description, which does not match this one, so its
    // zebra is never searched.
    fs::copy_file(folder.file("Data/Clip0.txt"),
                  folder.file("Data/Archive/20261213-070100-00.txt"));
    put("Data/Archive/", "20261213-070200-00", "07:02 - cut text", std::nullopt);
    // The text file is cut inside its header; the snapshot stays listed, but without text.
    folder.write("Data/Archive/20261213-070200-00.txt", bytesOf("Snapkin snap"));
    dialog.load();
    dialog.queryChanged("zebra");
    EXPECT_EQ(sources(window.rows),
              (std::vector<std::string>{"slot two", "slot zero", "archived old"}));
    dialog.queryChanged("");
    EXPECT_EQ(window.rows.size(), 8u) << "the two without text are listed by time and source";
}

} // namespace
} // namespace snapkin
