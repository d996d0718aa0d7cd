#include "shell/find_dialog.h"

#include <algorithm>

#include "program.h"
#include "snap/snapshot_text_file.h"
#include "util/binary_file.h"
#include "util/file_replacement.h"
#include "viewer/snapshot_list.h"

namespace snapkin {

namespace {

constexpr std::string_view kCaptionSeparator = " - ";
constexpr const char* kNoTextMessage = "This snapshot holds no text to save.";
constexpr const char* kSaveFailedMessage = "The text could not be saved there.";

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

void FindDialog::copyClicked() {
    if (const CataloguedSnapshot* s = selected()) restoreStoredSnapshot(program_, s->imagePath);
}

void FindDialog::saveClicked() {
    const CataloguedSnapshot* s = selected();
    if (!s) return;
    if (!s->text) {
        window_.showMessage(kNoTextMessage);
        return;
    }
    const std::optional<std::string> path = window_.askSavePath(suggestedName(*s));
    if (!path) return;
    const std::string bytes = withWindowsLineEnds(s->text->text);
    if (!replaceFile(*program_.platform.files, *path, FileHandle::Unguarded,
                     [&](BinaryFile& file) { return file.write(bytes); }))
        window_.showMessage(kSaveFailedMessage);
}

} // namespace snapkin
