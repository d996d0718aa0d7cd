#include "shell/find_dialog.h"

#include <algorithm>

#include "program.h"
#include "snap/snapshot_text_file.h"
#include "snap/unicode_extract.h"
#include "util/binary_file.h"
#include "util/file_replacement.h"
#include "viewer/snapshot_list.h"

namespace snapkin {

namespace {

constexpr std::string_view kCaptionSeparator = " - ";
constexpr const char* kNoTextMessage = "This snapshot holds no text to save.";
constexpr const char* kSaveFailedMessage = "The text could not be saved there.";
constexpr const char* kGoneMessage = "This snapshot is no longer stored.";
constexpr const char* kCutMessage =
    "Only the first megabyte of this snapshot's text could be read; that much was saved.";

FindRow rowOf(const CataloguedSnapshot& s, const std::string& line) {
    const std::size_t cut = s.caption.find(kCaptionSeparator);
    if (cut == std::string::npos) return {s.caption, "", line};
    return {s.caption.substr(0, cut), s.caption.substr(cut + kCaptionSeparator.size()), line};
}

// "Snapshot 14.05.txt": the time without the colon, which a file name cannot hold.
std::string suggestedName(const CataloguedSnapshot& s) {
    std::string time = rowOf(s, "").time;
    std::replace(time.begin(), time.end(), ':', '.');
    return time.empty() ? "Snapshot.txt" : "Snapshot " + time + ".txt";
}

} // namespace

void FindDialog::load() {
    catalogue_.refresh(program_);
    storedCount_ = program_.snap.storedCount;
    showMatches();
}

void FindDialog::tick() {
    if (storedCount_ == program_.snap.storedCount) return;
    load();
}

void FindDialog::queryChanged(const std::string& query) {
    query_ = query;
    showMatches();
}

void FindDialog::showMatches() {
    matches_ = catalogue_.search(query_);
    std::vector<FindRow> rows;
    rows.reserve(matches_.size());
    for (const SnapshotMatch& m : matches_)
        rows.push_back(rowOf(catalogue_.snapshots()[m.index], m.line));
    window_.setRows(rows);
    selected_ = -1;
    window_.setPreview("");
}

const CataloguedSnapshot* FindDialog::selected() const {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= matches_.size()) return nullptr;
    return &catalogue_.snapshots()[matches_[static_cast<std::size_t>(selected_)].index];
}

void FindDialog::rowSelected(int row) {
    selected_ = row;
    const CataloguedSnapshot* s = selected();
    if (!s) {
        window_.setPreview("");
        return;
    }
    window_.setPreview(s->text ? withWindowsLineEnds(s->text->text) : kPictureSnapshotPreview);
}

// The snapshot acted on is the one listed, wherever a rotation since moved its files.
void FindDialog::copyClicked() {
    const CataloguedSnapshot* s = selected();
    if (!s) return;
    if (const std::optional<SnapshotPlace> place = SnapshotCatalogue::locate(program_, *s))
        restoreStoredSnapshot(program_, place->imagePath());
    else
        window_.showMessage(kGoneMessage);
}

// The whole text, from the snapshot's image; the text file kept for the search holds only its
// first megabyte, which is saved, with a word, when the image cannot be read.
void FindDialog::saveClicked() {
    const CataloguedSnapshot* s = selected();
    if (!s) return;
    const std::optional<SnapshotPlace> place = SnapshotCatalogue::locate(program_, *s);
    if (!place) {
        window_.showMessage(kGoneMessage);
        return;
    }
    std::optional<std::string> text =
        wholeSnapshotText(place->imagePath(), place->slotTextPath(), s->identity.description);
    const bool cut = !text && s->text && s->text->text.size() + 4 > kSnapshotTextLimit;
    if (!text && s->text) text = s->text->text;
    if (!text || text->empty()) {
        window_.showMessage(kNoTextMessage);
        return;
    }
    const std::optional<std::string> path = window_.askSavePath(suggestedName(*s));
    if (!path) return;
    const std::string bytes = withWindowsLineEnds(*text);
    if (!replaceFile(*program_.platform.files, *path, FileHandle::Unguarded,
                     [&](BinaryFile& file) { return file.write(bytes); }))
        window_.showMessage(kSaveFailedMessage);
    else if (cut)
        window_.showMessage(kCutMessage);
}

} // namespace snapkin
