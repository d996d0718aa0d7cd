#include "snap/snapshot_archive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "program.h"
#include "snap/slot_files.h"
#include "util/file_moves.h"
#include "util/folders.h"

namespace fs = std::filesystem;

namespace snapkin {

namespace {

constexpr int kMostPerSecond = 100; // two digits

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
    const fs::file_time_type t = fs::last_write_time(fs::path(path), ec);
    if (ec) return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(t));
}

bool anyFileOf(const std::string& folder, const std::string& stem) {
    std::error_code ec;
    return std::any_of(kSlotFiles.begin(), kSlotFiles.end(), [&](const SlotFileKind& kind) {
        return fs::exists(fs::path(archiveFile(folder, stem, kind.extension)), ec);
    });
}

void deleteEntry(const std::string& folder, const std::string& stem) {
    std::error_code ec;
    for (const SlotFileKind& kind : kSlotFiles)
        fs::remove(fs::path(archiveFile(folder, stem, kind.extension)), ec);
}

} // namespace

std::string archiveFolder(const Program& program) {
    return program.folders.dataFolder + kArchiveFolderName + kPathSeparator;
}

std::string archiveFile(const std::string& folder, std::string_view stem,
                        std::string_view extension) {
    return folder + std::string(stem) + std::string(extension);
}

std::string archiveStem(std::chrono::system_clock::time_point time, int sequence) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    char stem[32];
    std::snprintf(stem, sizeof stem, "%04d%02u%02u-%02d%02d%02d-%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()), sequence % 100);
    return stem;
}

bool isArchiveStem(std::string_view stem) {
    return stem.size() == 18 && stem[8] == '-' && stem[15] == '-' && digits(stem.substr(0, 8)) &&
           digits(stem.substr(9, 6)) && digits(stem.substr(16, 2));
}

std::vector<ArchiveEntry> listArchive(const std::string& folder) {
    struct Seen {
        std::uint64_t bytes = 0;
        int required = 0;
    };
    std::map<std::string, Seen> stems; // sorted: oldest first
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name;
        try {
            name = it->path().filename().string();
        } catch (const std::exception&) {
            continue; // a name the narrow form cannot hold is none of ours
        }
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
    return entries;
}

bool archiveOldestSlot(Program& program) {
    const std::string data = program.folders.dataFolder;
    const auto time = writtenAt(data + slotFileName(0, kImageExtension));
    if (!time) return false;
    const std::string folder = archiveFolder(program);
    std::error_code ec;
    fs::create_directory(fs::path(folder), ec);
    if (!fs::is_directory(fs::path(folder), ec)) return false;
    std::string stem;
    for (int sequence = 0; sequence < kMostPerSecond && stem.empty(); ++sequence) {
        std::string candidate = archiveStem(*time, sequence);
        if (!anyFileOf(folder, candidate)) stem = std::move(candidate);
    }
    if (stem.empty()) return false;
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
            if (!renameFile(there, back)) fs::remove(fs::path(there), ec);
        return false;
    }
    return true;
}

void enforceArchiveCap(const std::string& folder, std::size_t most, std::uint64_t mostBytes) {
    const std::vector<ArchiveEntry> entries = listArchive(folder);
    std::uint64_t bytes = 0;
    for (const ArchiveEntry& e : entries)
        bytes += e.bytes;
    std::size_t left = entries.size();
    for (const ArchiveEntry& e : entries) {
        if (left <= most && bytes <= mostBytes) break;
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
