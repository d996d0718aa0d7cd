#include "win32/win32_editor_selection.h"

#include <windows.h>

#include <string>

#include "win32/edit_messages.h"
#include "win32/foreground_focus.h"

namespace snapkin::win32 {

namespace {

// A Scintilla control's SCI_GETCURRENTPOS: where its caret stands, in its own positions.
constexpr UINT kScintillaCurrentPos = 2008;

bool ask(HWND control, UINT message, WPARAM wp, LPARAM lp, DWORD_PTR& result) {
    return askBounded(control, message, wp, lp, result, Win32EditorSelection::kAnswerBoundMs);
}

} // namespace

std::optional<TextSelection> Win32EditorSelection::readFocusedSelection() {
    HWND control = foregroundFocus();
    const std::string name = control ? className(control) : std::string();
    if (!answersSelectionMessages(name)) return std::nullopt;
    const std::optional<EditSelection> read = askEditSelection(control, kAnswerBoundMs);
    if (!read) return std::nullopt;
    const DWORD start = read->start, end = read->end;
    DWORD_PTR result = 0;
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

bool Win32EditorSelection::postSelection(const TextSelection& selection) {
    HWND control = reinterpret_cast<HWND>(selection.control);
    if (!control || !IsWindow(control)) return false;
    // Posted, not sent: a sent message that outlives its bound may be dropped, a posted one
    // waits in the queue, where it comes before input.
    const DWORD anchor = selection.caretAtStart ? selection.end : selection.start;
    return PostMessageW(control, EM_SETSEL, anchor, static_cast<LPARAM>(selection.caret())) != 0;
}

std::optional<CaretSpot> Win32EditorSelection::foregroundCaretSpot() {
    const std::optional<GUITHREADINFO> info = foregroundThreadInfo();
    if (!info || !info->hwndCaret) return std::nullopt;
    return CaretSpot{reinterpret_cast<std::uintptr_t>(info->hwndCaret),
                     static_cast<std::int32_t>(info->rcCaret.left),
                     static_cast<std::int32_t>(info->rcCaret.top)};
}

bool Win32EditorSelection::focusedIsEditBox() {
    HWND control = foregroundFocus();
    return control && isEditClass(className(control));
}

bool Win32EditorSelection::focusedCanBeWatched() {
    HWND control = foregroundFocus();
    return control && answersSelectionMessages(className(control)) && !focusedIsPassword();
}

bool Win32EditorSelection::focusedIsPassword() {
    HWND control = foregroundFocus();
    if (!control) return false;
    const std::string name = className(control);
    return (isEditClass(name) || isRichEditClass(name)) &&
           (GetWindowLongPtrW(control, GWL_STYLE) & ES_PASSWORD) != 0;
}

std::optional<std::u16string> Win32EditorSelection::readFocusedText() {
    HWND control = foregroundFocus();
    if (!control || !answersSelectionMessages(className(control)) || focusedIsPassword())
        return std::nullopt;
    return readControlText(control, kAnswerBoundMs, kTextBoundMs, kTextLimit);
}

} // namespace snapkin::win32
