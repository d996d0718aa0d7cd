/*
 * Checks the failure log. openFailureLog points it at a file, or turns it off with an empty path.
 * noteFailureAt writes one timestamped line per failure, folds quick repeats into a count, and
 * trims the file to its newest whole lines once it passes kFailureLogMostBytes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "util/failure_log.h"

namespace snapkin {
namespace {

using namespace std::chrono_literals;

const std::chrono::system_clock::time_point kNoon =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 14} + 12h;

// The log is program-wide state, so each test opens it in its own temporary folder and turns it
// off again when the fixture is destroyed.
struct FailureLog : ::testing::Test {
    fake::TempFolder folder;
    std::string path = folder.file(kFailureLogName);
    FailureLog() { openFailureLog(path); }
    ~FailureLog() override { openFailureLog(""); }
    std::string text() const {
        const Bytes b = folder.read(kFailureLogName);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(FailureLog, OneLinePerFailureAndRepeatsCountedNotWritten) {
    noteFailureAt("OpenClipboard", 5, kNoon);
    noteFailureAt("OpenClipboard", 5, kNoon + 1s);
    noteFailureAt("OpenClipboard", 5, kNoon + 2s);
    noteFailureAt("SendInput", 87, kNoon + 3s);
    noteFailureAt("SendInput", 87, kNoon + 2min); // a minute on: written again
    // The two repeats within seconds are not written. The count line appears when a different
    // failure arrives, stamped with that failure's time. The same failure two minutes later is
    // written in full again.
    EXPECT_EQ(text(), "2026-12-14 12:00:00Z OpenClipboard error 5\r\n"
                      "2026-12-14 12:00:03Z (the line before repeated 2 more times)\r\n"
                      "2026-12-14 12:00:03Z SendInput error 87\r\n"
                      "2026-12-14 12:02:00Z SendInput error 87\r\n");
}

TEST_F(FailureLog, KeepsItsNewestLinesOnceItGrowsPastItsBound) {
    const std::size_t line = std::string("2026-12-14 12:00:00Z call 0000 error 1\r\n").size();
    // Ten lines more than the bound holds, so trimming must happen at least once.
    const std::size_t lines = kFailureLogMostBytes / line + 10;
    for (std::size_t n = 0; n < lines; ++n) {
        char call[16];
        std::snprintf(call, sizeof call, "call %04zu", n);
        noteFailureAt(call, 1, kNoon);
    }
    const std::string log = text();
    EXPECT_LE(log.size(), kFailureLogMostBytes);
    // Whole lines, the newest last, none missing between the oldest kept and the newest.
    std::vector<std::size_t> numbers;
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = log.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string text = log.substr(at, end - at);
        // Characters 0 to 25 are the timestamp and the word call, so characters 26 to 29 hold the
        // four-digit number.
        ASSERT_EQ(text.substr(0, 26), "2026-12-14 12:00:00Z call ") << text;
        numbers.push_back(std::stoul(text.substr(26, 4)));
        at = end + 2;
    }
    ASSERT_GE(numbers.size(), kFailureLogKeptLines);
    EXPECT_EQ(numbers.back(), lines - 1);
    for (std::size_t i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    EXPECT_FALSE(folder.exists(std::string(kFailureLogName) + ".new"));
}

TEST_F(FailureLog, AFolderThatCannotBeWrittenCostsNothing) {
    // A path inside a folder that does not exist: noting a failure there must neither fail nor
    // create anything, and the same holds once logging is turned off.
    openFailureLog(folder.file("missing/folder/") + kFailureLogName);
    noteFailureAt("SetTimer", 8, kNoon);
    openFailureLog("");
    noteFailureAt("SetTimer", 8, kNoon);
    EXPECT_FALSE(folder.exists(kFailureLogName));
}

} // namespace
} // namespace snapkin
