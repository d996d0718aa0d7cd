/*
 * Tests how window events map to the kinds of desktop change they may bring, and ChangeSignals'
 * rule that a kind is reported by every take until the system has shown that it signals that kind.
 * The first test walks a table of event, object and top-level flag; the second checks that each
 * hooked range holds at least one event that matters; the third traces one ChangeSignals through
 * the stages of proof.
 */
#include <gtest/gtest.h>

#include "watch/change_signals.h"

namespace snapkin {
namespace {

using namespace window_event;
constexpr auto kNone = DesktopChangeSet();
constexpr auto kClipboard = DesktopChangeSet::of(DesktopChange::Clipboard);
constexpr auto kForeground = DesktopChangeSet::of(DesktopChange::ForegroundWindow);
constexpr auto kTopLevel = DesktopChangeSet::of(DesktopChange::TopLevelWindows);
constexpr std::int32_t kCursor = -9; // the pointer's own object
constexpr std::int32_t kCaret = -8;

TEST(ChangeSignals, EachWindowEventAsksAgainWhatItMayHaveChanged) {
    const struct {
        const char* what;
        std::uint32_t event;
        std::int32_t object;
        bool topLevel;
        DesktopChangeSet kinds;
    } cases[] = {
        {"a window comes to the front", Foreground, ObjectWindow, true, kForeground},
        {"a window is minimized", MinimizeStart, ObjectWindow, true, kForeground},
        {"a window is restored", MinimizeEnd, ObjectWindow, true, kForeground},
        {"a top-level window is renamed", NameChange, ObjectWindow, true, kForeground | kTopLevel},
        {"a child window is renamed", NameChange, ObjectWindow, false, kForeground},
        {"an edit box's text changes", ValueChange, ObjectClient, false, kForeground},
        {"a top-level window is created", Create, ObjectWindow, true, kTopLevel},
        {"a top-level window is shown", Show, ObjectWindow, true, kTopLevel},
        {"a child window is created", Create, ObjectWindow, false, kForeground},
        {"a child window goes", Destroy, ObjectWindow, false, kForeground},
        {"child windows change places", Reorder, ObjectWindow, false, kForeground},
        {"a window gets another parent", ParentChange, ObjectWindow, true, kForeground},
        {"a child window is shown", Show, ObjectWindow, false, kNone},
        {"a top-level window is hidden", Hide, ObjectWindow, true, kNone},
        {"a top-level window goes", Destroy, ObjectWindow, true, kNone},
        {"the pointer is shown", Show, kCursor, false, kNone},
        {"the caret is created", Create, kCaret, false, kNone},
        {"a scroll bar's value changes", ValueChange, -5, false, kNone},
    };
    // Streaming c.what names the failing scene in the message.
    for (const auto& c : cases)
        EXPECT_EQ(kindsOfWindowEvent(c.event, c.object, c.topLevel), c.kinds) << c.what;
}

// A range that yields no kind for a window object, top-level or child, would hook events that can
// never bring a change.
TEST(ChangeSignals, EveryHookedEventIsOneThatBringsAChange) {
    for (const window_event::Range& range : kHookedWindowEvents) {
        EXPECT_LE(range.first, range.last);
        bool any = false;
        for (std::uint32_t e = range.first; e <= range.last; ++e)
            any = any || !kindsOfWindowEvent(e, ObjectWindow, false).empty() ||
                  !kindsOfWindowEvent(e, ObjectWindow, true).empty();
        EXPECT_TRUE(any) << "range from " << range.first;
    }
}

TEST(ChangeSignals, AKindIsInEveryTakeUntilTheSystemHasShownItSignalsIt) {
    ChangeSignals signals;
    // With no kind proven yet, take reports every kind, so nothing is missed on a system that
    // sends no signals.
    EXPECT_EQ(signals.take(), DesktopChangeSet::all()) << "nothing shown yet";

    signals.clipboardListening();
    // Listening proves the clipboard is signalled, so it drops out; the two window kinds are still
    // unproven.
    EXPECT_EQ(signals.take(), kForeground | kTopLevel);
    signals.clipboardUpdated();
    // An actual update adds the clipboard for that take alone, on top of the kinds that are still
    // unproven.
    EXPECT_EQ(signals.take(), kClipboard | kForeground | kTopLevel);

    // A system that sends creations but neither foreground nor name-change events.
    signals.windowEvent(Create, ObjectWindow, true);
    // A top-level creation both brings and proves TopLevelWindows; ForegroundWindow stays unproven
    // and so is in every take that follows.
    EXPECT_EQ(signals.take(), kForeground | kTopLevel);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(signals.take(), kForeground);

    signals.windowEvent(Foreground, ObjectWindow, true);
    EXPECT_EQ(signals.take(), kForeground) << "a foreground event alone proves too little";
    // A child's rename brings ForegroundWindow and proves it, so this take carries it and the next
    // one is empty.
    signals.windowEvent(NameChange, ObjectWindow, false);
    EXPECT_EQ(signals.take(), kForeground);
    EXPECT_EQ(signals.take(), kNone) << "now every kind is signalled";
    EXPECT_EQ(signals.signalled(), DesktopChangeSet::all());

    // Once every kind is proven, only events fill a take: the child reorder brings
    // ForegroundWindow, the pointer's show brings nothing, and the take after empties the set.
    signals.windowEvent(Reorder, ObjectWindow, false);
    signals.windowEvent(Show, kCursor, false);
    EXPECT_EQ(signals.take(), kForeground);
    EXPECT_EQ(signals.take(), kNone);
}

} // namespace
} // namespace snapkin
