#pragma once
// The selection of the editor the snapshot keys go to. A snapshot's keys (paste, select all,
// copy, undo) leave some editors with the whole document selected, and the caret moved where
// the arrow keys could not settle it (at the document's start, in a selection); where the
// focused control answers the selection messages (a standard edit or rich edit box, a
// Scintilla control), its selection is read before the keys and put back after them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace snapkin {

struct TextSelection {
    std::uintptr_t control = 0; // the control it was read from, as the platform names it
    std::uint32_t start = 0;    // first selected character
    std::uint32_t end = 0;      // one past the last; equal to start for a bare caret
    // The caret stands at `start`, the selection having been made backwards. Only controls
    // that tell which end holds the caret set it; the others show it at `end`.
    bool caretAtStart = false;
    std::uint32_t caret() const { return caretAtStart ? start : end; }
    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// Where a window shows the system caret, in that window's own coordinates: all another program
// can learn of the caret of an editor that answers no selection message.
struct CaretSpot {
    std::uintptr_t window = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    friend bool operator==(const CaretSpot&, const CaretSpot&) = default;
};

class EditorSelection {
public:
    virtual ~EditorSelection() = default;
    // The selection of the foreground window's focused control when that control answers the
    // selection messages in time (`answersSelectionMessages`); nothing for any other control.
    virtual std::optional<TextSelection> readFocusedSelection() = 0;
    // Selects `selection` again in the control it was read from, only while that control is
    // still the focused one of the foreground window. False when nothing was done.
    virtual bool putFocusedSelection(const TextSelection& selection) = 0;
    // Asks the control `selection` was read from to select it again when it next takes a
    // message, ahead of any input it still has to handle, however long it is busy: for an
    // editor that may not answer in time. False when it could not be asked.
    virtual bool postSelection(const TextSelection& selection) = 0;
    // Where the foreground window's thread shows its caret; nothing when it shows none.
    virtual std::optional<CaretSpot> foregroundCaretSpot() = 0;
    // The whole text of the control `readFocusedSelection` reads, whatever its text mode, for
    // checking what a snapshot's keys did; nothing for a password box, another control, or an
    // answer that did not come in time.
    virtual std::optional<std::u16string> readFocusedText() = 0;
    // Whether the focused control's class answers the selection messages and gives its text
    // (not a password box), asked of the system alone: a busy editor need not answer for it.
    virtual bool focusedCanBeWatched() = 0;
    // Whether the focused control is a standard edit box, whose one level of undo may take the
    // user's last typing together with a paste.
    virtual bool focusedIsEditBox() = 0;
    // Whether the foreground window's focused control is a password box.
    virtual bool focusedIsPassword() = 0;
};

// Whether a window class answers the edit box's selection messages in the documented way:
// "Edit", and "RichEdit" followed by anything ("RichEdit20W", "RICHEDIT50W", ...), in any
// letter case; and "Scintilla", which answers them in its own positions (bytes of its text)
// and also tells which end of a selection holds the caret.
inline bool isScintillaClass(std::string_view className) {
    return className == "Scintilla";
}

// Whether the class name starts with the lower-case prefix, in any letter case.
inline bool classStartsWith(std::string_view className, std::string_view lowerPrefix) {
    if (className.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = className[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != lowerPrefix[i]) return false;
    }
    return true;
}

inline bool isEditClass(std::string_view className) {
    return className.size() == 4 && classStartsWith(className, "edit");
}

inline bool isRichEditClass(std::string_view className) {
    return classStartsWith(className, "richedit");
}

inline bool answersSelectionMessages(std::string_view className) {
    return isEditClass(className) || isRichEditClass(className) || isScintillaClass(className);
}

} // namespace snapkin
