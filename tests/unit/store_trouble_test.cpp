/*
 * Exercises how storing snapshots reacts when the Data folder or a slot file cannot be written:
 * which notices are shown and when, what goes to the failure log, and when the trouble state
 * starts and ends. StoreTroubleTest makes the folder, opens the failure log in the test folder and
 * closes it again on teardown, and offers helpers that put a scratch capture in place or turn the
 * folder into a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bytes_of.h"
#include "program_on_fake_desktop.h"
#include "snap/description_file.h"
#include "snap/snapshot_store.h"
#include "snap/store_trouble.h"
#include "util/failure_log.h"

namespace snapkin {
namespace {

// A program over a Data folder whose troubles the tests make: a file in the folder's place,
// a folder where a slot's file must go.
struct StoreTroubleTest : fake::ProgramOnFakeDesktop, ::testing::Test {
    // The Data folder path without a trailing separator; tests join names to it with "/".
    std::string data = folder.file("Data");
    StoreTroubleTest() {
        std::filesystem::create_directory(data);
        openFailureLog(folder.file(kFailureLogName));
    }
    // An empty name closes the log opened by the constructor.
    ~StoreTroubleTest() override { openFailureLog(""); }
    const std::vector<std::string>& notices() const { return desktop.shell.notices.shown; }
    // Writes the scratch image and a description whose caption is "10:00 - " + image, the pair
    // that storeCapture copies into a slot.
    void putScratch(const std::string& image) const {
        folder.write("Data/" + std::string(kScratchImageName), bytesOf(image));
        const std::string body = "body of " + image;
        folder.write("Data/" + std::string(kScratchDescriptionName),
                     descriptionFileBytes(bytesOf(body), "10:00 - " + image));
    }
    void dataFolderBecomesAFile() const {
        // A one-byte file in the folder's place keeps readyToStore from making the folder again.
        std::filesystem::remove_all(data);
        folder.write("Data", Bytes{'x'});
    }
    std::string log() const {
        const Bytes b = folder.read(kFailureLogName);
        return std::string(b.begin(), b.end());
    }
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(StoreTroubleTest, AMissingFolderIsMadeAgainAndOneThatCannotBeGetsNoSnapshotAndANotice) {
    std::filesystem::remove_all(data);
    // A missing folder is made again, and the probe written to test it is removed afterwards.
    EXPECT_TRUE(readyToStore(program));
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(std::filesystem::exists(data + "/" + kStoreProbeName));

    dataFolderBecomesAFile();
    // A failure of readiness gives one notice and a log line, but does not set the trouble state
    // that storeCapture sets.
    EXPECT_FALSE(readyToStore(program));
    EXPECT_FALSE(readyToStore(program)); // told once
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_TRUE(has(notices()[0], "A snapshot was not stored: the folder \"" + data +
                                      "\" is missing and could not be made."));
    EXPECT_FALSE(storeInTrouble(program)); // no snapshot starts: no sound to keep back
    EXPECT_TRUE(has(log(), "StoreSnapshot error 1"));
}

TEST_F(StoreTroubleTest, AFileThatCannotGoIntoItsSlotIsToldOnceAndAStoredSnapshotEndsIt) {
    putScratch("first");
    // A folder in the slot file's place refuses the copy, as a file in use would.
    std::filesystem::create_directory(data + "/Clip0.img");
    EXPECT_EQ(storeCapture(program, "10:00 - first"), StoreOutcome::NotStored);
    EXPECT_EQ(program.snap.captions[0], "");
    std::filesystem::create_directory(data + "/Clip1.img");
    EXPECT_EQ(storeCapture(program, "10:01 - first"), StoreOutcome::NotStored);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_TRUE(has(notices()[0], "a file in the folder \"" + data + "\" could not be written"));
    EXPECT_TRUE(has(notices()[0], "Your text was not changed."));
    EXPECT_TRUE(storeInTrouble(program));

    // The first Stored after trouble adds a notice that storing works again and clears the trouble
    // state.
    EXPECT_EQ(storeCapture(program, "10:02 - first"), StoreOutcome::Stored);
    ASSERT_EQ(notices().size(), 2u);
    EXPECT_EQ(notices()[1], "Snapshots are stored again in \"" + data + "\".");
    EXPECT_FALSE(storeInTrouble(program));
    // A new trouble is told again.
    dataFolderBecomesAFile();
    EXPECT_FALSE(readyToStore(program));
    EXPECT_EQ(notices().size(), 3u);
}

TEST_F(StoreTroubleTest, AnOutcomeWhileTheKeyboardIsHeldIsToldOnceItIsFree) {
    // While the key guard is Locked the outcome is held back; reportStoreOutcomeIfDue shows it
    // once the guard is Idle, and only once.
    program.keyboard.setKeyGuardState(key_guard_state::Locked);
    reportStoreOutcome(program, false);
    EXPECT_TRUE(notices().empty());
    program.keyboard.setKeyGuardState(key_guard_state::Idle);
    reportStoreOutcomeIfDue(program);
    ASSERT_EQ(notices().size(), 1u);
    reportStoreOutcomeIfDue(program); // nothing due any more
    EXPECT_EQ(notices().size(), 1u);
}

} // namespace
} // namespace snapkin
