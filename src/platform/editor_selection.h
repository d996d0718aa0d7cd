#pragma once
// The selection of the editor the snapshot keys go to. A snapshot's keys (paste, select all,
// copy, undo) leave some editors with the whole document selected; where the focused control
// is a standard edit or rich edit box, its selection is read before the keys and put back
// after them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace snapkin {

struct TextSelection {
    std::uintptr_t control = 0; // the control it was read from, as the platform names it
    std::uint32_t start = 0;    // first selected character
    std::uint32_t end = 0;      // one past the last; equal to start for a bare caret
    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

class EditorSelection {
public:
    virtual ~EditorSelection() = default;
    // The selection of the foreground window's focused control when that control is a
    // standard edit or rich edit box that answers in time; nothing for any other control.
    virtual std::optional<TextSelection> readFocusedSelection() = 0;
    // Selects `selection` again in the control it was read from, only while that control is
    // still the focused one of the foreground window. False when nothing was done.
    virtual bool putFocusedSelection(const TextSelection& selection) = 0;
};

// Whether a window class is one of the standard edit box families: "Edit", and "RichEdit"
// followed by anything ("RichEdit20W", "RICHEDIT50W", ...), in any letter case. Only these
// answer the selection messages in the documented way.
inline bool isEditControlClass(std::string_view className) {
    const auto lowered = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto startsWith = [&](std::string_view prefix) {
        if (className.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (lowered(className[i]) != prefix[i]) return false;
        return true;
    };
    return (className.size() == 4 && startsWith("edit")) || startsWith("richedit");
}

} // namespace snapkin
