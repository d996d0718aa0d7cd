#include "snap/snapshot_archive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "program.h"
#include "snap/slot_files.h"
#include "util/file_moves.h"
#include "util/file_path.h"
#include "util/folders.h"
#include "util/utc_time.h"

namespace fs = std::filesystem;

namespace snapkin {

namespace {

constexpr std::size_t kLegacyStemSize = 18; // "20261213-142509-00"
constexpr std::size_t kStemSize = 24;       // "00000042-20261213-142509"

bool digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string extensionOf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool isKnownExtension(std::string_view extension, bool requiredOnly) {
    return std::any_of(kSlotFiles.begin(), kSlotFiles.end(), [&](const SlotFileKind& kind) {
        return kind.extension == extension && (kind.required || !requiredOnly);
    });
}

// The time of the snapshot a slot holds: when its image file was written.
std::optional<std::chrono::system_clock::time_point> writtenAt(const std::string& path) {
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(filePath(path), ec);
    if (ec) return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(t));
}

bool anyFileOf(const std::string& folder, const std::string& stem) {
    std::error_code ec;
    return std::any_of(kSlotFiles.begin(), kSlotFiles.end(), [&](const SlotFileKind& kind) {
        return fs::exists(filePath(archiveFile(folder, stem, kind.extension)), ec);
    });
}

// One past the highest sequence number in the folder.
std::uint32_t nextSequence(const std::string& folder) {
    std::uint32_t highest = 0;
    for (const ArchiveEntry& e : listArchive(folder))
        if (e.stem.size() == kStemSize)
            highest =
                std::max(highest, static_cast<std::uint32_t>(std::stoul(e.stem.substr(0, 8))));
    return highest + 1;
}

void deleteEntry(const std::string& folder, const std::string& stem) {
    std::error_code ec;
    for (const SlotFileKind& kind : kSlotFiles)
        fs::remove(filePath(archiveFile(folder, stem, kind.extension)), ec);
}

} // namespace

std::string archiveFolder(const Program& program) {
    return program.folders.dataFolder + kArchiveFolderName + kPathSeparator;
}

std::string archiveFile(const std::string& folder, std::string_view stem,
                        std::string_view extension) {
    return folder + std::string(stem) + std::string(extension);
}

std::string archiveStem(std::uint32_t sequence, std::chrono::system_clock::time_point time) {
    const UtcTime t = utcTime(time);
    char stem[40];
    std::snprintf(stem, sizeof stem, "%08lu-%04d%02u%02u-%02d%02d%02d",
                  static_cast<unsigned long>(sequence % 100000000), t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return stem;
}

bool isArchiveStem(std::string_view stem) {
    if (stem.size() == kLegacyStemSize)
        return stem[8] == '-' && stem[15] == '-' && digits(stem.substr(0, 8)) &&
               digits(stem.substr(9, 6)) && digits(stem.substr(16, 2));
    return stem.size() == kStemSize && stem[8] == '-' && stem[17] == '-' &&
           digits(stem.substr(0, 8)) && digits(stem.substr(9, 8)) && digits(stem.substr(18, 6));
}

std::vector<ArchiveEntry> listArchive(const std::string& folder) {
    struct Seen {
        std::uint64_t bytes = 0;
        int required = 0;
    };
    std::map<std::string, Seen> stems; // sorted: oldest first
    std::error_code ec;
    fs::directory_iterator it(filePath(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = utf8Path(it->path().filename());
        const std::string extension = extensionOf(name);
        const std::string stem = name.substr(0, name.size() - extension.size());
        std::error_code fileEc;
        if (!isArchiveStem(stem) || !isKnownExtension(extension, false) ||
            !it->is_regular_file(fileEc))
            continue;
        Seen& seen = stems[stem];
        const std::uintmax_t size = it->file_size(fileEc);
        if (!fileEc) seen.bytes += size;
        if (isKnownExtension(extension, true)) ++seen.required;
    }
    const auto requiredKinds = std::count_if(kSlotFiles.begin(), kSlotFiles.end(),
                                             [](const SlotFileKind& k) { return k.required; });
    std::vector<ArchiveEntry> entries;
    for (const auto& [stem, seen] : stems)
        if (seen.required == requiredKinds) entries.push_back({stem, seen.bytes});
    // The earlier form first; within each form the names sort as the entries were taken in.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const ArchiveEntry& e) { return e.stem.size() == kLegacyStemSize; });
    return entries;
}

bool archiveOldestSlot(Program& program) {
    const std::string data = program.folders.dataFolder;
    const auto time = writtenAt(data + slotFileName(0, kImageExtension));
    if (!time) return false;
    const std::string folder = archiveFolder(program);
    std::error_code ec;
    fs::create_directory(filePath(folder), ec);
    if (!fs::is_directory(filePath(folder), ec)) return false;
    std::uint32_t& sequence = program.snap.archiveNextSequence;
    if (sequence == 0) sequence = nextSequence(folder);
    // A stem taken already (files put there by hand) is passed over.
    std::string stem = archiveStem(sequence, *time);
    for (int tries = 0; anyFileOf(folder, stem); ++tries) {
        if (tries == 100) return false;
        stem = archiveStem(++sequence, *time);
    }
    std::vector<std::pair<std::string, std::string>> moved;
    for (const SlotFileKind& kind : kSlotFiles) {
        const std::string from = data + slotFileName(0, kind.extension);
        const std::string to = archiveFile(folder, stem, kind.extension);
        if (renameFile(from, to)) {
            moved.emplace_back(from, to);
            continue;
        }
        if (!kind.required) continue;
        // Half an entry is none: the slot's files go back for the rotation to drop.
        for (const auto& [back, there] : moved)
            if (!renameFile(there, back)) fs::remove(filePath(there), ec);
        return false;
    }
    ++sequence;
    return true;
}

void enforceArchiveCap(const std::string& folder, std::size_t most, std::uint64_t mostBytes) {
    const std::vector<ArchiveEntry> entries = listArchive(folder);
    std::uint64_t bytes = 0;
    for (const ArchiveEntry& e : entries)
        bytes += e.bytes;
    std::size_t left = entries.size();
    for (const ArchiveEntry& e : entries) {
        if ((left <= most && bytes <= mostBytes) || left == 1) break;
        deleteEntry(folder, e.stem);
        --left;
        bytes -= e.bytes;
    }
}

void enforceArchiveCapIfDue(Program& program) {
    if (!program.snap.archiveCapDue) return;
    program.snap.archiveCapDue = false;
    enforceArchiveCap(archiveFolder(program));
}

void deleteArchive(const std::string& folder) {
    for (const ArchiveEntry& e : listArchive(folder))
        deleteEntry(folder, e.stem);
}

} // namespace snapkin
