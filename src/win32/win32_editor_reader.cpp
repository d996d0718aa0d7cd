#include "win32/win32_editor_reader.h"

#include <windows.h>

#include <string>

#include "win32/edit_messages.h"

namespace snapkin::win32 {

namespace {

constexpr UINT kRichEditGetTextMode = WM_USER + 90; // EM_GETTEXTMODE
constexpr DWORD_PTR kRichEditPlainText = 1;         // TM_PLAINTEXT
constexpr UINT kScintillaGetCodePage = 2137;        // SCI_GETCODEPAGE
constexpr UINT kUtf8CodePage = 65001;

// What a control is, and how it counts positions when the core may read it.
struct Control {
    HWND handle = nullptr;
    PositionCount count = PositionCount::Utf16;
};

std::optional<Control> readableControl(HWND control) {
    if (!control || !IsWindow(control)) return std::nullopt;
    const std::string name = className(control);
    ControlFacts facts{name};
    Control found{control, PositionCount::Utf16};
    const bool rich = isRichEditClass(name);
    if (isScintillaClass(name)) {
        DWORD_PTR page = 0;
        if (!askBounded(control, kScintillaGetCodePage, 0, 0, page,
                        Win32EditorReader::kAnswerBoundMs))
            return std::nullopt;
        UINT codePage = static_cast<UINT>(page);
        if (codePage == 0) codePage = GetACP();
        CPINFO info = {};
        if (codePage == kUtf8CodePage) {
            found.count = PositionCount::Utf8Bytes;
        } else if (GetCPInfo(codePage, &info) && info.MaxCharSize == 1) {
            found.count = PositionCount::SingleBytes;
        } else {
            facts.dbcsCodePage = true;
        }
    } else {
        facts.password = (GetWindowLongPtrW(control, GWL_STYLE) & ES_PASSWORD) != 0;
        if (rich) {
            DWORD_PTR mode = 0;
            facts.richTextMode = !askBounded(control, kRichEditGetTextMode, 0, 0, mode,
                                             Win32EditorReader::kAnswerBoundMs) ||
                                 (mode & kRichEditPlainText) == 0;
            found.count = PositionCount::LineBreakOnce;
        }
    }
    if (!readableEditor(facts)) return std::nullopt;
    return found;
}

// The focused control of the window's thread, when it lies inside the window.
HWND focusedInside(HWND topLevel) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(topLevel, nullptr), &info)) return nullptr;
    HWND focus = info.hwndFocus;
    return focus && (focus == topLevel || IsChild(topLevel, focus)) ? focus : nullptr;
}

BOOL CALLBACK firstReadable(HWND child, LPARAM found) {
    std::optional<Control>& result = *reinterpret_cast<std::optional<Control>*>(found);
    result = readableControl(child);
    return result ? FALSE : TRUE;
}

std::optional<Control> findEditor(HWND topLevel, EditorSearch search) {
    if (std::optional<Control> focused = readableControl(focusedInside(topLevel))) return focused;
    if (search == EditorSearch::FocusedOnly) return std::nullopt;
    std::optional<Control> child;
    EnumChildWindows(topLevel, firstReadable, reinterpret_cast<LPARAM>(&child));
    return child;
}

} // namespace

std::optional<EditorContents> Win32EditorReader::readEditor(std::uintptr_t topLevel,
                                                            EditorSearch search) {
    HWND top = topLevel ? reinterpret_cast<HWND>(topLevel) : GetForegroundWindow();
    if (!top || !IsWindow(top)) return std::nullopt;
    const std::optional<Control> control = findEditor(top, search);
    if (!control) return std::nullopt;
    std::optional<std::u16string> text =
        readControlText(control->handle, kAnswerBoundMs, kTextBoundMs, kTextLimit);
    if (!text) return std::nullopt;
    const std::optional<EditSelection> selection =
        askEditSelection(control->handle, kAnswerBoundMs);
    if (!selection) return std::nullopt;
    return EditorContents{std::move(*text), selection->start, control->count};
}

} // namespace snapkin::win32
