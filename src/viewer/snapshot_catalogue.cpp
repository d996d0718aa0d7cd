/*
 * Lists every stored snapshot newest first and searches their texts in memory. refresh swaps the
 * cache out into `previous`, walks the slots from lastSlot down to 0 and then the archive from its
 * last listed entry back, and add puts each entry it lists back into the cache; entries not added
 * again are dropped with `previous`. add reuses an archived entry whole, and a slot's text when
 * its text file's size and time and its description are unchanged, and otherwise reads the files
 * anew. search reads only snapshots_ and the folded texts. locate finds a listed snapshot by its
 * identity, since a rotation renames files.
 */
#include "viewer/snapshot_catalogue.h"

#include <algorithm>
#include <system_error>

#include "program.h"
#include "snap/slot_files.h"
#include "snap/snapshot_archive.h"
#include "snap/snapshot_store.h"
#include "util/case_fold.h"
#include "util/file_path.h"
#include "viewer/snapshot_search.h"

namespace fs = std::filesystem;

namespace snapkin {

namespace {

std::optional<SnapshotIdentity> identityOf(const std::string& base) {
    const std::optional<std::string> description =
        storedDescription(base + std::string(kDescriptionExtension));
    // No readable description means no identity, so the snapshot can be neither listed nor
    // located.
    if (!description) return std::nullopt;
    const fs::path image = filePath(base + std::string(kImageExtension));
    std::error_code ec;
    // file_size and last_write_time share one error code, so failing either gives nothing.
    SnapshotIdentity id{*description, fs::file_size(image, ec), {}};
    if (!ec) id.imageWritten = fs::last_write_time(image, ec);
    if (ec) return std::nullopt;
    return id;
}

} // namespace

std::string SnapshotPlace::imagePath() const {
    return base + std::string(kImageExtension);
}

std::string SnapshotPlace::slotTextPath() const {
    return base + std::string(kSlotTextExtension);
}

std::optional<SnapshotPlace> SnapshotCatalogue::locate(Program& program,
                                                       const CataloguedSnapshot& s) {
    // Each imagePath that add builds ends with the image extension, so cutting its length leaves
    // the base.
    const std::string listed = s.imagePath.substr(0, s.imagePath.size() - kImageExtension.size());
    // The listed place is tried first, then the slots newest first, then the archive newest first;
    // the first base whose identity matches wins.
    std::vector<std::string> bases{listed};
    const std::string data = program.folders.dataFolder;
    for (int slot = program.snap.lastSlot; slot >= 0; --slot)
        bases.push_back(data + slotFileName(slot, ""));
    const std::string archive = archiveFolder(program);
    std::vector<ArchiveEntry> entries = listArchive(archive);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        bases.push_back(archive + e->stem);
    for (const std::string& base : bases)
        if (identityOf(base) == s.identity) return SnapshotPlace{base};
    return std::nullopt;
}

void SnapshotCatalogue::add(Program& program, const std::string& folder, const std::string& stem,
                            bool archived, std::map<std::string, Cached>& previous) {
    const std::string base = folder + stem;
    Cached* old = nullptr;
    // The pointer into `previous` stays valid through this call, since `previous` is not changed
    // until the move below.
    if (auto found = previous.find(base); found != previous.end()) old = &found->second;
    // An archived snapshot's files are never rewritten: once read, it is known.
    if (archived && old) {
        snapshots_.push_back(old->snapshot);
        cache_[base] = std::move(*old);
        return;
    }
    const std::string descriptionPath = base + std::string(kDescriptionExtension);
    const std::optional<SnapshotIdentity> identity = identityOf(base);
    // A snapshot without identity goes into neither snapshots_ nor the cache.
    if (!identity) return; // damaged: nothing to show it by
    const std::string& description = identity->description;
    const std::optional<std::string> caption =
        storedCaption(program, descriptionPath, base + std::string(kSlotTextExtension));
    Cached cached{
        {base + std::string(kImageExtension), caption.value_or(""), stem, nullptr, *identity},
        description};

    const std::string textPath = base + std::string(kSnapshotTextExtension);
    std::error_code ec;
    cached.size = fs::file_size(filePath(textPath), ec);
    // When the text file's size or time cannot be read, the text stays null and the snapshot is
    // shown but never found by a word.
    if (!ec) cached.written = fs::last_write_time(filePath(textPath), ec);
    if (!ec) {
        // Unchanged size, time and description share the old text instead of reading the file
        // again.
        if (old && old->size == cached.size && old->written == cached.written &&
            old->description == cached.description) {
            cached.snapshot.text = old->snapshot.text;
        } else if (std::optional<std::string> text = readSnapshotTextFile(textPath, description);
                   text && !text->empty()) {
            auto loaded = std::make_shared<SnapshotText>();
            loaded->folded = foldedUtf8(*text);
            loaded->text = std::move(*text);
            cached.snapshot.text = std::move(loaded);
        }
    }
    snapshots_.push_back(cached.snapshot);
    cache_[base] = std::move(cached);
}

void SnapshotCatalogue::refresh(Program& program) {
    snapshots_.clear();
    // Texts of files no longer listed are forgotten.
    std::map<std::string, Cached> previous;
    // The swap leaves cache_ empty, so only what add puts back survives this refresh.
    previous.swap(cache_);
    const std::string data = program.folders.dataFolder;
    for (int slot = program.snap.lastSlot; slot >= 0; --slot)
        add(program, data, slotFileName(slot, ""), false, previous);
    const std::string archive = archiveFolder(program);
    std::vector<ArchiveEntry> entries = listArchive(archive);
    // Reversed so the last listed entry comes first, the same order locate walks with rbegin.
    std::reverse(entries.begin(), entries.end());
    for (const ArchiveEntry& entry : entries)
        add(program, archive, entry.stem, true, previous);
}

std::vector<SnapshotMatch> SnapshotCatalogue::search(std::string_view query) const {
    const std::vector<std::string> words = searchWords(query);
    std::vector<SnapshotMatch> matches;
    for (std::size_t i = 0; i < snapshots_.size(); ++i) {
        const CataloguedSnapshot& s = snapshots_[i];
        // With no words every snapshot matches, those without text too, with an empty line.
        if (words.empty()) {
            matches.push_back({i, {}});
            continue;
        }
        if (!s.text) continue;
        // The marked line is taken around the position findAllWords returns, with the first word's
        // length.
        if (const auto at = findAllWords(s.text->folded, words))
            matches.push_back(
                {i, markedLine(s.text->text, s.text->folded, *at, words.front().size())});
    }
    return matches;
}

} // namespace snapkin
