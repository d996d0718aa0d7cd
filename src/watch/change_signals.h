#pragma once
// Turns the system's change signals into the kinds of change the main tick asks about.
#include <cstdint>

#include "platform/desktop_changes.h"
#include "platform/window_events.h"

namespace snapkin {

// The window events a listener hooks, range by range. Another kind of change adds its events
// here and its case to kindsOfWindowEvent.
inline constexpr window_event::Range kHookedWindowEvents[] = {
    {window_event::Foreground, window_event::Foreground},
    {window_event::MinimizeStart, window_event::MinimizeEnd},
    {window_event::Create, window_event::Reorder},
    {window_event::NameChange, window_event::NameChange},
    {window_event::ValueChange, window_event::ParentChange},
};

// The kinds of change one window event may bring: `object` as the event gives it, `topLevel`
// whether its window is a top-level one.
DesktopChangeSet kindsOfWindowEvent(std::uint32_t event, std::int32_t object, bool topLevel);

// The changes signalled since the last take. A kind counts as signalled only once the system
// has shown that it sends its signals: the clipboard once a listener is in; the foreground
// window once both a foreground and a name-change event came (systems without window events,
// or with only some, never send them); top-level windows once a top-level window's creation
// came. Until then the kind is in every take, so the tick asks as it would without signals.
class ChangeSignals {
public:
    void windowEvent(std::uint32_t event, std::int32_t object, bool topLevel);
    void clipboardListening() { signalled_.add(DesktopChange::Clipboard); }
    void clipboardUpdated() { pending_.add(DesktopChange::Clipboard); }

    DesktopChangeSet take();
    DesktopChangeSet signalled() const { return signalled_; }

private:
    DesktopChangeSet pending_;
    DesktopChangeSet signalled_;
    bool sawForeground_ = false;
    bool sawNameChange_ = false;
};

} // namespace snapkin
