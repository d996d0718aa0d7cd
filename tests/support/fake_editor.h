#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/key_sender.h"

namespace snapkin::fake {

// A minimal but real text editor that receives the key events reaching the application: a
// text buffer (lines end with "\r\n") with caret and selection, arrows, Home, End, Backspace,
// Enter, typed letters, digits and spaces, Ctrl+V, Ctrl+A, Ctrl+C, Ctrl+Z (one level, a second
// Ctrl+Z redoes, as in a Windows edit box) and an Alt+E menu whose A selects all.
class FakeEditor {
public:
    void setText(std::string newText, std::size_t newCaret);
    void key(const KeyEvent& event);
    std::string selection() const;

    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0; // the selection runs between anchor and caret
    // Until the fake clipboard takes its place: what Ctrl+V pastes and Ctrl+C copies.
    std::string clipboard;
    // Switches for editors that ignore a command.
    bool pasteWorks = true;
    bool selectAllWorks = true;
    bool copyWorks = true;
    bool menuOpen = false; // after Alt+E, until the next key

private:
    void command(std::uint32_t keyCode);
    void move(std::uint32_t keyCode);
    void replaceSelection(const std::string& with);
    void backspace();
    std::size_t lineStart(std::size_t at) const;
    std::size_t lineEnd(std::size_t at) const;
    std::size_t stepLeft(std::size_t at) const;
    std::size_t stepRight(std::size_t at) const;
    void remember();

    bool shift_ = false, ctrl_ = false, alt_ = false;
    std::string undoText_;
    std::size_t undoCaret_ = 0;
    bool canUndo_ = false;
};

} // namespace snapkin::fake
