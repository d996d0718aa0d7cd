#pragma once
// The selection of the foreground window's focused edit, rich edit or Scintilla control, read
// and set with the edit messages the system carries across processes.
#include <cstddef>

#include "platform/editor_selection.h"

namespace snapkin::win32 {

class Win32EditorSelection : public EditorSelection {
public:
    // A control that does not answer within this bound is treated as one that does not answer.
    static constexpr unsigned kAnswerBoundMs = 200;
    // The text a snapshot checks: bounded as the quiet read bounds it.
    static constexpr unsigned kTextBoundMs = 2000;
    static constexpr std::size_t kTextLimit = 64u * 1024 * 1024;

    std::optional<TextSelection> readFocusedSelection() override;
    bool putFocusedSelection(const TextSelection& selection) override;
    bool postSelection(const TextSelection& selection) override;
    std::optional<CaretSpot> foregroundCaretSpot() override;
    std::optional<std::u16string> readFocusedText() override;
    bool focusedIsPassword() override;
    bool focusedIsEditBox() override;
    bool focusedCanBeWatched() override;
};

} // namespace snapkin::win32
