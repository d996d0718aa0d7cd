#pragma once
// Reading an editor's whole text and caret from outside, with messages another program may
// send: no key, no clipboard, nothing the editor's user would notice. Only plain-text editors
// answer so: a standard edit box (never a password box), a rich edit box in plain-text mode
// and a Scintilla control.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/editor_selection.h"

namespace snapkin {

// How a readable control counts the positions of its selection.
enum class PositionCount {
    Utf16,         // code units of its text (an edit box)
    LineBreakOnce, // code units, a "\r\n" of its text counted once (a rich edit box)
    Utf8Bytes,     // bytes of its UTF-8 text (Scintilla in code page 65001)
    SingleBytes,   // bytes of its text in a single-byte code page (Scintilla)
};

// What a readable editor holds, as its messages gave it.
struct EditorContents {
    std::u16string text;
    std::uint32_t selectionStart = 0; // the caret, or the start of a selection, in `count`
    PositionCount count = PositionCount::Utf16;
};

// Where to look for the editor inside a top-level window.
enum class EditorSearch {
    FocusedOnly,    // the focused control of the window's thread, when it lies in the window
    FocusedOrChild, // that, else the first readable control among the window's descendants
};

class EditorReader {
public:
    virtual ~EditorReader() = default;
    // The top-level window `topLevel` (0: the foreground window), its editor found as `search`
    // says and read whole. Nothing when there is no such control, it is not readable
    // (`readableEditor`), or any of its answers did not come within the bound.
    virtual std::optional<EditorContents> readEditor(std::uintptr_t topLevel,
                                                     EditorSearch search) = 0;
};

// The platform's facts of a control, from which the core decides whether it is read.
struct ControlFacts {
    std::string_view className;
    bool password = false;     // an edit box with the password style
    bool richTextMode = false; // a rich edit box whose text mode is not plain text
    bool dbcsCodePage = false; // Scintilla in a code page of one or two bytes a character
};

// Whether the quiet read may take the control's text.
inline bool readableEditor(const ControlFacts& facts) {
    const std::string_view name = facts.className;
    if (isEditClass(name)) return !facts.password;
    if (isRichEditClass(name)) return !facts.password && !facts.richTextMode;
    if (isScintillaClass(name)) return !facts.dbcsCodePage;
    return false;
}

} // namespace snapkin
