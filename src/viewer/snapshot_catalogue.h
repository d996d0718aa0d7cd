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

struct CataloguedSnapshot {
    std::string imagePath;
    std::string caption; // the row's description: "14:05 - Notepad"
    std::string stem;    // "Clip7" or the archive entry's name
    // Null for a snapshot without text: a picture, or one stored before texts were kept.
    std::shared_ptr<const SnapshotText> text;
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
