#pragma once
// The text and caret of an edit box, a plain-text rich edit box or a Scintilla control in
// another program, read with the messages the system carries across processes.
#include "platform/editor_text.h"

namespace snapkin::win32 {

class Win32EditorReader : public EditorReader {
public:
    // A control that does not answer a question within this bound is not read.
    static constexpr unsigned kAnswerBoundMs = 200;
    // The whole text: a copy of a few megabytes across processes takes its time.
    static constexpr unsigned kTextBoundMs = 2000;
    // Longer texts are left to the key method.
    static constexpr unsigned kTextLimit = 64u * 1024 * 1024;

    std::optional<EditorContents> readEditor(std::uintptr_t topLevel, EditorSearch search) override;
};

} // namespace snapkin::win32
