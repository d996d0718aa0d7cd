/*
 * Drives the main window's event handlers through a fake shell and checks two things: the fake
 * window's flags, and the journal, which is an ordered record of shell calls. Because of the
 * journal, each expectation fixes which calls a handler makes and in what order. The fixture first
 * builds the start-up state and then empties the journal, so every checked journal begins with the
 * handler under test.
 */
#include <gtest/gtest.h>

#include "shell/about_box.h"
#include "shell/main_window_events.h"
#include "shell/timer_events.h"
#include "shell/tray_icon.h"
#include "shell_fixture.h"

namespace snapkin {
namespace {

using fake::Journal;

// The main window as start-up leaves it: loaded, captioned, hidden and minimized, blue icon.
struct MainWindowEvents : fake::ShellFixture {
    fake::FakeMainWindow& window = desktop.shell.window;

    MainWindowEvents() {
        window.load();
        window.setCaption(kInstanceCaption);
        window.minimized = true;
        setTrayIcon(program, "bf");
        addTrayIcon(program);
        program.settings.soundOn = 1;
        // Cleared last, so none of the set-up calls above appear in any expected journal.
        journal().clear();
    }
};

TEST_F(MainWindowEvents, LeftClicksOnTheTrayIconShowAndHideTheWindow) {
    trayCallback(program, kTrayLeftButtonUp);
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(window.minimized);
    // A restore journals the show twice: once before the icon is deleted and re-added, and once
    // after.
    EXPECT_EQ(journal(), (Journal{"window.normal", "window.show", "tray.delete",
                                  "tray.add BlueFrown", "window.show"}));

    journal().clear();
    trayCallback(program, kTrayLeftButtonUp);
    EXPECT_FALSE(window.visible);
    EXPECT_TRUE(window.minimized);
    EXPECT_EQ(journal(),
              (Journal{"window.minimize", "window.hide", "tray.delete", "tray.add BlueFrown"}));
    // Each click deletes and re-adds the icon, yet exactly one remains.
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"BlueFrown"});
}

TEST_F(MainWindowEvents, RightClickOpensThePopupAndOtherCodesDoNothing) {
    // None of these codes journals anything or opens the popup, including zero and a negative
    // value.
    for (int code : {512, 513, 515, 516, 518, 0, -514, 514 + 65536})
        trayCallback(program, code);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(program.shell.popupShown, 0);

    trayCallback(program, kTrayRightButtonUp);
    EXPECT_EQ(program.shell.popupShown, 1);
    EXPECT_EQ(journal(), Journal{"window.popup"});
}

TEST_F(MainWindowEvents, CloseSnapkinRemovesTheIconAndTheNextTickEnds) {
    timer1Event(program);
    EXPECT_FALSE(desktop.shell.exit.ended);

    // The close command runs from inside the popup, so it happens during the right-click handler
    // rather than after it.
    window.onPopupMenu = [&] { popupCloseSnapkin(program); };
    trayCallback(program, kTrayRightButtonUp);
    EXPECT_TRUE(trayIcons().empty());
    EXPECT_EQ(program.shell.closeRequested, 1);
    EXPECT_FALSE(desktop.shell.exit.ended);

    // The program ends on the tick after the close request, not within the request itself.
    timer1Event(program);
    EXPECT_TRUE(desktop.shell.exit.ended);
    // A rebuilt notification area does not bring the icon back either.
    trayAreaRecreated(program);
    EXPECT_TRUE(trayIcons().empty());
}

TEST_F(MainWindowEvents, TheCloseBoxOnlySendsTheWindowToTheTray) {
    trayCallback(program, kTrayLeftButtonUp);
    // The close box yields true while the window stays loaded: it is minimized and hidden, and the
    // program keeps running.
    EXPECT_TRUE(queryUnload(program, UnloadReason::UserClose));
    EXPECT_TRUE(window.minimized);
    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(desktop.shell.exit.ended);

    EXPECT_FALSE(queryUnload(program, UnloadReason::Other));
    journal().clear();
    // Unloading yields once and then ends the program.
    mainWindowUnload(program);
    EXPECT_EQ(journal(), (Journal{"yield", "end"}));
}

TEST_F(MainWindowEvents, F1OpensHelpPageOneAndOtherKeysNothing) {
    // Starting from page zero shows that the key handler itself sets page one.
    program.helpPage = 0;
    for (int key : {27, 113, 13, 0})
        mainWindowKeyUp(program, key);
    EXPECT_TRUE(desktop.help.pages.empty());
    mainWindowKeyUp(program, 112);
    EXPECT_EQ(desktop.help.pages, std::vector<int>{1});
    EXPECT_EQ(program.helpPage, 1);
}

