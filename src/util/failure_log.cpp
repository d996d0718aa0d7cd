/*
 * Keeps one process-wide log state behind a mutex and writes each noted failure as a line of text
 * appended to the log file. noteFailureAt compares each failure with the last line written: a
 * match within a minute only raises a count. Otherwise the pending count goes out as a line of its
 * own ahead of the new line. After each append, the file is trimmed to its newest lines once its
 * length passes the bound.
 */
#include "util/failure_log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "util/binary_file.h"
#include "util/file_path.h"
#include "util/utc_time.h"
#include "util/whole_file.h"

namespace snapkin {

namespace {

constexpr auto kRepeatWindow = std::chrono::minutes(1);

// lastCall, lastError and lastWritten describe the last line actually written; repeats counts the
// matches since then.
struct Log {
    std::mutex lock;
    std::string path;
    std::string lastCall;
    std::uint32_t lastError = 0;
    std::chrono::system_clock::time_point lastWritten{};
    std::uint32_t repeats = 0; // of the last line, not yet written
};

Log& theLog() {
    // A function-local static is initialized once, even when several threads reach it first
    // together.
    static Log log;
    return log;
}

std::string timeText(std::chrono::system_clock::time_point when) {
    const UtcTime t = utcTime(when);
    char text[32];
    // The year takes four digits and every other field two; the trailing Z marks UTC.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02dZ", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// Keeps the newest lines of a log grown past its bound: written beside it, then renamed over.
void trim(const std::string& path) {
    const std::optional<Bytes> whole = readWholeFile(path);
    if (!whole) return;
    std::size_t start = whole->size();
    // Counts newlines back from the end; the file's own final newline is the first, so the loop
    // stops at the 301st and start lands just after it, keeping 300 lines. A file with fewer
    // newlines is kept whole from 0.
    for (std::size_t lines = 0; start > 0;) {
        if ((*whole)[start - 1] == '\n' && ++lines > kFailureLogKeptLines) break;
        --start;
    }
    const std::string beside = path + ".new";
    std::optional<BinaryFile> out = BinaryFile::openOrCreate(beside);
    if (!out) return;
    // close is part of the result, since buffered bytes may fail only when flushed.
    const bool written = out->write(whole->data() + start, whole->size() - start) && out->close();
    std::error_code ec;
    // The old log is replaced only once the new one is written whole; otherwise the leftover copy
    // is removed and any error in removing it is ignored.
    if (written) std::filesystem::rename(filePath(beside), filePath(path), ec);
    if (!written || ec) std::filesystem::remove(filePath(beside), ec);
}

void append(const std::string& path, const std::string& text) {
    std::optional<BinaryFile> file = BinaryFile::openOrCreate(path);
    // Lines go after the existing ones; a file that will not open or seek loses this line.
    if (!file || !file->seekEnd()) return;
    file->write(text);
    const std::int64_t length = file->length();
    file->close();
    // The length is taken before closing, so trimming reads the file only after it has been
    // closed.
    if (length > static_cast<std::int64_t>(kFailureLogMostBytes)) trim(path);
}

} // namespace

void openFailureLog(const std::string& path) {
    Log& log = theLog();
    const std::lock_guard<std::mutex> guard(log.lock);
    log.path = path;
    // Cleared so that the first line of the new log is neither counted as a repeat nor preceded by
    // a count from the old one.
    log.lastCall.clear();
    log.repeats = 0;
}

void noteFailureAt(std::string_view call, std::uint32_t error,
                   std::chrono::system_clock::time_point when) {
    Log& log = theLog();
    const std::lock_guard<std::mutex> guard(log.lock);
    if (log.path.empty()) return;
    // The window runs from the last written line, not from the last repeat: written at 0 s,
    // repeated at 30 s and 59 s, the same failure at 61 s is written again, preceded by a count of
    // 2.
    if (call == log.lastCall && error == log.lastError && when - log.lastWritten < kRepeatWindow) {
        ++log.repeats;
        return;
    }
    std::string text;
    // The count line carries the time of the new failure, not of the repeats.
    if (log.repeats > 0)
        text += timeText(when) + " (the line before repeated " + std::to_string(log.repeats) +
                " more times)\r\n";
    text += timeText(when) + " " + std::string(call) + " error " + std::to_string(error) + "\r\n";
    append(log.path, text);
    // Updated only when a line is written, which keeps the window anchored to it.
    log.lastCall = call;
    log.lastError = error;
    log.lastWritten = when;
    log.repeats = 0;
}

void noteFailure(std::string_view call, std::uint32_t error) {
    noteFailureAt(call, error, std::chrono::system_clock::now());
}

} // namespace snapkin
