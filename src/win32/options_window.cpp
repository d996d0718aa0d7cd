/*
 * Builds the options dialog as a popup window. Its controls are laid out from twips rectangles and
 * converted to pixels for this screen. Clicks, focus changes, key releases and pointer entries go
 * to dialog_. The option buttons are push-like radio buttons that never check themselves, so their
 * check state and tab stops change only through selectOption and setCheck. keyDown, fed by the
 * modal loop, moves among a row's options with the arrow keys. preview notes whether the keyboard
 * or the mouse was used last, and focusHoldfocus reads that. The close box, Close, Enter and
 * Escape each lead to dialog_.closeButtonMouseUp or to close().
 */
#include "win32/options_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "program.h"
#include "shell/options_layout.h"
#include "win32/box_window.h"
#include "win32/form_controls.h"
#include "win32/handles.h"
#include "win32/picture_resources.h"
#include "win32/timing_probe.h"
#include "win32/window_class.h"

namespace snapkin::win32 {

namespace {

constexpr const char* kOptionsClass = "SnapkinOptions";
// WS_CLIPCHILDREN keeps the window's own painting out of the areas its controls cover.
constexpr DWORD kOptionsStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// Control ids: a group's option i is its base + i, a row's box or picture its base + row.
constexpr int kFunctionOptionId = 100;
constexpr int kIntervalOptionId = 200;
constexpr int kPlusMinusOptionId = 300;
constexpr int kSoundOptionId = 400;
constexpr int kNamesId = 500;
constexpr int kTypePictureId = 600;
constexpr int kCloseBtnId = 700;
constexpr int kOptionsHoldfocusId = 800;
constexpr int kOptionsHelpTitleId = 900; // HelpLabel(0)
constexpr int kOptionsHelpBodyId = 901;  // HelpLabel(1)
// For example, a check whose OptionCheck value is 2 gets id 1002.
constexpr int kCheckId = 1000;           // a check box's id is this plus its OptionCheck value

// The first three rows of optionRows(), in that order, each paired with its id base.
// createControls and standingOrder both index the two lists by the same position r, so they must
// stay in step. The Sound row is laid out separately.
constexpr std::array<std::pair<OptionGroup, int>, 3> kRowGroups{{
    {OptionGroup::FunctionKey, kFunctionOptionId},
    {OptionGroup::Interval, kIntervalOptionId},
    {OptionGroup::PlusMinus, kPlusMinusOptionId},
}};

// For example, indexed("Names", 2) gives "Names(2)".
std::string indexed(std::string_view name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

// Half-open range: inRange(id, 200, 5) holds for ids 200 to 204.
bool inRange(int id, int base, int count) {
    return id >= base && id < base + count;
}

// Tab and the arrows go into a frame's controls as into the dialog's own.
void holdsControls(HWND frame) {
    SetWindowLongPtrA(frame, GWL_EXSTYLE,
                      GetWindowLongPtrA(frame, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
}

void setTabStop(HWND control, bool on) {
    const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
    // Only the WS_TABSTOP bit changes; all other style bits are kept.
    SetWindowLongPtrA(control, GWL_STYLE, on ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
}

// The options of a row in the order they stand; the sound's "Yes" stands before its "No".
std::vector<int> standingOrder(OptionGroup group) {
    // Sound has no entry in kRowGroups, so its order is written out here. Other rows give their
    // option values in layout order, and an unknown group gives an empty list.
    if (group == OptionGroup::Sound) return {1, 0};
    for (std::size_t r = 0; r < kRowGroups.size(); ++r) {
        if (kRowGroups[r].first != group) continue;
        const OptionRow& row = optionRows()[r];
        std::vector<int> order;
        for (int position = 0; position < row.count; ++position)
            order.push_back(row.options[static_cast<std::size_t>(position)].first);
        return order;
    }
    return {};
}

} // namespace

// hwnd_ is set from WM_NCCREATE during CreateWindowExA, so setIcon, mouser_.attach and
// createControls, which all use it, must come after the call. The notifier passes each entry on to
// dialog_.mouseEnter.
Win32OptionsWindow::Win32OptionsWindow(Program& program, HINSTANCE instance,
                                       Win32Pictures& pictures, HWND owner)
    : program_(program), instance_(instance), pictures_(pictures),
      screen_(program.platform.desktop->screen()),
      mouser_([this](const std::string& description) { dialog_.mouseEnter(description); }) {
    registerObjectClass<Win32OptionsWindow>(instance_, kOptionsClass, buttonFaceBackground());
    RECT outer = {0, 0, twipsToPixels(kOptionsWidthTwips, screen_.twipsPerPixelX),
                  twipsToPixels(kOptionsHeightTwips, screen_.twipsPerPixelY)};
    // Enlarges the rectangle so that the client area, not the outer frame, gets the layout's size.
    AdjustWindowRectEx(&outer, kOptionsStyle, FALSE, 0);
    const std::string caption(kOptionsCaption);
    if (!CreateWindowExA(0, kOptionsClass, caption.c_str(), kOptionsStyle, 0, 0,
                         outer.right - outer.left, outer.bottom - outer.top, owner, nullptr,
                         instance_, this))
        noteWin32Failure("CreateWindowExA");
    setIcon(pictures_.iconHandle(PictureId::ProgramIcon));
    mouser_.attach(hwnd_);
    createControls();
}

Win32OptionsWindow::~Win32OptionsWindow() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND Win32OptionsWindow::add(HWND parent, const char* windowClass, const std::string& text,
                             DWORD style, const TwipsRect& place, int id, HFONT font,
                             const std::string& name) {
    // Every control is created visible; a named control is also registered with the notifier so
    // that hovering it is reported.
    HWND control = createControl(parent, windowClass, text.c_str(), WS_VISIBLE | style,
                                 toPixels(place, screen_), id, font);
    if (!name.empty()) mouser_.name(control, name);
    return control;
}

void Win32OptionsWindow::createControls() {
    HFONT font = gdi_.font(fontPixelHeight(80, screen_), false);
    HFONT bold = gdi_.font(fontPixelHeight(80, screen_), true);
    // A plain BS_RADIOBUTTON does not check itself when clicked, so the check shown is only what
    // selectOption sets. BS_PUSHLIKE draws it as a button.
    constexpr DWORD kOption = BS_RADIOBUTTON | BS_PUSHLIKE;

    for (std::size_t r = 0; r < optionRows().size(); ++r) {
        const OptionRow& row = optionRows()[r];
        const auto [group, baseId] = kRowGroups[r];
        HWND frame = createFrame(hwnd_, toPixels(row.frame, screen_),
                                 std::string(row.caption).c_str(), bold, 0);
        mouser_.name(frame, std::string(row.frameName));
        holdsControls(frame);
        for (int position = 0; position < row.count; ++position) {
            const auto [index, text] = row.options[static_cast<std::size_t>(position)];
            // options_ is keyed by option value, not position, and the id is base plus value; for
            // example, FunctionKey option 5 gets id 105. Only the first button in layout order
            // starts a group and has a tab stop.
            options_[group][index] = add(frame, "BUTTON", std::string(text),
                                         kOption | (position == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                         optionTwips(row, position), baseId + index, font,
                                         indexed(row.optionName, index));
        }
    }

    HWND namesFrame = createFrame(hwnd_, toPixels(kNamesFrame, screen_),
                                  std::string(kNamesFrameCaption).c_str(), bold, 0);
    mouser_.name(namesFrame, "NamesFrame");
    holdsControls(namesFrame);
    for (int row = 0; row < kPresetRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // Each name box starts its own group with a tab stop, so Tab stops at every row.
        names_[i] = add(namesFrame, "EDIT", "", WS_BORDER | ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP,
                        namesBoxTwips(row), kNamesId + row, font, indexed("Names", row));
        // Caps the typed text at kNameMaxChars characters, which the buffer size in nameText
        // relies on.
        SendMessageA(names_[i], EM_LIMITTEXT, kNameMaxChars, 0);
        pictureBoxes_[i] = createIconBox(namesFrame, toPixels(typePictureTwips(row), screen_),
                                         kTypePictureId + row);
        mouser_.name(pictureBoxes_[i], indexed("TypePicture", row));
    }

    HWND sound = createBox(hwnd_, toPixels(kSoundStrip, screen_), kButtonFace, WS_VISIBLE, 0);
    mouser_.name(sound, "SoundFrame");
    holdsControls(sound);
    add(sound, "STATIC", std::string(kSoundLabelText), SS_LEFTNOWORDWRAP | SS_NOPREFIX, kSoundLabel,
        0, bold, "SoundLabel");
    // Yes (1) is created before No (0), so it comes first in the tab order, matching {1, 0} in
    // standingOrder. Yes gets id 401 and No gets 400.
    for (int option : {1, 0})
        options_[OptionGroup::Sound][option] =
            add(sound, "BUTTON", option == 1 ? "Yes" : "No",
                kOption | (option == 1 ? WS_GROUP | WS_TABSTOP : 0), soundOptionTwips(option),
                kSoundOptionId + option, font, indexed("SoundOption", option));

    HWND help = createBox(hwnd_, toPixels(kOptionsHelpFrame, screen_), kHelpYellow, WS_VISIBLE, 0);
    mouser_.name(help, "HelpFrame");
    // The help pane shows text in any script.
    helpTitle_ = createUnicodeLabel(help, WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                    toPixels(kOptionsHelpTitle, screen_), kOptionsHelpTitleId,
                                    gdi_.unicodeFont(fontPixelHeight(78, screen_), true));
    mouser_.name(helpTitle_, "HelpLabel(0)");
    helpBody_ = createUnicodeLabel(help, WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                   toPixels(kOptionsHelpBody, screen_), kOptionsHelpBodyId,
                                   gdi_.unicodeFont(fontPixelHeight(80, screen_), false));
    mouser_.name(helpBody_, "HelpLabel(1)");
    // WM_CTLCOLORSTATIC looks these up, so both labels paint on the help box's yellow instead of
    // the button face.
    backgrounds_[helpTitle_] = backgrounds_[helpBody_] = kHelpYellow;

    // Clicking this button reports kCloseBtnId; Enter and Escape arrive as IDOK and IDCANCEL
    // instead.
    add(hwnd_, "BUTTON", std::string(kOptionsCloseText), BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP,
        kOptionsCloseButton, kCloseBtnId, font, "CloseBtn");
    // The core says what a box shows, so a click only reports (BS_CHECKBOX, not auto).
    for (const CheckRow& row : checkRows())
        checks_[row.check] =
            add(hwnd_, "BUTTON", std::string(row.caption), BS_CHECKBOX | WS_GROUP | WS_TABSTOP,
                checkBoxTwips(row.column, row.row), kCheckId + static_cast<int>(row.check), font,
                std::string(row.name));
    // Takes the focus after mouse use, so that no option shows a focus frame.
    holdfocus_ = createBox(hwnd_, toPixels(kOptionsHoldfocus, screen_), kButtonFace, WS_VISIBLE,
                           kOptionsHoldfocusId);
}

void Win32OptionsWindow::selectOption(OptionGroup group, std::optional<int> option) {
    // Every button in the group is set, so nullopt unchecks them all.
    for (const auto& [index, button] : options_[group])
        SendMessageA(button, BM_SETCHECK, option == index ? BST_CHECKED : BST_UNCHECKED, 0);
    // Tab comes into a row at its chosen option, or at its first when none is chosen.
    const std::vector<int> order = standingOrder(group);
    // An option value that is not a button of this group counts as no choice.
    const bool chosen = option && options_[group].count(*option);
    for (const auto& [index, button] : options_[group])
        setTabStop(button, chosen ? index == *option : !order.empty() && index == order.front());
}

// Finds the option button that has the focus and returns its group and value, so that keyDown
// knows which row the arrows act on.
std::optional<std::pair<OptionGroup, int>> Win32OptionsWindow::focusedOption() const {
    HWND focus = GetFocus();
    for (const auto& [group, buttons] : options_)
        for (const auto& [index, button] : buttons)
            if (button == focus) return std::pair{group, index};
    return std::nullopt;
}

void Win32OptionsWindow::optionChosen(OptionGroup group, int option) {
    switch (group) {
    case OptionGroup::FunctionKey:
        return dialog_.functionOptionMouseUp(option);
    case OptionGroup::Interval:
        return dialog_.intervalOptionMouseUp(option);
    case OptionGroup::PlusMinus:
        return dialog_.plusMinusOptionMouseUp(option);
    case OptionGroup::Sound:
        return dialog_.soundOptionMouseUp(option);
    }
}

bool Win32OptionsWindow::keyDown(WPARAM key) {
    // Any key press counts, including ones passed on, so focusHoldfocus then leaves the focus
    // where it is.
    keyboardLast_ = true;
    const int step = key == VK_RIGHT || key == VK_DOWN ? 1
                     : key == VK_LEFT || key == VK_UP  ? -1
                                                       : 0;
    const auto focused = focusedOption();
    if (step == 0 || !focused) return false;
    // The arrows choose the next option of the row, round from its end to its start.
    const std::vector<int> order = standingOrder(focused->first);
    const auto at = std::find(order.begin(), order.end(), focused->second);
    if (at == order.end()) return false;
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    // Adding count keeps the operand non-negative. In a five-option row, Left at position 0 gives
    // (0 - 1 + 5) % 5 = 4, the last option.
    const int next = order[static_cast<std::size_t>(((at - order.begin()) + step + count) % count)];
    // The button does not check itself: focus moves, the choice is reported as a click would be,
    // and the check comes only from selectOption.
    SetFocus(options_[focused->first][next]);
    optionChosen(focused->first, next);
    return true;
}

void Win32OptionsWindow::setCheck(OptionCheck check, bool checked) {
    // A check with no box is ignored.
    if (auto it = checks_.find(check); it != checks_.end())
        SendMessageA(it->second, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32OptionsWindow::setNameText(int row, const std::string& text) {
    // Rows out of range are ignored; for them, nameText returns an empty string.
    if (row < 0 || row >= kPresetRows) return;
    SetWindowTextA(names_[static_cast<std::size_t>(row)], text.c_str());
}

std::string Win32OptionsWindow::nameText(int row) {
    if (row < 0 || row >= kPresetRows) return {};
    // kNameMaxChars + 2 leaves room beyond the EM_LIMITTEXT cap for the terminator. GetWindowTextA
    // returns 0 for empty text or on failure, which gives an empty string.
    char buf[kNameMaxChars + 2];
    const int n = GetWindowTextA(names_[static_cast<std::size_t>(row)], buf, sizeof buf);
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void Win32OptionsWindow::setTypePicture(int row, std::optional<PictureId> picture) {
    if (row < 0 || row >= kPresetRows) return;
    // nullopt clears the box's icon.
    setIconBoxIcon(pictureBoxes_[static_cast<std::size_t>(row)],
                   picture ? pictures_.icon(*picture) : nullptr);
}

void Win32OptionsWindow::setIcon(std::uint32_t iconHandle) {
    // The same icon is used for both the big and the small size.
    const auto icon = reinterpret_cast<LPARAM>(handleFromNumber<HICON>(iconHandle));
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, icon);
    SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, icon);
}

void Win32OptionsWindow::centreOnScreen() {
    RECT r;
    GetWindowRect(hwnd_, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Centres on the full screen size read at construction, not on the work area. For example, a
    // 400-pixel-wide window on a 1024-pixel screen goes to x 312.
    SetWindowPos(hwnd_, nullptr, (screen_.widthPixels - width) / 2,
                 (screen_.heightPixels - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32OptionsWindow::focusHoldfocus() {
    // The invisible box hides the focus frame after a click; a keyboard user keeps the focus.
    if (!keyboardLast_) SetFocus(holdfocus_);
}

void Win32OptionsWindow::close() {
    // unloaded_ makes dialog_.unload run only once, whether close is reached from the close box or
    // from the core; IsWindow skips the destroy for a window that is already gone.
    if (!unloaded_) {
        unloaded_ = true;
        dialog_.unload();
    }
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void Win32OptionsWindow::setHelp(const std::string& title, const std::string& body) {
    setUnicodeText(helpTitle_, title);
    setUnicodeText(helpBody_, body);
}

// Receives every message of the thread, not only this dialog's, so each test below first checks
// that the target is the dialog or one of its controls. Of a key press and a mouse button press in
// the dialog, whichever came last sets keyboardLast_. Only WM_KEYUP, not WM_SYSKEYUP, reaches
// dialog_.keyUp.
void Win32OptionsWindow::preview(const MSG& msg) {
    if (!hwnd_ || !IsWindow(hwnd_)) return;
    mouser_.preview(msg);
    const bool inDialog = msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd);
    if (inDialog && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN))
        keyboardLast_ = true;
    if (inDialog && (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                     msg.message == WM_MBUTTONDOWN))
        keyboardLast_ = false;
    if (msg.message == WM_KEYUP && inDialog) dialog_.keyUp(static_cast<int>(msg.wParam));
}

LRESULT Win32OptionsWindow::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCCREATE:
        // Stored here so that hwnd_ is already set when CreateWindowExA returns; it is cleared on
        // the last message so that later calls see no window.
        hwnd_ = hwnd;
        break;
    case WM_NCDESTROY:
        hwnd_ = nullptr;
        break;
    case WM_COMMAND:
        onCommand(LOWORD(wp), HIWORD(wp));
        return 0;
    // Static controls get button-face text colour on their background from backgrounds_ (button
    // face if none is recorded), and the matching brush comes from gdi_.
    case WM_CTLCOLORSTATIC: {
        auto it = backgrounds_.find(reinterpret_cast<HWND>(lp));
        const COLORREF back = colourRef(it != backgrounds_.end() ? it->second : kButtonFace);
        HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, back);
        return reinterpret_cast<LRESULT>(gdi_.brush(back));
    }
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(gdi_.brush(colourRef(kButtonFace)));
    case WM_CLOSE: // the close box unloads the dialog as "Close" does
        close();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void Win32OptionsWindow::onCommand(int id, int code) {
    // Name boxes report only focus in and out; their text is read through nameText.
    if (inRange(id, kNamesId, kPresetRows)) {
        if (code == EN_SETFOCUS) dialog_.namesGotFocus(id - kNamesId);
        if (code == EN_KILLFOCUS) dialog_.namesLostFocus(id - kNamesId);
        return;
    }
    if (inRange(id, kTypePictureId, kPresetRows)) {
        if (code == STN_CLICKED) dialog_.typePictureMouseUp(id - kTypePictureId);
        return;
    }
    // Buttons' other notifications are ignored.
    if (code != BN_CLICKED) return;
    // Enter and Escape, as the dialog's keys send them, close it as "Close" does.
    if (id == IDOK || id == IDCANCEL) return dialog_.closeButtonMouseUp();
    // Function options are ids 101 to 112, so a value of 0 is never reported from here; for
    // example, id 107 reports option 7.
    if (inRange(id, kFunctionOptionId + 1, 12))
        dialog_.functionOptionMouseUp(id - kFunctionOptionId);
    // Interval, plus-minus and sound options use ids 200 to 204, 300 to 302 and 400 to 401.
    if (inRange(id, kIntervalOptionId, 5)) dialog_.intervalOptionMouseUp(id - kIntervalOptionId);
    if (inRange(id, kPlusMinusOptionId, 3)) dialog_.plusMinusOptionMouseUp(id - kPlusMinusOptionId);
    if (inRange(id, kSoundOptionId, 2)) dialog_.soundOptionMouseUp(id - kSoundOptionId);
    if (id == kCloseBtnId) dialog_.closeButtonMouseUp();
    // Check ids start at 1000, clear of the option ranges above.
    for (const CheckRow& row : checkRows())
        if (id == kCheckId + static_cast<int>(row.check)) dialog_.checkMouseUp(row.check);
}

} // namespace snapkin::win32
