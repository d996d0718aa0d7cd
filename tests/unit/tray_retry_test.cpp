#include <gtest/gtest.h>

#include <algorithm>

#include "shell/startup.h"
#include "shell/tray_icon.h"
#include "shell_fixture.h"

namespace snapkin {
namespace {

// A shell that refuses the icon for a while, as at a logon start before the shell is ready,
// and one that restarts and forgets every icon.
struct TrayRetry : fake::ShellFixture {
    fake::FakeNotificationArea& tray() { return desktop.shell.tray; }
    bool retrying() { return desktop.timers.isEnabled(TimerId::TimerTrayRetry); }
    int retries = 0;

    std::string root() {
        std::string r = folder.path();
        r.pop_back();
        return r;
    }
    // Lets `ms` of time pass with the retry timer's events; the program's clock keeps step.
    void advance(std::uint32_t ms) {
        desktop.clock.autoAdvance = 0;
        std::uint32_t last = desktop.timers.now;
        const auto keepStep = [&] {
            desktop.clock.ticks += desktop.timers.now - last;
            last = desktop.timers.now;
        };
        desktop.timers.advance(ms, [&](TimerId id) {
            keepStep();
            if (id != TimerId::TimerTrayRetry) return;
            ++retries;
            trayRetryEvent(program);
        });
        keepStep();
    }
    long adds() {
        return std::count_if(journal().begin(), journal().end(),
                             [](const std::string& e) { return e.rfind("tray.add", 0) == 0; });
    }
};

TEST_F(TrayRetry, AnIconTheShellRefusesAtStartUpIsAddedOnceTheShellIsReady) {
    tray().refuseAdds = 3; // step 9, the re-add when the window is minimized, the first retry
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    EXPECT_TRUE(trayIcons().empty());
    EXPECT_TRUE(retrying());

    advance(2000);
    EXPECT_TRUE(trayIcons().empty()) << "the first retry is refused too";
    advance(2000);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"BlueFrown"});
    EXPECT_FALSE(retrying());
    const long added = adds();
    advance(10000);
    EXPECT_EQ(adds(), added) << "nothing more once it is in";
    EXPECT_EQ(retries, 2);
}

TEST_F(TrayRetry, TheRetryGivesUpAfterAMinuteAndAFaceChangeStartsItAgain) {
    tray().refuseAdds = 1000; // no shell at all
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    advance(70000);
    EXPECT_EQ(retries, 30) << "every 2 s for a minute";
    EXPECT_FALSE(retrying());
    EXPECT_TRUE(trayIcons().empty());

    // The main tick's next face change is refused as well: a new minute of retries, which
    // bring the new face once the shell takes icons again.
    switchTrayToState(program, 1);
    EXPECT_TRUE(retrying());
    tray().refuseAdds = 0;
    advance(2000);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"YellowSmile"});
    EXPECT_FALSE(retrying());
}

TEST_F(TrayRetry, FaceChangesDuringTheRetryKeepItsBoundAndItsFaceIsTheCurrentOne) {
    tray().refuseAdds = 1000;
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    advance(30000);
    switchTrayToState(program, 2); // refused: the retry goes on from its first refusal
    advance(30000);
    EXPECT_FALSE(retrying()) << "a minute from the start, not from the face change";
    EXPECT_EQ(retries, 30);

    switchTrayToState(program, 1); // refused: a new row
    tray().refuseAdds = 0;
    const std::size_t mark = journal().size();
    advance(2000);
    EXPECT_EQ(since(mark),
              (fake::Journal{"tray.delete", "tray.add YellowSmile", "TimerTrayRetry off"}));
}

TEST_F(TrayRetry, TheMainTicksOwnAddEndsTheRetryAndTheRetryNeverRunsDuringASnapshot) {
    tray().refuseAdds = 1000;
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    advance(2000);

    program.keyboard.setKeyGuardState(99);
    tray().refuseAdds = 0;
    const std::size_t mark = journal().size();
    advance(4000);
    EXPECT_TRUE(since(mark).empty()) << "a snapshot holds the keyboard";
    EXPECT_TRUE(retrying());

    program.keyboard.setKeyGuardState(0);
    switchTrayToState(program, 2); // the main tick's face change gets the icon in
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"YellowFrown"});
    EXPECT_FALSE(retrying());
    const std::size_t after = journal().size();
    advance(10000);
    EXPECT_EQ(since(after), fake::Journal{}) << "the retry leaves the icon alone";
}

TEST_F(TrayRetry, AnIconDeletedMeanwhileIsNotBroughtBack) {
    tray().refuseAdds = 1000;
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    deleteTrayIcon(program); // "Close Snapkin"
    tray().refuseAdds = 0;
    advance(4000);
    EXPECT_TRUE(trayIcons().empty());
    EXPECT_FALSE(retrying());
}

TEST_F(TrayRetry, TaskbarCreatedBringsBackTheCurrentFaceAndARefusalIsRetried) {
    ASSERT_EQ(startUp(program, root()), StartUpOutcome::Running);
    switchTrayToState(program, 2);
    tray().icons.clear(); // the shell restarted and lost every icon

    trayAreaRecreated(program);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"YellowFrown"});
    EXPECT_FALSE(retrying());

    // A shell still busy when it announces itself refuses the first add.
    tray().icons.clear();
    tray().refuseAdds = 1;
    trayAreaRecreated(program);
    EXPECT_TRUE(trayIcons().empty());
    advance(2000);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"YellowFrown"});

    // The announcement without a lost icon (the shell's add refuses a duplicate): one icon.
    trayAreaRecreated(program);
    advance(2000);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"YellowFrown"});
    EXPECT_FALSE(retrying());
}

} // namespace
} // namespace snapkin
