#pragma once
// The "Find" window as a test sees it: what it shows, and a scripted answer to the save dialog.
#include <optional>
#include <string>
#include <vector>

#include "platform/find_window.h"

namespace snapkin::fake {

class FakeFindWindow : public FinderWindow {
public:
    void setRows(const std::vector<FindRow>& r) override { rows = r; }
    void selectRow(int row) override { selected = row; }
    void setPreview(const std::string& text) override { preview = text; }
    std::optional<std::string> askSavePath(const std::string& suggestedName) override {
        suggested.push_back(suggestedName);
        return savePath;
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }

    std::vector<FindRow> rows;
    int selected = -1;
    std::string preview;
    std::optional<std::string> savePath; // nothing: the user cancels
    std::vector<std::string> suggested;
    std::vector<std::string> messages;
};

} // namespace snapkin::fake