TEST_F(MainWindowEvents, DisableTurnsAYellowIconBlueWithTheOffSoundAndEnableChangesNothing) {
    switchTrayToState(program, 1);
    journal().clear();
    // With a non-blue icon, disabling swaps the icon to blue, plays the off sound and relabels the
    // button to Enable.
    disableButtonMouseUp(program);
    EXPECT_EQ(journal(), (Journal{"window.holdfocus", "tray.delete", "tray.add BlueFrown",
                                  "window.disable Enable FF"}));
    EXPECT_EQ(desktop.sound.played, std::vector<std::string>{folder.path() + "Snapkinoff.wav"});
    EXPECT_EQ(program.shell.disabled, 1);
    EXPECT_EQ(program.shell.iconState, 0);

    journal().clear();
    // Re-enabling relabels the button to Disable and plays no sound, and the icon stays blue.
    disableButtonMouseUp(program);
    EXPECT_EQ(journal(), (Journal{"window.holdfocus", "window.disable Disable 8000000F"}));
    EXPECT_EQ(program.shell.disabled, 0);
    EXPECT_EQ(desktop.sound.played.size(), 1u);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"BlueFrown"});
}

TEST_F(MainWindowEvents, DisableWithABlueIconPlaysNothing) {
    disableButtonMouseUp(program);
    EXPECT_EQ(journal(), (Journal{"window.holdfocus", "window.disable Enable FF"}));
    EXPECT_TRUE(desktop.sound.played.empty());
}

TEST_F(MainWindowEvents, UpgradesShowsTheAboutBoxWithTheTickOffAndLeavesTheWindowOpen) {
    trayCallback(program, kTrayLeftButtonUp);
    switchTrayToState(program, 2);
    bool tickOffWhileOpen = false;
    // Sampled from inside the dialog, because the journal records only the switching, not the
    // timer's state while the box is open.
    desktop.shell.dialogs.whileOpen = [&] {
        tickOffWhileOpen = !desktop.timers.isEnabled(TimerId::Timer1);
    };
    journal().clear();
    mainMenuMouseUp(program, 2);
    // The timer goes off before anything else and back on last, and the window hidden for the box
    // is shown again afterwards.
    EXPECT_EQ(journal(),
              (Journal{"window.holdfocus", "Timer1 off", "tray.delete", "tray.add BlueFrown",
                       "window.hide", "about", "window.show", "Timer1 on"}));
    EXPECT_TRUE(tickOffWhileOpen);
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(window.minimized);
}

TEST_F(MainWindowEvents, OptionsLeavesTheWindowMinimizedAndHidden) {
    trayCallback(program, kTrayLeftButtonUp);
    mainMenuMouseUp(program, 0);
    // The left click showed the window, yet choosing option 0 ends with it minimized and hidden
    // and Timer1 on again.
    EXPECT_TRUE(window.minimized);
    EXPECT_FALSE(window.visible);
    EXPECT_TRUE(desktop.timers.isEnabled(TimerId::Timer1));
}

TEST_F(MainWindowEvents, HelpButtonOpensHelpPageOne) {
    mainMenuMouseUp(program, 3);
    EXPECT_EQ(desktop.help.pages, std::vector<int>{1});
    // Help is wrapped in the same Timer1 off and on as the about box, but without hiding the
    // window.
    EXPECT_EQ(journal(), (Journal{"window.holdfocus", "Timer1 off", "Timer1 on"}));
}

TEST_F(MainWindowEvents, LoadEmptiesTheListsAndZeroesTheStates) {
    program.presetList.push_back({" Notepad", 1});
    program.watch.toggleList.push_back({"x", 2});
    program.shell.iconState = 2;
    program.watch.autoSnapState = 1;
    // Any non-zero values serve here; load brings each of them back to zero or empty.
    program.watch.matchedEntry = 101;
    mainWindowLoad(program);
    EXPECT_TRUE(program.presetList.empty());
    EXPECT_TRUE(program.watch.toggleList.empty());
    EXPECT_EQ(program.shell.iconState, 0);
    EXPECT_EQ(program.watch.autoSnapState, 0);
    EXPECT_EQ(program.watch.matchedEntry, 0);
}

TEST_F(MainWindowEvents, TheAboutLinkOpensTheUpgradesPage) {
    aboutLinkClicked(program);
    ASSERT_EQ(desktop.help.webPages.size(), 1u);
    EXPECT_TRUE(desktop.help.webPages[0].ends_with("/upgrades.htm"));
}

} // namespace
} // namespace snapkin
