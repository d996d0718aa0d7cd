#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "platform/editor_text.h"

namespace snapkin::fake {

// A control another program could read, inside the top-level window `topLevel`.
struct FakeTextControl {
    std::uintptr_t topLevel = 0;
    std::string className = "Edit";
    bool focused = true; // the focused control of its window's thread
    bool password = false;
    bool richTextMode = false;
    bool dbcsCodePage = false;
    bool answers = true; // false: its answers do not come within the bound
    std::u16string text;
    std::uint32_t selectionStart = 0;
    std::uint32_t selectionEnd = 0; // the other end, where the caret stands unless selected back
    PositionCount count = PositionCount::Utf16;
};

// Reads the controls as the platform does: the window's focused control when it is readable,
// else (when asked) its first readable control; the foreground window stands for 0.
class FakeEditorReader : public EditorReader {
public:
    explicit FakeEditorReader(FakeWindowSystem& windows) : windows_(windows) {}

    std::optional<EditorContents> readEditor(std::uintptr_t topLevel,
                                             EditorSearch search) override {
        ++reads;
        if (onRead) onRead();
        const std::uintptr_t top = topLevel ? topLevel : windows_.foreground;
        const auto readable = [](const FakeTextControl& c) {
            return readableEditor({c.className, c.password, c.richTextMode, c.dbcsCodePage});
        };
        const FakeTextControl* found = nullptr;
        for (const FakeTextControl& c : controls)
            if (c.topLevel == top && c.focused && readable(c)) found = &c;
        if (!found && search == EditorSearch::FocusedOrChild)
            for (const FakeTextControl& c : controls)
                if (c.topLevel == top && readable(c)) {
                    found = &c;
                    break;
                }
        if (!found || !found->answers) return std::nullopt;
        return EditorContents{found->text, found->selectionStart, found->count};
    }

    std::vector<FakeTextControl> controls;
    int reads = 0;
    std::function<void()> onRead; // what else happens while a control is read

private:
    FakeWindowSystem& windows_;
};

} // namespace snapkin::fake
