#pragma once
#include <algorithm>
#include <vector>

#include "fake_editor.h"
#include "fake_window_system.h"
#include "platform/editor_selection.h"

namespace snapkin::fake {

// The selection of the fake editor, which stands in the foreground window; the control's id
// is that window's. `editBox` false makes the editor a control of no standard edit class.
class FakeEditorSelection : public EditorSelection {
public:
    FakeEditorSelection(FakeEditor& editor, FakeWindowSystem& windows)
        : editor_(editor), windows_(windows) {}

    std::optional<TextSelection> readFocusedSelection() override {
        ++reads;
        if (!editBox || windows_.foreground == 0) return std::nullopt;
        const auto [from, to] = std::minmax(editor_.anchor, editor_.caret);
        return TextSelection{windows_.foreground, static_cast<std::uint32_t>(from),
                             static_cast<std::uint32_t>(to)};
    }
    bool putFocusedSelection(const TextSelection& selection) override {
        if (selection.control != windows_.foreground) return false;
        puts.push_back(selection);
        // As EM_SETSEL does: positions past the end mean the end, the caret goes to `end`.
        editor_.anchor = std::min<std::size_t>(selection.start, editor_.text.size());
        editor_.caret = std::min<std::size_t>(selection.end, editor_.text.size());
        return true;
    }

    bool editBox = true;
    int reads = 0;
    std::vector<TextSelection> puts; // the selections put back
private:
    FakeEditor& editor_;
    FakeWindowSystem& windows_;
};

} // namespace snapkin::fake
