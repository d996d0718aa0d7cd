/*
 * Tests the clipboard backup written to Clip.sav in the data folder. A backup is taken only when
 * the clipboard lacks the program's mark; content carrying another program's privacy formats is
 * kept in memory and never written; restoreUserClipboard puts back what was saved, from disk or
 * memory. The fixture adds a data folder under "app", registers the program's own formats, and
 * reads back either the backup or every file under the temp folder.
 */
#include "clipstore/clipboard_backup.h"

#include <filesystem>

#include "clipstore/history_flags.h"
#include "clipstore_fixture.h"

namespace snapkin {
namespace {

struct ClipboardBackupTest : ClipStoreTest {
    ClipboardBackupTest() {
        program.folders = makeFolders(folder.path() + "app", '/');
        // The data folder is made here, before any test writes to it.
        std::filesystem::create_directories(program.folders.dataFolder);
        registerOwnFormats(program);
    }
    std::string backupFile() const { return program.folders.dataFolder + "Clip.sav"; }
    Bytes backup() const {
        return folder.read(
            std::filesystem::path(backupFile()).lexically_relative(folder.path()).string());
    }
    ClipboardFormat id(const std::string& name) { return clipboard.registerName(name); }
    // Every byte of every file the program wrote, as one text.
    std::string allFiles() const {
        std::string all;
        // Every regular file under the temp folder is read, so a secret that reaches any file, not
        // only Clip.sav, fails the test.
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
            if (e.is_regular_file())
                all += text(folder.read(e.path().lexically_relative(folder.path()).string()));
        return all;
    }
};

// Marking at start-up does not stop the first backup of the run; afterwards the count is 1 and the
// first own format holds "ok".
TEST_F(ClipboardBackupTest, TheFirstCallBacksUpAlthoughStartUpMarkedTheClipboard) {
    clipboard.otherProgramCopies({fake::textEntry("hello")});
    markClipboard(program, 0);
    ASSERT_TRUE(backUpClipboardIfChanged(program));
    EXPECT_EQ(program.clipStore.clipboardBackedUp, 1);
    EXPECT_NE(text(backup()).find("hello"), std::string::npos);
    EXPECT_EQ(dataOf(program.clipStore.ownFormats[0]), "ok");
}

TEST_F(ClipboardBackupTest, AMarkedClipboardIsLeftAloneWithoutOpeningIt) {
    clipboard.otherProgramCopies({fake::textEntry("one")});
    ASSERT_TRUE(backUpClipboardIfChanged(program));
    // Removing the backup shows that the later quiet call writes nothing.
    std::filesystem::remove(backupFile());
    const int opens = clipboard.openAttempts;

    EXPECT_FALSE(backUpClipboardIfChanged(program));
    EXPECT_EQ(clipboard.openAttempts, opens) << "a quiet check must not hold the clipboard";
    EXPECT_FALSE(std::filesystem::exists(backupFile())) << "a quiet check touches no disk";

    clipboard.otherProgramCopies({fake::textEntry("two")}); // the copy takes the mark away
    ASSERT_TRUE(backUpClipboardIfChanged(program));
    EXPECT_NE(text(backup()).find("two"), std::string::npos);
}

// Each of three privacy formats, with the value shown, keeps the text off every file: the backup
// is the same eight bytes each time. The text and the format both come back from memory, and the
// next check finds nothing to back up.
TEST_F(ClipboardBackupTest, PrivateContentNeverReachesADiskAndComesBackFromMemory) {
    struct Case {
        const char* format;
        std::string value;
    };
    const Case cases[] = {
        {"ExcludeClipboardContentFromMonitorProcessing", "x"},
        {"Clipboard Viewer Ignore", "1"},
        {"CanIncludeInClipboardHistory", std::string("\0\0\0\0", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::vector<fake::FakeClipboard::Entry> secret = {
            fake::textEntry("hunter2-secret"), fake::blockEntry(id(c.format), c.value)};
        clipboard.otherProgramCopies(secret);
        ASSERT_TRUE(backUpClipboardIfChanged(program));
        EXPECT_EQ(backup(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
        EXPECT_EQ(allFiles().find("hunter2"), std::string::npos);

        clipboard.otherProgramCopies({fake::textEntry("typed by a snapshot")});
        restoreUserClipboard(program);
        // Text comes back with its terminating NUL.
        EXPECT_EQ(dataOf(kFormatText), std::string("hunter2-secret") + '\0');
        EXPECT_EQ(dataOf(id(c.format)), c.value);
        EXPECT_FALSE(backUpClipboardIfChanged(program)) << "given back, it stays in memory";
    }
}

// A privacy format with no data counts all the same: after the restore and another check, no file
// holds the text.
TEST_F(ClipboardBackupTest, AnEmptyPrivacyFormatStillKeepsTheContentOffTheDisk) {
    clipboard.otherProgramCopies(
        {fake::textEntry("hunter2"), fake::blockEntry(id("Clipboard Viewer Ignore"), "")});
    ASSERT_TRUE(backUpClipboardIfChanged(program));
    clipboard.otherProgramCopies({fake::textEntry("typed by a snapshot")});
    restoreUserClipboard(program);
    EXPECT_EQ(dataOf(kFormatText), std::string("hunter2") + '\0');
    backUpClipboardIfChanged(program);
    EXPECT_EQ(allFiles().find("hunter2"), std::string::npos);
}

// CanIncludeInClipboardHistory with the value shown here, unlike the zero of the case above, is
// ordinary content: it is written to disk and clears the copy held in memory, so a restore gives
// back "public".
TEST_F(ClipboardBackupTest, HistoryAllowedIsOrdinaryContentAndReplacesTheMemoryCopy) {
    clipboard.otherProgramCopies(
        {fake::textEntry("secret"), fake::blockEntry(id("Clipboard Viewer Ignore"), "")});
    ASSERT_TRUE(backUpClipboardIfChanged(program));

    clipboard.otherProgramCopies(
        {fake::textEntry("public"),
         fake::blockEntry(id("CanIncludeInClipboardHistory"), std::string("\1\0\0\0", 4))});
    ASSERT_TRUE(backUpClipboardIfChanged(program));
    EXPECT_NE(text(backup()).find("public"), std::string::npos);
    EXPECT_FALSE(program.clipStore.holdsPrivateImage);
    EXPECT_TRUE(program.clipStore.privateImage.empty());

    clipboard.otherProgramCopies({fake::textEntry("typed by a snapshot")});
    restoreUserClipboard(program);
    EXPECT_EQ(dataOf(kFormatText), std::string("public") + '\0');
}

// The flags a clipboard update records when the program marks and flags the clipboard, in the
// order they appear.
const std::vector<std::string> kAllFlags = {"exclude", "ignore", "no-history", "no-cloud"};

// After the run's first backup, a user's copy brings two updates: the copy itself without flags,
// then the program's mark with all four. The backup holds the words but none of the flag format
// names, and the next check changes nothing.
TEST_F(ClipboardBackupTest, AUserCopyIsOneUnflaggedChangeAndItsMarkComesFlagged) {
    clipboard.otherProgramCopies({fake::textEntry("copied by the user")});
    markClipboard(program, 0);
    backUpClipboardIfChanged(program); // the first backup of the run
    clipboard.updates.clear();

    clipboard.otherProgramCopies({fake::textEntry("the user's word")});
    ASSERT_TRUE(backUpClipboardIfChanged(program));
    ASSERT_EQ(clipboard.updates.size(), 2u);
    EXPECT_TRUE(clipboard.updates[0].flagged.empty()) << "the user's copy, as the user made it";
    EXPECT_EQ(clipboard.updates[1].flagged, kAllFlags) << "the mark";
    EXPECT_EQ(dataOf(kFormatText), std::string("the user's word") + '\0');
    const std::string saved = text(backup());
    EXPECT_NE(saved.find("the user's word"), std::string::npos);
    for (const char* flag : {"ExcludeClipboard", "Clipboard Viewer", "CanInclude", "CanUpload"})
        EXPECT_EQ(saved.find(flag), std::string::npos) << flag << ": no user data";

    EXPECT_FALSE(backUpClipboardIfChanged(program));
    EXPECT_EQ(clipboard.updates.size(), 2u) << "a quiet tick changes nothing";
}

// A clipboard counts as another program's secret unless the flags it carries are the
// program's own, signed, on a clipboard that carries its mark too.
TEST_F(ClipboardBackupTest, OnlyTheProgramsOwnFlagsWithItsMarkAreBackedUpToTheDisk) {
    struct Case {
        const char* what;
        // Formats another program put on the clipboard, with their values; ownFlags and marked say
        // what the program adds in the session below.
        std::vector<std::pair<const char*, std::string>> flags; // another program's
        bool ownFlags, marked, onDisk;
    };
    const std::string zero("\0\0\0\0", 4);
    const Case cases[] = {
        {"the program's flags and mark", {}, true, true, true},
        {"the program's flags without the mark", {}, true, false, false},
        {"another program's exclusion, marked",
         {{"ExcludeClipboardContentFromMonitorProcessing", "x"}},
         false,
         true,
         false},
        {"another program's history zero, marked",
         {{"CanIncludeInClipboardHistory", zero}},
         false,
         true,
         false},
        {"only kept off the cloud", {{"CanUploadToCloudClipboard", zero}}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<fake::FakeClipboard::Entry> entries = {fake::textEntry("hunter2-words")};
        for (const auto& [name, value] : c.flags)
            entries.push_back(fake::blockEntry(id(name), value));
        clipboard.otherProgramCopies(entries);
        {
            ClipboardSession session = openClipboard(program.platform);
            if (c.ownFlags) flagForHistories(session.clipboard(), FlagsFor::Program);
            if (c.marked) markOpenClipboard(program, session.clipboard(), 0);
        }
        program.clipStore.clipboardBackedUp = 0; // a new run's first tick
        backUpClipboardIfChanged(program);
        // Only the program's own flags together with its mark, or a clipboard kept only off the
        // cloud, reach the disk; every other case sets holdsPrivateImage instead.
        EXPECT_EQ(text(backup()).find("hunter2-words") != std::string::npos, c.onDisk);
        EXPECT_EQ(program.clipStore.holdsPrivateImage, !c.onDisk);
        // Flag format names never reach the file, in any case.
        EXPECT_EQ(text(backup()).find("ExcludeClipboard"), std::string::npos);
    }
}

// The user's clipboard given back by a snapshot, or put back at start-up after a snapshot was
// cut short, carries the program's flags: it is still the user's, and a new run backs it up.
TEST_F(ClipboardBackupTest, TheClipboardGivenBackIsBackedUpAgainByTheNextRun) {
    struct Case {
        const char* what;
        bool interrupted;
    };
    // Both ways of giving the clipboard back end with an update that carries all four flags, so
    // the next run's first check backs up the user's copy without touching the clipboard or
    // holding it as private.
    for (const Case& c :
         {Case{"given back by a snapshot", false}, Case{"put back at start-up", true}}) {
        SCOPED_TRACE(c.what);
        clipboard.otherProgramCopies({fake::textEntry("the user's copy")});
        ASSERT_TRUE(backUpClipboardIfChanged(program));
        ASSERT_TRUE(noteSnapshotStarted(program));
        clipboard.otherProgramCopies({fake::textEntry("the editor's document")});
        // An interrupted run is modelled by zeroing the count, recovering the snapshot and then
        // marking and flagging, as start-up would.
        if (c.interrupted) {
            program.clipStore.clipboardBackedUp = 0;
            recoverInterruptedSnapshot(program);
            markAndFlagClipboard(program);
        } else {
            restoreUserClipboard(program);
            noteSnapshotEnded(program);
            program.clipStore.clipboardBackedUp = 0;
        }
        ASSERT_FALSE(clipboard.updates.empty());
        EXPECT_EQ(clipboard.updates.back().flagged, kAllFlags);
        clipboard.updates.clear();
        ASSERT_TRUE(backUpClipboardIfChanged(program));
        EXPECT_TRUE(clipboard.updates.empty()) << "marked and flagged already";
        EXPECT_FALSE(program.clipStore.holdsPrivateImage);
        EXPECT_NE(text(backup()).find("the user's copy"), std::string::npos);
        // The program's flag formats stay out of the backup.
        EXPECT_EQ(text(backup()).find("CanInclude"), std::string::npos);
        EXPECT_EQ(dataOf(kFormatText), std::string("the user's copy") + '\0');
    }
}

} // namespace
} // namespace snapkin
