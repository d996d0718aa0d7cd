#pragma once
// Every stored snapshot, the 30 slots and the archive together, newest first, with the text
// that finds it by its words. Texts are read from the snapshots' text files once and kept in
// memory folded for the search. A refresh reads an archived snapshot only once (its files never
// change) and a slot's text only when its file changed; a search never reads a file at all.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snapkin {

struct Program;

struct SnapshotText {
    std::string text;   // UTF-8, as the user typed it
    std::string folded; // the same folded (util/case_fold.h)
};

// What tells one stored snapshot from every other wherever its files move (a rotation renames
// them into the slot below or into the archive, keeping their time): its description and its
// image file's length and time of writing.
struct SnapshotIdentity {
    std::string description; // the description file's last 50 bytes
    std::uintmax_t imageBytes = 0;
    std::filesystem::file_time_type imageWritten{};
    bool operator==(const SnapshotIdentity&) const = default;
};

struct CataloguedSnapshot {
    std::string imagePath;
    std::string caption; // the row's description: "14:05 - Notepad"
    std::string stem;    // "Clip7" or the archive entry's name
    // Null for a snapshot without text: a picture, or one stored before texts were kept.
    std::shared_ptr<const SnapshotText> text;
    SnapshotIdentity identity;
};

// Where a stored snapshot's files are now, by the path without its extension.
struct SnapshotPlace {
    std::string base; // "…\Data\Clip6" or "…\Data\Archive\00000042-20261213-142509"
    std::string imagePath() const;
    std::string slotTextPath() const;
};

struct SnapshotMatch {
    std::size_t index; // into snapshots()
    std::string line;  // the line where the first word occurs, marked; empty without a query
};

class SnapshotCatalogue {
public:
    // Lists the slots from the newest down, then the archive from its newest entry down.
    void refresh(Program& program);
    const std::vector<CataloguedSnapshot>& snapshots() const { return snapshots_; }
    // Every snapshot whose text holds every word of the query; all of them for an empty one.
    std::vector<SnapshotMatch> search(std::string_view query) const;
    // Where the snapshot listed as `s` is now: where it was listed, or wherever a rotation
    // since moved it. Nothing when it is no longer stored.
    static std::optional<SnapshotPlace> locate(Program& program, const CataloguedSnapshot& s);

private:
    struct Cached {
        CataloguedSnapshot snapshot;
        std::string description;
        std::uintmax_t size = 0; // of the text file
        std::filesystem::file_time_type written{};
    };
    void add(Program& program, const std::string& folder, const std::string& stem, bool archived,
             std::map<std::string, Cached>& previous);

    std::vector<CataloguedSnapshot> snapshots_;
    std::map<std::string, Cached> cache_; // by the path of the files without extension
};

} // namespace snapkin
