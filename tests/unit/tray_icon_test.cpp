/*
 * Tests the tray icon: the 88-byte record sent to the notification area, how a two-letter code or
 * a numeric state picks the picture, the sound chosen for each state change, and re-adding the
 * icon after the notification area is rebuilt. Every state switch is checked as a delete followed
 * by an add in the shell journal. The fixture loads the main window first, so records carry its
 * handle.
 */
#include <gtest/gtest.h>

#include "shell/picture_store.h"
#include "shell/sounds.h"
#include "shell/tray_icon.h"
#include "shell_fixture.h"

namespace snapkin {
namespace {

using fake::Journal;

struct TrayIcon : fake::ShellFixture {
    TrayIcon() { desktop.shell.window.load(); }
};

TEST_F(TrayIcon, RecordIsThe88ByteLayoutWithThePaddedTip) {
    setTrayIcon(program, "bf");
    const Bytes bytes = encodeTrayIconRecord(program.shell.trayIconRecord);
    // Six little-endian 32-bit fields, 24 bytes, then the tip with its NUL, padded with spaces to
    // 88.
    Bytes expected = {
        88,   0, 0, 0, // record size
        0xA0, 2, 0, 0, // the main window
        1,    0, 0, 0, // icon id
        7,    0, 0, 0, // message, icon and tip are valid
        0,    2, 0, 0, // callback message 512
        0,    1, 0, 0, // the BlueFrown picture's handle
    };
    for (char c : std::string(" Snapkin !"))
        expected.push_back(static_cast<std::uint8_t>(c));
    expected.push_back(0);
    expected.resize(88, ' ');
    EXPECT_EQ(bytes, expected);
}

TEST_F(TrayIcon, EachCodeChoosesItsPictureAndAnUnknownCodeKeepsIt) {
    // Codes are case sensitive; "xx", "" and "BF" follow "rf", so keeping the last picture shows
    // RedFrown for them, and the flags stay 7 whatever the code.
    const std::pair<const char*, const char*> cases[] = {
        {"bf", "BlueFrown"}, {"ys", "YellowSmile"}, {"yf", "YellowFrown"}, {"rs", "RedSmile"},
        {"rf", "RedFrown"},  {"xx", "RedFrown"},    {"", "RedFrown"},      {"BF", "RedFrown"},
    };
    for (auto [code, picture] : cases) {
        setTrayIcon(program, code);
        EXPECT_EQ(fake::FakePictures::nameOf(program.shell.trayIconRecord.icon), picture) << code;
        EXPECT_EQ(program.shell.trayIconRecord.flags, 7u) << code;
    }
}

TEST_F(TrayIcon, LargePicturesAreUsedOnceSwapped) {
    // After the swap, both the tray code and the window icon resolve to the pictures with the 20
    // suffix.
    useLargePictures(program.shell.pictures);
    setTrayIcon(program, "ys");
    EXPECT_EQ(fake::FakePictures::nameOf(program.shell.trayIconRecord.icon), "YellowSmile20");
    EXPECT_EQ(program.shell.pictures.windowIcon, PictureId::YellowSmile20);
}

TEST_F(TrayIcon, SwitchingStateIsDeleteSetAdd) {
    setTrayIcon(program, "bf");
    addTrayIcon(program);
    const std::pair<int, const char*> cases[] = {
        {1, "YellowSmile"}, {2, "YellowFrown"}, {0, "BlueFrown"}};
    for (auto [state, picture] : cases) {
        const std::size_t mark = journal().size();
        // Each switch adds exactly two journal entries, a delete then an add of the new picture.
        switchTrayToState(program, state);
        EXPECT_EQ(since(mark), (Journal{"tray.delete", std::string("tray.add ") + picture}));
        EXPECT_EQ(program.shell.iconState, state);
        EXPECT_EQ(trayIcons(), std::vector<std::string>{picture});
    }
}

TEST_F(TrayIcon, RedStatesShowTheRedFacesAndAnUnknownStateIsAddedBackUnchanged) {
    switchTrayToState(program, 3);
    EXPECT_EQ(program.shell.iconState, 3);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"RedSmile"});
    switchTrayToState(program, 4);
    EXPECT_EQ(program.shell.iconState, 4);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"RedFrown"});
    // State 7 is unknown: iconState stays 4 and the same RedFrown icon is added again.
    switchTrayToState(program, 7);
    EXPECT_EQ(program.shell.iconState, 4);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"RedFrown"});
}

TEST(StateSound, OffForBlueOnForSmileAndForFrownByWhereItCameFrom) {
    struct Case {
        int newState, oldIconState;
        std::string_view sound;
    };
    // Blue (0) always sounds off; 1 and 3 sound on; 2 sounds off only when it comes from 1, and 4
    // only when it comes from 3; -1 gives no sound.
    const Case cases[] = {
        {0, 1, "Snapkinoff.wav"},
        {0, 2, "Snapkinoff.wav"},
        {1, 0, "Snapkinon.wav"},
        {1, 2, "Snapkinon.wav"},
        {2, 0, "Snapkinon.wav"},
        {2, 1, "Snapkinoff.wav"},
        {3, 0, "Snapkinon.wav"},
        {3, 2, "Snapkinon.wav"},
        {4, 0, "Snapkinon.wav"},
        {4, 3, "Snapkinoff.wav"},
        {-1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stateSoundFor(c.newState, c.oldIconState), c.sound)
            << c.newState << " from " << c.oldIconState;
}

TEST_F(TrayIcon, ResetToBlueSoundsOnlyWhenTheIconWasNotBlueAndSoundIsOn) {
    program.settings.soundOn = 1;
    switchTrayToState(program, 1);
    resetTrayToBlue(program);
    // The sound file is looked up in the program folder.
    EXPECT_EQ(desktop.sound.played, std::vector<std::string>{folder.path() + "Snapkinoff.wav"});
    EXPECT_EQ(program.shell.iconState, 0);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"BlueFrown"});

    const std::size_t mark = journal().size();
    resetTrayToBlue(program); // already blue: nothing at all
    EXPECT_TRUE(since(mark).empty());
    EXPECT_EQ(desktop.sound.played.size(), 1u);

    program.settings.soundOn = 0;
    // With sound off the icon is still reset to blue, but nothing more is played.
    switchTrayToState(program, 2);
    resetTrayToBlue(program);
    EXPECT_EQ(desktop.sound.played.size(), 1u);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"BlueFrown"});
}

TEST_F(TrayIcon, ARebuiltNotificationAreaGetsTheIconBackOnlyIfItWasShown) {
    setTrayIcon(program, "bf");
    addTrayIcon(program);
    desktop.shell.tray.icons.clear(); // Explorer restarted and lost it
    trayAreaRecreated(program);
    EXPECT_EQ(trayIcons(), std::vector<std::string>{"BlueFrown"});

    // Once the icon is deleted, a rebuilt notification area gets nothing back.
    deleteTrayIcon(program);
    trayAreaRecreated(program);
    EXPECT_TRUE(trayIcons().empty());
}

} // namespace
} // namespace snapkin
