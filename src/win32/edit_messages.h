#pragma once
// The edit box's messages as another program sends them: bounded, so that an editor that hangs
// does not hang the program.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

namespace snapkin::win32 {

// The window's class name; empty when it cannot be read.
std::string className(HWND control);

// SendMessageTimeout with a bound, for messages that carry no text; false when the control did
// not answer within it.
bool askBounded(HWND control, UINT message, WPARAM wp, LPARAM lp, DWORD_PTR& result, UINT boundMs);

struct EditSelection {
    DWORD start = 0;
    DWORD end = 0;
};

// EM_GETSEL, in the control's own positions; nothing when it did not answer in time or its
// answer does not hold together.
std::optional<EditSelection> askEditSelection(HWND control, UINT boundMs);

// The control's whole text, in one WM_GETTEXT as Unicode; nothing when an answer did not come
// in time, the text is longer than `limit` code units or may have been cut.
std::optional<std::u16string> readControlText(HWND control, UINT answerBoundMs, UINT textBoundMs,
                                              std::size_t limit);

} // namespace snapkin::win32
