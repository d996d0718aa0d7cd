/*
 * Simulates an edit box driven by key events: text with CRLF breaks, a selection between anchor
 * and caret, and one level of undo. Test flags decide which commands work. Modifier keys only
 * change state; other keys act on key-down. An open menu takes the next key first, then Alt
 * combinations, then Ctrl commands, and only then plain editing. Copy and paste use the
 * FakeClipboard when systemClipboard is set, otherwise the local clipboard string. Every edit
 * passes through remember, so undo swaps back the last change.
 */
#include "fake_editor.h"

#include <algorithm>

#include "watch/key_guard.h"

namespace snapkin::fake {

// Clamps the caret to the text, collapses the selection and drops any undo.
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
    // Alt+E opens the menu and the next key closes it. 'A' then selects all at once, or only when
    // runMenuCommand is called if menuCommandLate is set.
    if (menuOpen) {
        menuOpen = false;
        if (k == 'A' && selectAllWorks) {
            menuCommandPending = true;
            if (!menuCommandLate) runMenuCommand();
        }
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
    // Keys between End and Down as numbered by vk move the caret.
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

void FakeEditor::runMenuCommand() {
    if (!menuCommandPending) return;
    menuCommandPending = false;
    anchor = 0, caret = text.size();
}

void FakeEditor::command(std::uint32_t keyCode) {
    switch (keyCode) {
    case 'V':
        if (pasteWorks) paste();
        break;
    case 'A':
        if (selectAllWorks) anchor = 0, caret = text.size();
        break;
    case 'C':
        if (copyWorks && anchor != caret) copy();
        break;
    case 'Z':
        if (canUndo_) undo();
        break;
    default:
        break;
    }
}

// Nothing is pasted while the clipboard is open or held; the text stops at its first NUL.
void FakeEditor::paste() {
    if (!systemClipboard) {
        replaceSelection(clipboard);
        return;
    }
    if (systemClipboard->isOpen() || systemClipboard->heldByOther) return;
    const FakeClipboard::Entry* plain = systemClipboard->find(kFormatText);
    if (!plain) return;
    std::string pasted(plain->data.begin(), plain->data.end());
    replaceSelection(pasted.substr(0, pasted.find('\0')));
}

void FakeEditor::copy() {
    if (!systemClipboard) {
        clipboard = selection();
        return;
    }
    // While the clipboard is held, copiesHalfWhileHeld sets only the Unicode text, without
    // emptying the clipboard.
    if (systemClipboard->heldByOther && copiesHalfWhileHeld)
        return systemClipboard->otherProgramSets(unicodeEntry(selection()));
    if (systemClipboard->isOpen() || systemClipboard->heldByOther) return;
    std::vector<FakeClipboard::Entry> entries{textEntry(selection())};
    entries.insert(entries.end(), copyExtras.begin(), copyExtras.end());
    systemClipboard->otherProgramCopies(entries);
}

// Remembers the inverse edit, so a second Ctrl+Z redoes. Typing "x" at 3 stores {3,1,""}; undoing
// removes it and stores {3,0,"x"}.
void FakeEditor::undo() {
    const Edit edit = undo_;
    const std::string inserted = text.substr(edit.at, edit.inserted);
    text.replace(edit.at, edit.inserted, edit.removed);
    remember(edit.at, edit.removed.size(), inserted);
    anchor = edit.at;
    caret = edit.at + edit.removed.size();
    if (undoSelectsAll) anchor = 0, caret = text.size();
}

void FakeEditor::move(std::uint32_t keyCode) {
    // As in an edit box, an arrow moves from the caret even when text is selected, unless the
    // editor only collapses the selection.
    const bool collapse = arrowsCollapseSelection && !shift_ && anchor != caret;
    switch (keyCode) {
    case vk::Left:
        caret = collapse ? std::min(anchor, caret) : stepLeft(caret);
        break;
    case vk::Right:
        caret = collapse ? std::max(anchor, caret) : stepRight(caret);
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
            // Going up from the first line does nothing; start-2 lands before the previous CRLF.
            if (start == 0) break;
            target = lineStart(start - 2);
        } else {
            const std::size_t end = lineEnd(caret);
            if (end == text.size()) break;
            target = end + 2;
        }
        // Keeps the column, clamped to the target line. In "abcd\r\nxy" with the caret at 3, Down
        // gives target 6 and caret min(9,8)=8.
        caret = std::min(target + column, lineEnd(target));
        break;
    }
    default:
        break;
    }
    // Without Shift the selection collapses; with Shift it extends.
    if (!shift_) anchor = caret;
}

void FakeEditor::replaceSelection(const std::string& typed) {
    const auto [from, to] = std::minmax(anchor, caret);
    const std::size_t kept = text.size() - (to - from);
    // For example, limit 10 with 8 characters and 2 selected leaves kept 6 and room 4, so typing
    // is cut to 4 characters.
    const std::size_t room = kept < textLimit ? textLimit - kept : 0;
    const std::string with = typed.substr(0, room);
    if (with.empty() && from == to) return; // nothing fits: no edit to undo
    remember(from, with.size(), text.substr(from, to - from));
    text.replace(from, to - from, with);
    caret = anchor = from + with.size();
}

void FakeEditor::backspace() {
    if (anchor != caret) {
        replaceSelection("");
        return;
    }
    if (caret == 0) return;
    // A CRLF before the caret is deleted as one step.
    const std::size_t from = stepLeft(caret);
    remember(from, 0, text.substr(from, caret - from));
    text.erase(from, caret - from);
    caret = anchor = from;
}

std::size_t FakeEditor::lineStart(std::size_t at) const {
    // If `at` lies between \r and \n, the break found ends past `at`, so the search restarts
    // before it. In "ab\r\ncd", at 3 gives 0.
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

// Only the last edit is kept; each new edit replaces the previous undo.
void FakeEditor::remember(std::size_t at, std::size_t inserted, std::string removed) {
    undo_ = {at, inserted, std::move(removed)};
    canUndo_ = true;
}

} // namespace snapkin::fake
