// The main window's quick-help pane and the names its controls go by there.
#include <string>

#include "win32/box_window.h"
#include "win32/main_window.h"

namespace snapkin::win32 {

namespace {

// Maps a control id to the name the help pane knows it by. Ids outside every known range give an
// empty string, and nameChild leaves those windows unnamed. For example, id 1402 gives
// "Mainmenu(2)", and id 1003 gives "ClipFrame(3)" when kRowCount exceeds 3.
std::string describe(int id) {
    if (id >= kRowIdFirst && id < kRowIdFirst + kRowCount)
        return "ClipFrame(" + std::to_string(id - kRowIdFirst) + ")";
    // The range is inclusive at both ends, so only the four ids 1400 to 1403 are named.
    if (id >= kMainmenuIdFirst && id <= kMainmenuIdFirst + 3)
        return "Mainmenu(" + std::to_string(id - kMainmenuIdFirst) + ")";
    switch (id) {
    case kCopyButtonId:
        return "CopyButton";
    case kHelpTitleId:
        return "HelpLabel(0)";
    case kHelpBodyId:
        return "HelpLabel(1)";
    case kLabel1Id:
        return "Label1";
    case kPicture1Id:
        return "Picture1";
    case kDisableBtnId:
        return "DisableBtn";
    case kHoldfocusId:
        return "Holdfocus";
    default:
        return {};
    }
}

// Carries the notifier into the enumeration callback and brings back the two help labels, found by
// their ids.
struct Naming {
    MouseEnterNotifier& notifier;
    HWND title = nullptr;
    HWND body = nullptr;
};

// EnumChildWindows calls this for descendants at every depth, so controls inside boxes are named
// too; returning TRUE keeps the enumeration going.
BOOL CALLBACK nameChild(HWND child, LPARAM lp) {
    auto* naming = reinterpret_cast<Naming*>(lp);
    const int id = GetDlgCtrlID(child);
    const std::string name = describe(id);
    if (!name.empty()) naming->notifier.name(child, name);
    if (id == kHelpTitleId) naming->title = child;
    if (id == kHelpBodyId) naming->body = child;
    return TRUE;
}

} // namespace

// Needs the controls to exist already: only windows created by now are enumerated, and
// rowWindows_[0] must be set for its parent box to be named.
void Win32MainWindow::nameControlsForHelp() {
    mouser_.attach(hwnd_);
    Naming naming{mouser_};
    EnumChildWindows(hwnd_, nameChild, reinterpret_cast<LPARAM>(&naming));
    helpTitle_ = naming.title;
    helpBody_ = naming.body;
    // The two boxes carry no id: they are known by what they hold.
    mouser_.name(GetParent(rowWindows_[0]), "ClipboardFrame");
    // With no help title found, the help box stays unnamed.
    if (helpTitle_) mouser_.name(GetParent(helpTitle_), "HelpFrame");
}

void Win32MainWindow::setHelp(const std::string& title, const std::string& body) {
    setUnicodeText(helpTitle_, title);
    setUnicodeText(helpBody_, body);
}

} // namespace snapkin::win32
