#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "fake_editor.h"
#include "fake_window_system.h"
#include "platform/editor_selection.h"

namespace snapkin::fake {

// The selection of the fake editor, which stands in the foreground window; the control's id
// is that window's. `editBox` false makes the editor a control that answers no selection message.
class FakeEditorSelection : public EditorSelection {
public:
    FakeEditorSelection(FakeEditor& editor, FakeWindowSystem& windows)
        : editor_(editor), windows_(windows) {}

    std::optional<TextSelection> readFocusedSelection() override {
        ++reads;
        if (!editBox || !answers || windows_.foreground == 0) return std::nullopt;
        const auto [from, to] = std::minmax(editor_.anchor, editor_.caret);
        TextSelection selection{windows_.foreground, static_cast<std::uint32_t>(from),
                                static_cast<std::uint32_t>(to)};
        selection.caretAtStart = tellsCaretEnd && editor_.caret < editor_.anchor;
        return selection;
    }
    bool putFocusedSelection(const TextSelection& selection) override {
        if (selection.control != windows_.foreground) return false;
        puts.push_back(selection);
        // As EM_SETSEL does: positions past the end mean the end, the caret goes to its second
        // position.
        const std::uint32_t anchor = selection.caretAtStart ? selection.end : selection.start;
        editor_.anchor = std::min<std::size_t>(anchor, editor_.text.size());
        editor_.caret = std::min<std::size_t>(selection.caret(), editor_.text.size());
        return true;
    }

    bool postSelection(const TextSelection& selection) override {
        posts.push_back(selection);
        return putFocusedSelection(selection);
    }

    // Where the editor shows its caret, when `showsCaret`: one spot per text position.
    std::optional<CaretSpot> foregroundCaretSpot() override {
        if (!showsCaret || windows_.foreground == 0) return std::nullopt;
        return CaretSpot{windows_.foreground, static_cast<std::int32_t>(editor_.caret), 0};
    }

    std::optional<std::u16string> readFocusedText() override {
        ++textReads;
        if (!editBox || !givesText || !answers || windows_.foreground == 0) return std::nullopt;
        return std::u16string(editor_.text.begin(), editor_.text.end());
    }
    bool focusedIsPassword() override { return password; }
    bool focusedIsEditBox() override { return editBoxClass; }
    bool focusedCanBeWatched() override {
        if (onWatchCheck) onWatchCheck();
        return editBox && givesText && !password;
    }

    bool editBox = true;
    bool password = false;
    bool givesText = true;    // false: its text cannot be read whole (too long, say)
    bool editBoxClass = true; // the "Edit" class, not a rich edit box or Scintilla
    bool answers = true;      // false: its text does not come within the bound
    int textReads = 0;
    bool showsCaret = false;
    // Like Scintilla: the control also tells which end of a selection holds the caret.
    bool tellsCaretEnd = false;
    int reads = 0;
    std::vector<TextSelection> puts;    // the selections put back
    std::vector<TextSelection> posts;   // the selections posted
    std::function<void()> onWatchCheck; // runs as the program asks whether it can watch
private:
    FakeEditor& editor_;
    FakeWindowSystem& windows_;
};

} // namespace snapkin::fake
