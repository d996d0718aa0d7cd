#pragma once
// The failure log, always on: every failed system call the program notes, one line each with
// the time (UTC), the call and its error code, in a small text file of the Data folder. It
// keeps itself small: past kFailureLogMostBytes its oldest lines go, the newest
// kFailureLogKeptLines stay. A failure that repeats the one before within a minute is counted,
// not written again, and the count follows before the next line. Safe from any thread; a log
// that cannot be written costs nothing else.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace snapkin {

inline constexpr const char* kFailureLogName = "Snapkin.log";
inline constexpr std::uint64_t kFailureLogMostBytes = 64 * 1024;
inline constexpr std::size_t kFailureLogKeptLines = 300;

// Where the lines go from now on; an empty path writes none.
void openFailureLog(const std::string& path);

// Notes a failed call: "2026-12-14 16:05:09Z OpenClipboard error 5".
void noteFailure(std::string_view call, std::uint32_t error);
void noteFailureAt(std::string_view call, std::uint32_t error,
                   std::chrono::system_clock::time_point when);

} // namespace snapkin
