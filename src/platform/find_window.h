#pragma once
// The "Find" window as the core drives it (shell/find_dialog.h); the Win32 layer builds it from
// standard controls: an edit box, a list view, a preview and two buttons. Not "FindWindow",
// which windows.h defines as a macro.
#include <optional>
#include <string>
#include <vector>

namespace snapkin {

struct FindRow {
    std::string time;   // "14:05"
    std::string source; // the window the snapshot was taken of
    std::string line;   // where the first word occurs, marked; empty without a query
};

class FinderWindow {
public:
    virtual ~FinderWindow() = default;
    // Replaces the list; no row is selected afterwards.
    virtual void setRows(const std::vector<FindRow>& rows) = 0;
    virtual void selectRow(int row) = 0;
    virtual void setPreview(const std::string& text) = 0;
    // The standard save dialog; the chosen path in UTF-8, nothing when cancelled.
    virtual std::optional<std::string> askSavePath(const std::string& suggestedName) = 0;
    virtual void showMessage(const std::string& text) = 0;
};

} // namespace snapkin
