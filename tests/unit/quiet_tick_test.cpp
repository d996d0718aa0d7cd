/*
 * Tests that the main tick, timer1Event, asks the fake system only about the kinds of desktop
 * change signalled since the last tick, and asks about every kind once each kSafetyNetTicks ticks.
 * QuietWorld starts the program on a fake desktop with every kind signalled and notepad in front.
 * It then runs two ticks so the clipboard backup and its mark are already seen, and resets the
 * safety-net counter. Each test makes one change, calls tick(), and compares the recorded call
 * list exactly, often followed by a tick that must ask nothing. Further cases cover another
 * instance's window, withheld signals, unsignalled kinds, the disabled state, toggles and a tick
 * event fired while a tick waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "clipstore/own_formats.h"
#include "program_on_fake_desktop.h"
#include "shell/keyboard_follow_ups.h"
#include "shell/startup.h"
#include "shell/tick_questions.h"
#include "shell/timer_events.h"

namespace snapkin {
namespace {

using fake::SystemCalls;

// GetCaps' reads of a foreground window without child windows.
const SystemCalls kWindowReads = {"foregroundWindow", "isMinimized", "firstChild",   "firstChild",
                                  "captionLength",    "captionText", "captionLength"};
// The calls a tick makes when top-level windows changed: it reads a caption and searches for
// another top-level window by it.
const SystemCalls kInstanceSearch = {"caption", "findOtherTopLevelByCaption"};

// Only presence is checked here, not order or count, for tests where the full call list is not
// pinned down.
bool asks(const SystemCalls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The program at rest with notepad (auto-snap on) in front, on a system that signals every
// kind of change: the first ticks have asked everything and seen the backup's mark, and the
// next all-asking tick of the safety net is kSafetyNetTicks ticks away.
struct QuietWorld : fake::ProgramOnFakeDesktop {
    fake::FakeWindowSystem& windows = desktop.windows;
    fake::FakeDesktopWindows& topLevels = desktop.shell.desktop;
    // The ALostSignal test shows that bringing inbox to the front sets iconState to 0, while
    // notepad in front gives 1.
    WindowId inbox = windows.add("Inbox - Mail");
    WindowId notepad = windows.add("Untitled - Notepad");
    WindowId letter = windows.add("Letter - Notepad");

    QuietWorld() {
        std::string root = folder.path();
        root.pop_back();
        EXPECT_EQ(startUp(program, root), StartUpOutcome::Running);
        // Every kind is signalled, so a tick may skip any read whose kind had no signal.
        desktop.changes.signalling = DesktopChangeSet::all();
        windows.bringToFront(notepad);
        tick(); // backs up and marks the clipboard: a change of the clipboard
        tick(); // finds the mark
        EXPECT_EQ(program.shell.iconState, 1);
        // The two start-up ticks may have advanced the counter; zeroing it puts the all-asking
        // tick exactly kSafetyNetTicks ticks ahead.
        program.tick.ticksSinceAllAsked = 0;
        desktop.sound.played.clear();
    }
    // One main tick; what it asked the system.
    SystemCalls tick() {
        // Clearing first makes the returned list hold only this tick's calls.
        desktop.systemCalls.clear();
        timer1Event(program);
        return desktop.systemCalls;
    }
    // The backup file is read as text so tests can search it for the copied words.
    std::string clipSav() const {
        const Bytes saved = folder.read("Data/Clip.sav");
        return std::string(saved.begin(), saved.end());
    }
    // The shell's record of calls; comparing its size shows that a tick made no timer, caption or
    // tray call.
    fake::Journal& journal() { return desktop.shell.journal; }
    std::vector<std::string> trayIcons() {
        std::vector<std::string> names;
        for (const auto& [key, record] : desktop.shell.tray.icons)
            names.push_back(fake::FakePictures::nameOf(record.icon));
        return names;
    }
};

// Tests that need a fresh world, such as one ended by another instance, build their own QuietWorld
// inside the test.
struct QuietTick : ::testing::Test, QuietWorld {};

TEST_F(QuietTick, ATickWithNothingChangedAsksTheSystemNothingUntilTheSafetyNet) {
    const std::size_t mark = journal().size();
    // Runs kSafetyNetTicks - 1 ticks, so the tick after the loop is the safety net's.
    for (int i = 1; i < kSafetyNetTicks; ++i)
        EXPECT_EQ(tick(), SystemCalls{}) << "tick " << i;
    EXPECT_EQ(journal().size(), mark) << "no timer, caption or tray call either";

    SystemCalls all = kInstanceSearch;
    // Expected order of an all-asking tick: instance search, then the window reads, then the
    // clipboard check; EXPECT_EQ compares the whole sequence.
    all.insert(all.end(), kWindowReads.begin(), kWindowReads.end());
    all.push_back("isAvailable");
    EXPECT_EQ(tick(), all) << "the safety net's tick asks everything";
    EXPECT_EQ(program.shell.iconState, 1);
}

TEST_F(QuietTick, EachChangeLeadsToTheReadsItNeedsAndNoMore) {
    // Only a different watched window coming to the front adds a class-name read after the usual
    // window reads.
    const auto withClassName = [](SystemCalls calls) {
        calls.push_back("className");
        return calls;
    };
    const struct {
        const char* what;
        std::function<void()> change;
        SystemCalls calls;
    } cases[] = {
        {"another watched window comes to the front (is it a save prompt?)",
         [&] { windows.bringToFront(letter); }, withClassName(kWindowReads)},
        {"the foreground window's caption changes",
         [&] { windows.rename(notepad, "Saved.txt - Notepad"); }, kWindowReads},
        {"another program opens a window",
         [&] {
             // A window with an unrelated caption still triggers the instance search, but nothing
             // else.
             topLevels.open({0x998, "Inbox 2"});
         },
         kInstanceSearch},
        {"another program renames its window", [&] { topLevels.rename(0x998, "Inbox 3"); },
         kInstanceSearch},
        {"the program marks the clipboard itself",
         [&] { markClipboard(program, 0); },
         {"isAvailable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so the safety net cannot fire during the case's two ticks.
        program.tick.ticksSinceAllAsked = 0;
        c.change();
        EXPECT_EQ(tick(), c.calls);
        // An empty second tick shows the signal was consumed by the first.
        EXPECT_EQ(tick(), SystemCalls{}) << "answered once";
        EXPECT_EQ(program.shell.iconState, 1);
    }
}

TEST_F(QuietTick, ANewCopyIsBackedUpAtTheNextTickAndItsMarkSeenOnce) {
    desktop.clipboard.otherProgramCopies({fake::textEntry("fresh words")});
    const SystemCalls backup = tick();
    // ASSERT stops here, because front() below needs a non-empty list.
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(backup.front(), "isAvailable");
    EXPECT_FALSE(asks(backup, "foregroundWindow") || asks(backup, "findOtherTopLevelByCaption"));
    EXPECT_NE(clipSav().find("fresh words"), std::string::npos);
    // Putting on the mark is itself a clipboard change, so one availability check follows, then
    // silence.
    EXPECT_EQ(tick(), SystemCalls{"isAvailable"}) << "the mark, a change of the program's own";
    EXPECT_EQ(tick(), SystemCalls{});
}

TEST_F(QuietTick, ABackupWhoseMarkCouldNotBePutOnIsMadeAgainAtTheNextTick) {
    // With a one-byte allocation limit the mark cannot be put on, so the clipboard stays unmarked
    // after the backup.
    desktop.clipboard.allocationLimit = 1; // the mark's two bytes cannot be had
    desktop.clipboard.otherProgramCopies({fake::textEntry("unmarked")});
    tick();
    ASSERT_FALSE(desktop.clipboard.isAvailable(program.clipStore.ownFormats[0]));
    // Deleting the first backup means the text found at the end can only come from the second
    // tick's backup.
    std::filesystem::remove(program.folders.dataFolder + "Clip.sav");
    const SystemCalls again = tick();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), "isAvailable");
    EXPECT_NE(clipSav().find("unmarked"), std::string::npos);
}

TEST_F(QuietTick, AnotherInstancesWindowEndsTheProgramAtTheNextTick) {
    for (bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed" : "opened");
        // A fresh world is built for each variant, because a successful detection ends the
        // program.
        QuietWorld world;
        if (renamed) {
            // The window is opened under another caption and answered by a tick first, so the
            // rename arrives as a separate change.
            world.topLevels.open({0x999, "Not yet"});
            world.tick();
            world.topLevels.rename(0x999, " Snapkin !");
        } else {
            world.topLevels.open({0x999, " Snapkin !"});
        }
        EXPECT_EQ(world.tick(), kInstanceSearch);
        EXPECT_TRUE(world.desktop.shell.exit.ended);
        // Ending the program removes every tray icon.
        EXPECT_TRUE(world.trayIcons().empty());
    }
}

TEST_F(QuietTick, ALostSignalIsMadeUpForByTheSafetyNet) {
    const struct {
        DesktopChange kind;
        std::function<void(QuietWorld&)> change;
        std::function<bool(QuietWorld&)> noticed;
    } cases[] = {
        {DesktopChange::ForegroundWindow, [](QuietWorld& w) { w.windows.bringToFront(w.inbox); },
         [](QuietWorld& w) { return w.program.shell.iconState == 0; }},
        {DesktopChange::Clipboard,
         [](QuietWorld& w) { w.desktop.clipboard.otherProgramCopies({fake::textEntry("late")}); },
         [](QuietWorld& w) { return w.clipSav().find("late") != std::string::npos; }},
        {DesktopChange::TopLevelWindows,
         [](QuietWorld& w) {
             w.topLevels.open({0x999, " Snapkin !"});
         },
         [](QuietWorld& w) { return w.desktop.shell.exit.ended; }},
    };
    for (const auto& c : cases) {
        QuietWorld world;
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The change still happens but its signal is never delivered, so only the safety net can
        // find it.
        world.desktop.changes.withholds.add(c.kind);
        c.change(world);
        for (int i = 1; i < kSafetyNetTicks; ++i) {
            EXPECT_EQ(world.tick(), SystemCalls{}) << "tick " << i;
            EXPECT_FALSE(c.noticed(world)) << "tick " << i;
        }
        // This tick is the kSafetyNetTicks-th, which asks about everything and so notices the
        // change.
        world.tick();
        EXPECT_TRUE(c.noticed(world));
    }
}

TEST_F(QuietTick, AKindTheSystemDoesNotSignalIsAskedAtEveryTick) {
    desktop.changes.signalling.remove(DesktopChange::ForegroundWindow);
    for (int i = 1; i < kSafetyNetTicks; ++i)
        EXPECT_EQ(tick(), kWindowReads) << "tick " << i;
    windows.rename(notepad, "Inbox notes");
    tick();
    // The rename is never signalled but is still read at the next tick.
    EXPECT_EQ(program.shell.iconState, 0) << "the new caption at the next tick";
}

TEST_F(QuietTick, ChangesSignalledWhileDisabledAreAnsweredByTheFirstTickAfterEnable) {
    // While disabled, a tick asks nothing, yet the signals are kept for later.
    program.shell.disabled = 1;
    windows.bringToFront(inbox);
    desktop.clipboard.otherProgramCopies({fake::textEntry("while disabled")});
    EXPECT_EQ(tick(), SystemCalls{});
    program.shell.disabled = 0;
    const SystemCalls calls = tick();
    // The first enabled tick answers both the window change and the clipboard change kept from the
    // disabled period.
    EXPECT_TRUE(asks(calls, "foregroundWindow") && asks(calls, "isAvailable"));
    EXPECT_EQ(program.shell.iconState, 0);
    EXPECT_NE(clipSav().find("while disabled"), std::string::npos);
}

TEST_F(QuietTick, AToggleMadeSinceTheLastTickIsMatchedWithoutReadingTheWindowsAgain) {
    program.watch.toggleIsPlus = 0; // minus on notepad's preset: auto-snap off
    // The follow-up event applies the minus toggle to notepad's preset, which sets its type to 2.
    timerPlusMinusEvent(program);
    EXPECT_EQ(program.presetList[0].type, 2);
    const SystemCalls calls = tick();
    // The tick matches the new preset against the foreground window already known, without reading
    // it again.
    EXPECT_FALSE(asks(calls, "foregroundWindow"));
    EXPECT_EQ(program.shell.iconState, 2);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"YellowFrown"});
}

TEST_F(QuietTick, ATickEventWhileATickWaitsIsDroppedAndATogglesPauseOfTheTickHolds) {
    // Another program holds the clipboard, so the backup waits for it, yielding to the event
    // loop; meanwhile Timer1 fires and a toggle key is released.
    desktop.clipboard.otherProgramCopies({fake::textEntry("held")});
    // A clipboard held by another program makes the backup wait and yield to the event loop.
    desktop.clipboard.heldByOther = true;
    // 99 is a sentinel, so reading 0 proves the yield handler ran.
    std::size_t innerCalls = 99;
    desktop.loop.onYield = [&] {
        // Acts on the third yield only, while the outer tick is still waiting inside the backup.
        if (desktop.loop.yields != 3) return;
        const std::size_t before = desktop.systemCalls.size();
        timer1Event(program);
        innerCalls = desktop.systemCalls.size() - before;
        startToggleFollowUp(program, true);
        desktop.clipboard.heldByOther = false;
    };
    // Counting from zero means the third yield counted is one made by this tick.
    desktop.loop.yields = 0;
    tick();
    EXPECT_EQ(innerCalls, 0u) << "the inner tick event asked nothing";
    EXPECT_NE(clipSav().find("held"), std::string::npos);
    // The toggle started inside the wait switches Timer1 off, and the outer tick ending does not
    // switch it back on.
    EXPECT_FALSE(desktop.timers.isEnabled(TimerId::Timer1)) << "off until the follow-up";
    timerPlusMinusEvent(program);
    EXPECT_TRUE(desktop.timers.isEnabled(TimerId::Timer1));
}

} // namespace
} // namespace snapkin
