#include "win32/win32_editor_selection.h"

#include <windows.h>

#include <string>

#include "win32/foreground_focus.h"

namespace snapkin::win32 {

namespace {

// A Scintilla control's SCI_GETCURRENTPOS: where its caret stands, in its own positions.
constexpr UINT kScintillaCurrentPos = 2008;

std::string className(HWND control) {
    char name[64] = {};
    const int n = GetClassNameA(control, name, sizeof name);
    return n > 0 ? std::string(name, static_cast<std::size_t>(n)) : std::string();
}

// SendMessageTimeout, so that an editor that hangs does not hang the snapshot.
bool ask(HWND control, UINT message, WPARAM wp, LPARAM lp, DWORD_PTR& result) {
    return SendMessageTimeoutA(control, message, wp, lp, SMTO_ABORTIFHUNG | SMTO_NORMAL,
                               Win32EditorSelection::kAnswerBoundMs, &result) != 0;
}

} // namespace

std::optional<TextSelection> Win32EditorSelection::readFocusedSelection() {
    HWND control = foregroundFocus();
    const std::string name = control ? className(control) : std::string();
    if (!answersSelectionMessages(name)) return std::nullopt;
    // EM_GETSEL lies below WM_USER, so the system copies the two DWORDs across processes (the
    // rich edit box's EM_EXGETSEL would not be). The result carries both again in 16 bits
    // each (or -1 past 65535): the two must agree, or the answer is not trusted.
    constexpr DWORD kUnset = 0xFFFFFFFF;
    DWORD start = kUnset, end = kUnset;
    DWORD_PTR result = 0;
    if (!ask(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end),
             result))
        return std::nullopt;
    if (start == kUnset || end == kUnset || start > end) return std::nullopt;
    const DWORD packed = static_cast<DWORD>(result);
    const bool agree = packed == kUnset
                           ? start > 0xFFFF || end > 0xFFFF
                           : LOWORD(packed) == (start & 0xFFFF) && HIWORD(packed) == (end & 0xFFFF);
    if (!agree) return std::nullopt;
    TextSelection selection{reinterpret_cast<std::uintptr_t>(control), start, end};
    // EM_SETSEL puts the caret at its second position, so a selection made backwards can be
    // put back as it was where the control tells where its caret is.
    if (isScintillaClass(name) && start != end && ask(control, kScintillaCurrentPos, 0, 0, result))
        selection.caretAtStart = static_cast<DWORD>(result) == start;
    return selection;
}

bool Win32EditorSelection::putFocusedSelection(const TextSelection& selection) {
    HWND control = reinterpret_cast<HWND>(selection.control);
    if (!control || foregroundFocus() != control || !IsWindow(control)) return false;
    DWORD_PTR result = 0;
    const DWORD anchor = selection.caretAtStart ? selection.end : selection.start;
    if (!ask(control, EM_SETSEL, anchor, static_cast<LPARAM>(selection.caret()), result))
        return false;
    // The undo may have scrolled elsewhere: bring the caret into view as the user left it.
    ask(control, EM_SCROLLCARET, 0, 0, result);
    return true;
}

std::optional<CaretSpot> Win32EditorSelection::foregroundCaretSpot() {
    const std::optional<GUITHREADINFO> info = foregroundThreadInfo();
    if (!info || !info->hwndCaret) return std::nullopt;
    return CaretSpot{reinterpret_cast<std::uintptr_t>(info->hwndCaret),
                     static_cast<std::int32_t>(info->rcCaret.left),
                     static_cast<std::int32_t>(info->rcCaret.top)};
}

} // namespace snapkin::win32
