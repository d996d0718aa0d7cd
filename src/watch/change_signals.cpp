#include "watch/change_signals.h"

namespace snapkin {

DesktopChangeSet kindsOfWindowEvent(std::uint32_t event, std::int32_t object, bool topLevel) {
    using namespace window_event;
    constexpr auto foreground = DesktopChangeSet::of(DesktopChange::ForegroundWindow);
    constexpr auto topLevels = DesktopChangeSet::of(DesktopChange::TopLevelWindows);
    switch (event) {
    case Foreground:
    case MinimizeStart:
    case MinimizeEnd:
        return foreground;
    case ValueChange:
        // An edit box reports its text, which is its caption, for its client area.
        return object == ObjectWindow || object == ObjectClient ? foreground : DesktopChangeSet();
    default:
        break;
    }
    // The rest matter for windows only, not for carets, cursors or menus.
    if (object != ObjectWindow) return {};
    switch (event) {
    case Create:
        return topLevel ? topLevels : foreground;
    case Show:
        return topLevel ? topLevels : DesktopChangeSet();
    case NameChange:
        return topLevel ? foreground | topLevels : foreground;
    case Destroy:
    case Reorder:
        // A child that comes, goes or moves may change the first child of the first child.
        return topLevel ? DesktopChangeSet() : foreground;
    case ParentChange:
        return foreground;
    default:
        return {};
    }
}

void ChangeSignals::windowEvent(std::uint32_t event, std::int32_t object, bool topLevel) {
    pending_ |= kindsOfWindowEvent(event, object, topLevel);
    if (event == window_event::Foreground) sawForeground_ = true;
    if (event == window_event::NameChange && object == window_event::ObjectWindow)
        sawNameChange_ = true;
    if (sawForeground_ && sawNameChange_) signalled_.add(DesktopChange::ForegroundWindow);
    if (event == window_event::Create && object == window_event::ObjectWindow && topLevel)
        signalled_.add(DesktopChange::TopLevelWindows);
}

DesktopChangeSet ChangeSignals::take() {
    const DesktopChangeSet changes = pending_ | DesktopChangeSet::all().without(signalled_);
    pending_ = {};
    return changes;
}

} // namespace snapkin
