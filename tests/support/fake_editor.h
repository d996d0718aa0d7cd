#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fake_clipboard.h"
#include "platform/key_sender.h"

namespace snapkin::fake {

// A minimal but real text editor that receives the key events reaching the application: a
// text buffer (lines end with "\r\n") with caret and selection, arrows, Home, End, Backspace,
// Enter, typed letters, digits and spaces, Ctrl+V, Ctrl+A, Ctrl+C, Ctrl+Z and an Alt+E menu
// whose A selects all. Undo works like a Windows edit box: one level; it puts back what the
// last edit replaced, selected with the caret at its end, and a second Ctrl+Z redoes.
class FakeEditor {
public:
    void setText(std::string newText, std::size_t newCaret);
    void key(const KeyEvent& event);
    std::string selection() const;

    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0; // the selection runs between anchor and caret
    // What Ctrl+V pastes and Ctrl+C copies, unless the editor uses the system clipboard.
    std::string clipboard;
    // When set, Ctrl+V pastes its plain text and Ctrl+C replaces its contents with the
    // selection as plain text followed by `copyExtras`; both do nothing while the clipboard
    // is open, by the program or another, as the system then refuses the editor its open.
    FakeClipboard* systemClipboard = nullptr;
    std::vector<FakeClipboard::Entry> copyExtras;
    // Like Wine's edit box: a copy while another program holds the clipboard open sets its
    // Unicode text all the same, without emptying the clipboard (the plain text stays).
    bool copiesHalfWhileHeld = false;
    // Switches for editors that ignore a command.
    bool pasteWorks = true;
    bool selectAllWorks = true;
    bool copyWorks = true;
    // Like Wine's wordpad: an undo leaves the whole text selected.
    bool undoSelectsAll = false;
    // Like a rich edit box or Scintilla: Left and Right with text selected only collapse the
    // selection, to its start or its end.
    bool arrowsCollapseSelection = false;
    // Like an edit box's text limit: typing and pasting stop at this many characters (a paste
    // is cut to fit); text set directly is not limited.
    std::size_t textLimit = static_cast<std::size_t>(-1);
    bool menuOpen = false; // after Alt+E, until the next key
    // When set, the menu's select-all waits until runMenuCommand() is called, as an editor
    // carries out a menu command after the keys that chose it count as processed.
    bool menuCommandLate = false;
    bool menuCommandPending = false;
    void runMenuCommand();

private:
    void command(std::uint32_t keyCode);
    void move(std::uint32_t keyCode);
    void replaceSelection(const std::string& with);
    void backspace();
    std::size_t lineStart(std::size_t at) const;
    std::size_t lineEnd(std::size_t at) const;
    std::size_t stepLeft(std::size_t at) const;
    std::size_t stepRight(std::size_t at) const;
    void remember(std::size_t at, std::size_t inserted, std::string removed);
    void paste();
    void copy();
    void undo();

    bool shift_ = false, ctrl_ = false, alt_ = false;
    // The last edit: `inserted` characters at `at` replaced `removed`.
    struct Edit {
        std::size_t at = 0;
        std::size_t inserted = 0;
        std::string removed;
    };
    Edit undo_;
    bool canUndo_ = false;
};

} // namespace snapkin::fake
