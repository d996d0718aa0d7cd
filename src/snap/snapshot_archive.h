#pragma once
// Older snapshots: the rotation moves slot 0's files into the folder "Archive" of DataFolder
// instead of deleting them. An entry is a set of files named like a slot's (snap/slot_files.h)
// with a stem that holds the archive's own sequence number and, for people, the UTC time the
// snapshot was written: "00000042-20261213-142509". Entries sort by the sequence, so a clock
// set back changes nothing. Entries of the earlier form "20261213-142509-00" (the time, then a
// number that told two snapshots of one second apart) sort before them, by time. Names of any
// other form are left alone.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace snapkin {

struct Program;

inline constexpr const char* kArchiveFolderName = "Archive";
inline constexpr std::size_t kArchiveMostSnapshots = 500;
inline constexpr std::uint64_t kArchiveMostBytes = 200ull * 1024 * 1024;

// DataFolder's "Archive" folder, with a trailing separator like DataFolder itself.
std::string archiveFolder(const Program& program);

// The stem of the entry numbered `sequence` for a snapshot written at `time`.
std::string archiveStem(std::uint32_t sequence, std::chrono::system_clock::time_point time);
// True for a stem of either form above.
bool isArchiveStem(std::string_view stem);

struct ArchiveEntry {
    std::string stem;
    std::uint64_t bytes = 0; // all its files together
};

// The whole entries of the folder (image and description file both there), oldest first.
std::vector<ArchiveEntry> listArchive(const std::string& folder);

// Moves slot 0's files into the archive, whole or not at all, as its newest entry. False when
// nothing moved (no slot 0 image, a folder that cannot be made or written): the rotation then
// drops the slot as it always did. Only renames (the folder is listed once a run, for its
// highest sequence number), so it keeps the snapshot's lock short.
bool archiveOldestSlot(Program& program);

// Deletes the oldest entries until at most `most` are left and they hold at most `mostBytes`.
// The newest entry always stays, however large: it is the snapshot just taken in.
void enforceArchiveCap(const std::string& folder, std::size_t most = kArchiveMostSnapshots,
                       std::uint64_t mostBytes = kArchiveMostBytes);

// The cap, when a rotation has archived a snapshot since the last time.
void enforceArchiveCapIfDue(Program& program);

// Deletes every entry; other files stay.
void deleteArchive(const std::string& folder);

// The path of one of an entry's files.
std::string archiveFile(const std::string& folder, std::string_view stem,
                        std::string_view extension);

} // namespace snapkin
