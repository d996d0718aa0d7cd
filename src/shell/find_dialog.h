#pragma once
// The "Find" window's handlers: the snapshots whose text holds every word typed, newest first,
// the selected one's text as preview, and the selected snapshot back on the clipboard or saved
// as a text file.
#include <string>
#include <vector>

#include "platform/find_window.h"
#include "viewer/snapshot_catalogue.h"

namespace snapkin {

struct Program;

inline constexpr const char* kFindWindowTitle = "Find";
inline constexpr const char* kPictureSnapshotPreview = "This snapshot holds a picture, no text.";

class FindDialog {
public:
    FindDialog(Program& program, FinderWindow& window) : program_(program), window_(window) {}

    // The window opens or shows again: the list is read afresh.
    void load();
    void queryChanged(const std::string& query);
    void rowSelected(int row); // -1: none
    // "Copy to Clipboard", or Enter.
    void copyClicked();
    // "Save as Text…", or Ctrl+S.
    void saveClicked();
    // Called every second while the window shows: a snapshot stored meanwhile is listed.
    void tick();

private:
    void showMatches();
    const CataloguedSnapshot* selected() const;

    Program& program_;
    FinderWindow& window_;
    SnapshotCatalogue catalogue_;
    std::string query_;
    std::vector<SnapshotMatch> matches_;
    int selected_ = -1;
    std::uint32_t storedCount_ = 0;
};

} // namespace snapkin
