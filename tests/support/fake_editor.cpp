#include "fake_editor.h"

#include <algorithm>

#include "watch/key_guard.h"

namespace snapkin::fake {

void FakeEditor::setText(std::string newText, std::size_t newCaret) {
    text = std::move(newText);
    caret = anchor = std::min(newCaret, text.size());
    canUndo_ = false;
}

std::string FakeEditor::selection() const {
    const auto [from, to] = std::minmax(anchor, caret);
    return text.substr(from, to - from);
}

void FakeEditor::key(const KeyEvent& event) {
    switch (event.keyCode) {
    case vk::Shift:
        shift_ = event.down;
        return;
    case vk::Ctrl:
        ctrl_ = event.down;
        return;
    case vk::Alt:
        alt_ = event.down;
        return;
    default:
        break;
    }
    if (!event.down) return;
    const std::uint32_t k = event.keyCode;
    if (menuOpen) {
        menuOpen = false;
        if (k == 'A' && selectAllWorks) anchor = 0, caret = text.size();
        return;
    }
    if (alt_) {
        if (k == 'E' && !ctrl_) menuOpen = true;
        return;
    }
    if (ctrl_) {
        command(k);
        return;
    }
    if ((k >= vk::End && k <= vk::Down)) {
        move(k);
    } else if (k == vk::Backspace) {
        backspace();
    } else if (k == 13) {
        replaceSelection("\r\n");
    } else if (k >= 'A' && k <= 'Z') {
        replaceSelection(std::string(1, static_cast<char>(shift_ ? k : k + 32)));
    } else if ((k >= '0' && k <= '9' && !shift_) || k == vk::Space) {
        replaceSelection(std::string(1, static_cast<char>(k)));
    }
}

void FakeEditor::command(std::uint32_t keyCode) {
    switch (keyCode) {
    case 'V':
        if (pasteWorks) replaceSelection(clipboard);
        break;
    case 'A':
        if (selectAllWorks) anchor = 0, caret = text.size();
        break;
    case 'C':
        if (copyWorks && anchor != caret) clipboard = selection();
        break;
    case 'Z':
        if (canUndo_) {
            std::swap(text, undoText_);
            std::swap(caret, undoCaret_);
            anchor = caret;
        }
        break;
    default:
        break;
    }
}

void FakeEditor::move(std::uint32_t keyCode) {
    const bool hadSelection = anchor != caret;
    const auto [from, to] = std::minmax(anchor, caret);
    switch (keyCode) {
    case vk::Left:
        caret = !shift_ && hadSelection ? from : stepLeft(caret);
        break;
    case vk::Right:
        caret = !shift_ && hadSelection ? to : stepRight(caret);
        break;
    case vk::Home:
        caret = lineStart(caret);
        break;
    case vk::End:
        caret = lineEnd(caret);
        break;
    case vk::Up:
    case vk::Down: {
        const std::size_t start = lineStart(caret), column = caret - start;
        std::size_t target;
        if (keyCode == vk::Up) {
            if (start == 0) break;
            target = lineStart(start - 2);
        } else {
            const std::size_t end = lineEnd(caret);
            if (end == text.size()) break;
            target = end + 2;
        }
        caret = std::min(target + column, lineEnd(target));
        break;
    }
    default:
        break;
    }
    if (!shift_) anchor = caret;
}

void FakeEditor::replaceSelection(const std::string& with) {
    remember();
    const auto [from, to] = std::minmax(anchor, caret);
    text.replace(from, to - from, with);
    caret = anchor = from + with.size();
}

void FakeEditor::backspace() {
    if (anchor != caret) {
        replaceSelection("");
        return;
    }
    if (caret == 0) return;
    remember();
    const std::size_t from = stepLeft(caret);
    text.erase(from, caret - from);
    caret = anchor = from;
}

std::size_t FakeEditor::lineStart(std::size_t at) const {
    const auto nl = at == 0 ? std::string::npos : text.rfind("\r\n", at - 1);
    if (nl == std::string::npos) return 0;
    return nl + 2 <= at ? nl + 2 : lineStart(nl);
}

std::size_t FakeEditor::lineEnd(std::size_t at) const {
    const auto nl = text.find("\r\n", at);
    return nl == std::string::npos ? text.size() : nl;
}

// A line break counts as one step.
std::size_t FakeEditor::stepLeft(std::size_t at) const {
    if (at >= 2 && text.compare(at - 2, 2, "\r\n") == 0) return at - 2;
    return at == 0 ? 0 : at - 1;
}

std::size_t FakeEditor::stepRight(std::size_t at) const {
    if (text.compare(at, 2, "\r\n") == 0) return at + 2;
    return std::min(at + 1, text.size());
}

void FakeEditor::remember() {
    undoText_ = text;
    undoCaret_ = caret;
    canUndo_ = true;
}

} // namespace snapkin::fake
