#include "clipstore/clipboard_backup.h"

#include <filesystem>

#include "clipstore_fixture.h"

namespace snapkin {
namespace {

struct ClipboardBackupTest : ClipStoreTest {
    ClipboardBackupTest() {
        program.folders = makeFolders(folder.path() + "app", '/');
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
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
            if (e.is_regular_file())
                all += text(folder.read(e.path().lexically_relative(folder.path()).string()));
        return all;
    }
};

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
    std::filesystem::remove(backupFile());
    const int opens = clipboard.openAttempts;

    EXPECT_FALSE(backUpClipboardIfChanged(program));
    EXPECT_EQ(clipboard.openAttempts, opens) << "a quiet check must not hold the clipboard";
    EXPECT_FALSE(std::filesystem::exists(backupFile())) << "a quiet check touches no disk";

    clipboard.otherProgramCopies({fake::textEntry("two")}); // the copy takes the mark away
    ASSERT_TRUE(backUpClipboardIfChanged(program));
    EXPECT_NE(text(backup()).find("two"), std::string::npos);
}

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
        EXPECT_EQ(dataOf(kFormatText), std::string("hunter2-secret") + '\0');
        EXPECT_EQ(dataOf(id(c.format)), c.value);
        EXPECT_FALSE(backUpClipboardIfChanged(program)) << "given back, it stays in memory";
    }
}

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

} // namespace
} // namespace snapkin
