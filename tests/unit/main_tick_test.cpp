#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "bytes_of.h"
#include "clipstore/own_formats.h"
#include "shell/main_tick.h"
#include "shell/startup.h"
#include "shell/timer_events.h"
#include "shell_fixture.h"
#include "snap/snapshot_encryption.h"
#include "util/file_sealing.h"

namespace snapkin {
namespace {

// A program at rest after start-up, with the first tick's backup already made, and windows
// that match nothing (Inbox), auto-snap on (Notepad), watched with auto-snap off (Wordpad),
// and the red pair (Draft, Final).
struct MainTick : fake::ShellFixture {
    fake::FakeWindowSystem& windows = desktop.windows;
    WindowId inbox = windows.add("Inbox - Mail");
    WindowId notepad = windows.add("Untitled - Notepad");
    WindowId wordpad = windows.add("Letter - Wordpad");
    WindowId draft = windows.add("Draft notes");
    WindowId final = windows.add("Final notes");

    MainTick() {
        std::string root = folder.path();
        root.pop_back();
        EXPECT_EQ(startUp(program, root), StartUpOutcome::Running);
        program.presetList[1].type = 2; // " Wordpad"
        program.presetList.push_back({"draft", 3});
        program.presetList.push_back({"final", 4});
        focus(inbox);
        tick();
        desktop.sound.played.clear();
    }
    void focus(WindowId w) { windows.foreground = w; }
    void tick() { timer1Event(program); }
    std::string clipSav() const { return program.folders.dataFolder + "Clip.sav"; }
};

TEST_F(MainTick, AStateChangeSwitchesTheIconWithItsSoundAndPause) {
    struct Step {
        const char* what;
        WindowId* window;
        std::int16_t soundOn;
        const char* sound; // "" for none
        const char* icon;
        std::int16_t iconState;
    };
    const Step steps[] = {
        {"unwatched to auto-snap on", &notepad, 1, "Snapkinon.wav", "YellowSmile", 1},
        {"auto-snap on to watched", &wordpad, 1, "Snapkinoff.wav", "YellowFrown", 2},
        {"watched to unwatched", &inbox, 1, "Snapkinoff.wav", "BlueFrown", 0},
        {"unwatched to watched", &wordpad, 1, "Snapkinon.wav", "YellowFrown", 2},
        {"watched to red on", &draft, 1, "Snapkinon.wav", "RedSmile", 3},
        {"red on to red off", &final, 1, "Snapkinoff.wav", "RedFrown", 4},
        {"silent: no sound, no pause", &notepad, 0, "", "YellowSmile", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        program.settings.soundOn = s.soundOn;
        focus(*s.window);
        desktop.sound.played.clear();
        desktop.timers.changes.clear();
        const std::uint32_t before = desktop.clock.ticks;
        tick();
        EXPECT_EQ(desktop.sound.names(),
                  *s.sound ? std::vector<std::string>{s.sound} : std::vector<std::string>{});
        EXPECT_EQ(desktop.clock.ticks - before > 200, *s.sound != 0) << "the 200 ms pause";
        EXPECT_EQ(trayIcons(), std::vector<std::string>{s.icon});
        EXPECT_EQ(program.shell.iconState, s.iconState);
        using Change = std::pair<TimerId, bool>;
        EXPECT_EQ(desktop.timers.changes,
                  (std::vector<Change>{{TimerId::TimerGrab, false}, {TimerId::TimerGrab, true}}));
    }
}

TEST_F(MainTick, AQuietTickTouchesNoClipboardNoDiskAndNoSound) {
    std::filesystem::remove(clipSav());
    const int opens = desktop.clipboard.openAttempts;
    const std::size_t trayCalls = journal().size();
    tick();
    EXPECT_EQ(desktop.clipboard.openAttempts, opens);
    EXPECT_FALSE(std::filesystem::exists(clipSav()));
    EXPECT_TRUE(desktop.sound.played.empty());
    // Nothing is signalled here, so the tick asks everything; the search leaves the main
    // window's caption alone.
    EXPECT_EQ(since(trayCalls), (fake::Journal{"find other ' Snapkin !'"}));
}

TEST_F(MainTick, TheFirstTickBacksUpAndANewCopyIsBackedUpAndMarked) {
    EXPECT_EQ(program.clipStore.clipboardBackedUp, 1);
    EXPECT_TRUE(std::filesystem::exists(clipSav()));
    desktop.clipboard.otherProgramCopies({fake::textEntry("fresh words")});
    tick();
    const Bytes saved = folder.read("Data/Clip.sav");
    EXPECT_NE(std::string(saved.begin(), saved.end()).find("fresh words"), std::string::npos);
    EXPECT_TRUE(desktop.clipboard.isAvailable(program.clipStore.ownFormats[0]));
}

TEST_F(MainTick, RequestsAreConsumedOrDroppedByTheWindowsState) {
    struct Case {
        std::int16_t request;
        WindowId* window;
        SnapMethod method;
        bool backsUp;
    };
    const Case cases[] = {
        // Either snapshot backs up a copy the tick has not seen yet before it clears the
        // clipboard.
        {.request = 1, .window = &notepad, .method = SnapMethod::Primary, .backsUp = true},
        // Auto-snap off: no snapshot, no backup.
        {.request = 1, .window = &wordpad, .method = SnapMethod::Declined, .backsUp = false},
        {.request = 2, .window = &wordpad, .method = SnapMethod::Primary, .backsUp = true},
        {.request = 3, .window = &final, .method = SnapMethod::Alternative, .backsUp = true},
        // Unwatched: dropped, a backup instead.
        {.request = 2, .window = &inbox, .method = SnapMethod::None, .backsUp = true},
        {.request = 0, .window = &notepad, .method = SnapMethod::None, .backsUp = true},
    };
    desktop.editor.systemClipboard = &desktop.clipboard; // notepad's snapshot watches its steps
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " window " << *c.window);
        focus(*c.window);
        tick(); // settle the icon first
        desktop.clipboard.otherProgramCopies({fake::textEntry("changed")});
        std::filesystem::remove(clipSav());
        const std::int16_t state = program.watch.autoSnapState;
        EXPECT_EQ(chooseSnapMethod(c.request, state), c.method);
        program.shell.snapAction = c.request;
        const auto chosen = [&] {
            return std::pair(program.shell.primarySnapsChosen,
                             program.shell.alternativeSnapsChosen);
        };
        auto expected = chosen();
        if (c.method == SnapMethod::Primary) ++expected.first;
        if (c.method == SnapMethod::Alternative) ++expected.second;
        tick();
        EXPECT_EQ(program.shell.snapAction, 0);
        EXPECT_EQ(chosen(), expected);
        EXPECT_EQ(std::filesystem::exists(clipSav()), c.backsUp);
    }
}

TEST_F(MainTick, AutoSnapIsRequestedSnapIntervalTimesThirtySecondsAfterAStateChange) {
    program.settings.snapInterval = 4;
    desktop.timers.advance(45000, [](TimerId) {}); // half-way through some interval
    focus(wordpad);                                // watched: requests stay visible
    std::uint32_t requestedAt = 0;
    std::uint32_t changedAt = 0;
    desktop.timers.advance(200000, [&](TimerId id) {
        if (id == TimerId::Timer1) {
            const std::int16_t before = program.shell.iconState;
            tick();
            if (!changedAt && program.shell.iconState != before) changedAt = desktop.timers.now;
        }
        if (id == TimerId::TimerGrab) {
            timerGrabEvent(program);
            if (!requestedAt && program.shell.snapAction == 1) requestedAt = desktop.timers.now;
        }
    });
    ASSERT_NE(changedAt, 0u);
    EXPECT_EQ(requestedAt - changedAt, 4u * 30000u);
}

TEST_F(MainTick, WhileDisabledNothingHappensAndAPendingRequestWaitsForEnable) {
    program.shell.disabled = 1;
    focus(notepad);
    program.shell.snapAction = 2;
    desktop.clipboard.otherProgramCopies({fake::textEntry("changed")});
    std::filesystem::remove(clipSav());
    tick();
    EXPECT_EQ(program.shell.iconState, 0);
    EXPECT_EQ(program.shell.snapAction, 2);
    EXPECT_FALSE(std::filesystem::exists(clipSav()));
    EXPECT_TRUE(desktop.timers.isEnabled(TimerId::Timer1));

    program.shell.disabled = 0;
    tick();
    EXPECT_EQ(program.shell.iconState, 1);
    EXPECT_EQ(program.shell.snapAction, 0);
}

// Disabled stops snapshots, not the files going into the form the user chose.
TEST_F(MainTick, StoredFilesAreSealedWhileDisabledToo) {
    folder.write("Data/Clip0.img", bytesOf("image of a quokka"));
    program.shell.disabled = 1;
    ASSERT_TRUE(setSnapshotEncryption(program, true));
    for (int n = 0; n < 5 && !looksSealed(folder.read("Data/Clip0.img")); ++n)
        tick();
    EXPECT_TRUE(looksSealed(folder.read("Data/Clip0.img")));
    setFileSealing({});
}

TEST_F(MainTick, CloseSnapkinAndAnotherInstanceEndTheProgramAlsoWhileDisabled) {
    program.shell.disabled = 1;
    desktop.shell.desktop.others.push_back({0x999, " Snapkin !"});
    tick();
    EXPECT_TRUE(desktop.shell.exit.ended);
    EXPECT_TRUE(trayIcons().empty());

    fake::FakeDesktop other;
    Program second;
    other.wire(second);
    second.shell.closeRequested = 1;
    timer1Event(second);
    EXPECT_TRUE(other.shell.exit.ended);
}

} // namespace
} // namespace snapkin
