#include "viewer/snapshot_catalogue.h"

#include <algorithm>
#include <system_error>

#include "program.h"
#include "snap/slot_files.h"
#include "snap/snapshot_archive.h"
#include "snap/snapshot_store.h"
#include "util/case_fold.h"
#include "viewer/snapshot_search.h"

namespace fs = std::filesystem;

namespace snapkin {

void SnapshotCatalogue::add(Program& program, const std::string& folder, const std::string& stem,
                            std::map<std::string, Cached>& previous) {
    const std::string base = folder + stem;
    const std::string descriptionPath = base + std::string(kDescriptionExtension);
    const std::optional<std::string> description = storedDescription(descriptionPath);
    if (!description) return; // damaged: nothing to show it by
    const std::optional<std::string> caption =
        storedCaption(program, descriptionPath, base + std::string(kSlotTextExtension));
    CataloguedSnapshot snapshot{base + std::string(kImageExtension), caption.value_or(""), stem,
                                nullptr};

    const std::string textPath = base + std::string(kSnapshotTextExtension);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(fs::path(textPath), ec);
    const fs::file_time_type written =
        ec ? fs::file_time_type{} : fs::last_write_time(textPath, ec);
    if (!ec) {
        Cached& cached = cache_[textPath];
        if (auto old = previous.find(textPath); old != previous.end())
            cached = std::move(old->second);
        if (!cached.read || cached.size != size || cached.written != written ||
            cached.description != *description) {
            cached = {true, size, written, *description, nullptr};
            if (std::optional<std::string> text = readSnapshotTextFile(textPath, *description);
                text && !text->empty()) {
                auto loaded = std::make_shared<SnapshotText>();
                loaded->folded = foldedUtf8(*text);
                loaded->text = std::move(*text);
                cached.text = std::move(loaded);
            }
        }
        snapshot.text = cached.text;
    }
    snapshots_.push_back(std::move(snapshot));
}

void SnapshotCatalogue::refresh(Program& program) {
    snapshots_.clear();
    // Texts of files no longer listed are forgotten.
    std::map<std::string, Cached> previous;
    previous.swap(cache_);
    const std::string data = program.folders.dataFolder;
    for (int slot = program.snap.lastSlot; slot >= 0; --slot)
        add(program, data, slotFileName(slot, ""), previous);
    const std::string archive = archiveFolder(program);
    std::vector<ArchiveEntry> entries = listArchive(archive);
    std::reverse(entries.begin(), entries.end());
    for (const ArchiveEntry& entry : entries)
        add(program, archive, entry.stem, previous);
}

std::vector<SnapshotMatch> SnapshotCatalogue::search(std::string_view query) const {
    const std::vector<std::string> words = searchWords(query);
    std::vector<SnapshotMatch> matches;
    for (std::size_t i = 0; i < snapshots_.size(); ++i) {
        const CataloguedSnapshot& s = snapshots_[i];
        if (words.empty()) {
            matches.push_back({i, {}});
            continue;
        }
        if (!s.text) continue;
        if (const auto at = findAllWords(s.text->folded, words))
            matches.push_back(
                {i, markedLine(s.text->text, s.text->folded, *at, words.front().size())});
    }
    return matches;
}

} // namespace snapkin
