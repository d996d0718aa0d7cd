#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "program.h"
#include "program_on_fake_desktop.h"
#include "shell/keyboard_follow_ups.h"
#include "watch/key_guard.h"
#include "watch/send_keys_parser.h"

namespace snapkin {
namespace {

using Changes = std::vector<std::pair<TimerId, bool>>;

std::vector<KeyEvent> chord(std::uint32_t modifier, std::uint32_t key) {
    return {{modifier, true}, {key, true}, {key, false}, {modifier, false}};
}

struct KeyboardTest : ::testing::Test, fake::ProgramOnFakeDesktop {
    fake::FakeDesktop& desk = desktop;
    ProgramKeyboardHandlers handlers{program};
    KeyboardTest() {
        desk.input.attach(handlers);
        program.settings.functionKey = 12;
        program.settings.plusMinusModifier = 0;
        publishKeyboardSettings(program);
    }
    void userTypes(std::string_view keys) { desk.input.userKeys(*parseSendKeys(keys)); }
    bool send(std::int16_t step, std::string_view keys) {
        program.keyboard.setKeyGuardState(step);
        const bool sent = sendKeys(desk.input, keys);
        program.keyboard.setKeyGuardState(key_guard_state::Locked);
        return sent;
    }
};

TEST_F(KeyboardTest, ToggleKeyWithTheChosenModifierStartsTheFollowUpAndNeverReachesTheEditor) {
    const std::uint32_t modifiers[] = {vk::Shift, vk::Ctrl, vk::Alt};
    for (std::int16_t m = 0; m < 3; ++m) {
        program.settings.plusMinusModifier = m;
        publishKeyboardSettings(program);
        for (std::uint32_t key : {vk::KeypadPlus, vk::KeypadMinus, vk::PlusEquals, vk::Minus}) {
            desk.timers.changes.clear();
            desk.input.delivered.clear();
            program.watch.toggleIsPlus = 7;
            desk.input.userKeys(chord(modifiers[m], key));
            const bool plus = key == vk::KeypadPlus || key == vk::PlusEquals;
            EXPECT_EQ(program.watch.toggleIsPlus, plus ? 1 : 0) << m << " " << key;
            EXPECT_EQ(desk.timers.changes,
                      (Changes{{TimerId::Timer1, false}, {TimerId::TimerPlusMinus, true}}));
            // The modifier itself reaches the application, the toggle key does not.
            const auto& d = desk.input.delivered;
            ASSERT_EQ(d.size(), 4u);
            EXPECT_FALSE(d[0].discarded || d[3].discarded);
            EXPECT_TRUE(d[1].discarded && d[2].discarded);
        }
    }
    // With another modifier, or none, the key reaches the application and nothing starts.
    desk.timers.changes.clear();
    desk.input.userKeys(chord(vk::Shift, vk::KeypadPlus));
    desk.input.userKeys({{187, true}, {187, false}});
    EXPECT_TRUE(desk.timers.changes.empty());
    EXPECT_FALSE(desk.input.delivered.back().discarded);
}

TEST_F(KeyboardTest, TwoToggleReleasesWithin50MsGiveOneFollowUpWithTheSecondDirection) {
    desk.timers.setEnabled(TimerId::Timer1, true);
    desk.input.userKeys(chord(vk::Shift, vk::PlusEquals)); // plus
    desk.timers.advance(20, [](TimerId) {});
    desk.input.userKeys(chord(vk::Shift, vk::Minus)); // minus, 20 ms later
    std::vector<std::int16_t> followUps;
    desk.timers.advance(200, [&](TimerId id) {
        if (id != TimerId::TimerPlusMinus) return;
        desk.timers.setEnabled(TimerId::TimerPlusMinus, false); // the follow-up runs once
        followUps.push_back(program.watch.toggleIsPlus);
        desk.timers.setEnabled(TimerId::Timer1, true);
    });
    EXPECT_EQ(followUps, std::vector<std::int16_t>{0});
    EXPECT_EQ(desk.timers.now, 220u);
}

// Alone it asks for the primary snapshot, with Ctrl or Alt for the alternative one; with any
// other modifiers it is swallowed all the same and asks for nothing.
TEST_F(KeyboardTest, AFunctionKeyAsksForTheSnapshotItsModifiersChoose) {
    const std::pair<std::int16_t, std::int16_t> cases[] = {{0, 2}, {1, 0}, {2, 3}, {4, 3}, {3, 0},
                                                           {5, 0}, {6, 0}, {7, 0}, {-1, 0}};
    for (auto [shift, request] : cases) {
        program.shell.snapAction = 0;
        program.shell.intervalCount = 5;
        desk.timers.changes.clear();
        const HookVerdict down =
            handlers.keyDownHook(HookInstance::HookFunctionKey, 123, shift, KeyOrigin::User);
        const HookVerdict up =
            handlers.keyUpHook(HookInstance::HookFunctionKey, 123, shift, KeyOrigin::User);
        EXPECT_TRUE(down.discard && up.discard) << shift;
        handlers.runFollowUp(up.followUp);
        EXPECT_EQ(program.shell.snapAction, request) << shift;
        if (request) {
            EXPECT_EQ(program.shell.intervalCount, 0);
            EXPECT_EQ(desk.timers.changes,
                      (Changes{{TimerId::TimerGrab, false}, {TimerId::TimerGrab, true}}));
        } else {
            EXPECT_EQ(program.shell.intervalCount, 5);
            EXPECT_TRUE(desk.timers.changes.empty());
        }
    }
}

TEST_F(KeyboardTest, OnlyTheChosenFunctionKeyAloneOrWithCtrlOrAltIsWatched) {
    using Call = fake::FakeInput::MemberCall;
    for (std::int16_t functionKey : {12, 2, 1}) {
        program.settings.functionKey = functionKey;
        desk.input.memberCalls.clear();
        registerFunctionKeys(program);

        std::vector<Call> expected;
        if (functionKey == 1) {
            expected = {{22, 0}};
        } else {
            expected.push_back({22, 2});
            for (std::uint32_t code = 113; code <= 124; ++code)
                for (std::uint32_t plus : {0u, 131072u, 262144u})
                    expected.push_back({28, code + plus});
            const std::uint32_t chosen = static_cast<std::uint32_t>(functionKey) + 111;
            for (std::uint32_t plus : {0u, 131072u, 262144u})
                expected.push_back({24, chosen + plus});
        }
        EXPECT_EQ(desk.input.memberCalls, expected) << functionKey;

        for (std::uint32_t code = 112; code <= 124; ++code)
            for (std::int16_t shift : {0, 1, 2, 3, 4, 6}) {
                const bool chosen = functionKey != 1 && code == 111u + functionKey &&
                                    (shift == 0 || shift == 2 || shift == 4);
                EXPECT_EQ(desk.input.component.reportsFunctionKey(code, shift), chosen)
                    << functionKey << " " << code << " " << shift;
            }
    }
}

TEST_F(KeyboardTest, TheFunctionKeyNeverReachesTheEditorAndAsksForASnapshot) {
    registerFunctionKeys(program);
    desk.input.userKeys({{123, true}, {123, false}});
    EXPECT_EQ(program.shell.snapAction, snap_action::FunctionKey);
    EXPECT_TRUE(desk.input.delivered[0].discarded && desk.input.delivered[1].discarded);
    desk.input.userKeys(chord(vk::Alt, vk::F12));
    EXPECT_EQ(program.shell.snapAction, snap_action::FunctionKeyAltered);
    program.shell.snapAction = 0;
    desk.input.userKeys(
        chord(vk::Shift, vk::F12)); // Shift+F12 is not watched: it reaches the editor
    desk.input.userKeys({{122, true}, {122, false}});
    EXPECT_EQ(program.shell.snapAction, snap_action::None);
    EXPECT_FALSE(desk.input.delivered.back().discarded);
}

TEST_F(KeyboardTest, HeldCtrlCGetsThroughOnceUntilReleased) {
    desk.editor.setText("abc", 0);
    desk.input.userKeys({{17, true}, {'A', true}, {'A', false}});
    desk.input.userKeys({{'C', true}, {'C', true}, {'C', true}});
    std::vector<bool> discarded;
    for (auto& d : desk.input.delivered)
        discarded.push_back(d.discarded);
    EXPECT_EQ(discarded, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(program.keyboard.repeatCount, 2);
    desk.input.userKeys({{'C', false}, {17, false}});
    EXPECT_EQ(program.keyboard.repeatCount, 0);
    EXPECT_EQ(desk.editor.clipboard, "abc");
}

TEST_F(KeyboardTest, ButtonPressClosesTheShownPopupAndTracksTheButton) {
    program.shell.popupShown = 1;
    desk.input.mouse(mouse_msg::Move);
    EXPECT_EQ(desk.popup.hides, 0);
    desk.input.mouse(mouse_msg::RightDown);
    EXPECT_EQ(program.shell.popupShown, 0);
    EXPECT_EQ(desk.popup.hides, 1);
    EXPECT_EQ(program.keyboard.mouseButtonHeld, 1);
    desk.input.mouse(mouse_msg::RightUp);
    desk.input.mouse(mouse_msg::LeftDown); // no popup shown: nothing to close
    EXPECT_EQ(desk.popup.hides, 1);
    program.shell.popupShown = 1;
    desk.input.mouse(mouse_msg::LeftUp); // a release does not close it
    EXPECT_EQ(program.shell.popupShown, 1);
    EXPECT_EQ(program.keyboard.mouseButtonHeld, 0);
}

// A snapshot's keys against a scripted user typing "Hi 4" between them: each step's keys pass
// its guard and act in the editor, the user's keys are swallowed and recorded, and typing the
// recorded keys afterwards puts them where the user meant them.
TEST_F(KeyboardTest, InjectedKeysPassTheirStepWhileTheUsersKeysAreHeldBack) {
    desk.editor.setText("hello world", 5);
    desk.editor.clipboard = "(!)";
    desk.input.scriptUser(2, *parseSendKeys("+h"));  // between Left and Right
    desk.input.scriptUser(4, *parseSendKeys("i"));   // between Right and the paste
    desk.input.scriptUser(12, *parseSendKeys(" 4")); // between Ctrl+A and Ctrl+C
    program.keyboard.setKeyGuardState(key_guard_state::Locked);
    EXPECT_TRUE(send(1, "{LEFT}{RIGHT}"));
    EXPECT_TRUE(send(2, "^v"));
    EXPECT_TRUE(send(3, "^a^c"));
    EXPECT_EQ(desk.editor.clipboard, "hello(!) world");
    EXPECT_EQ(program.keyboard.replayKeys(), "Hi 4");
    EXPECT_TRUE(send(6, "^z"));
    EXPECT_EQ(desk.editor.text, "hello world");

    for (const auto& d : desk.input.delivered)
        EXPECT_EQ(d.discarded, !d.fromProgram);

    program.keyboard.setKeyGuardState(0);
    EXPECT_TRUE(sendKeys(desk.input, program.keyboard.replayKeys()));
    program.keyboard.clearReplayKeys();
    EXPECT_EQ(desk.editor.text, "helloHi 4 world");
}

TEST_F(KeyboardTest, AlternativeMethodKeysSelectFromAHundredLinesAboveTheCaret) {
    desk.editor.setText("one\r\ntwo\r\nthree", 6);
    program.keyboard.setKeyGuardState(key_guard_state::Locked);
    EXPECT_TRUE(send(8, "{HOME}"));
    EXPECT_TRUE(send(9, "{UP 100}"));
    EXPECT_TRUE(send(10, "+{DOWN 100}"));
    EXPECT_TRUE(send(11, "+{END}"));
    EXPECT_TRUE(send(12, "^c"));
    EXPECT_EQ(desk.editor.clipboard, "one\r\ntwo\r\nthree");
    EXPECT_TRUE(send(4, "{END}{RIGHT}"));
    EXPECT_EQ(desk.editor.caret, desk.editor.text.size());
    for (const auto& d : desk.input.delivered)
        EXPECT_FALSE(d.discarded);
}

TEST_F(KeyboardTest, MenuSelectAllAndACommandTheEditorIgnores) {
    desk.editor.setText("some notes", 3);
    desk.editor.copyWorks = false;
    desk.editor.clipboard = "(!)";
    program.keyboard.setKeyGuardState(key_guard_state::Locked);
    EXPECT_TRUE(send(13, "%ea"));
    EXPECT_EQ(desk.editor.selection(), "some notes");
    EXPECT_TRUE(send(12, "^c"));
    EXPECT_EQ(desk.editor.clipboard, "(!)");
    // Keys of one step sent under another step's state are held back.
    EXPECT_TRUE(send(12, "{BS 3}"));
    EXPECT_EQ(desk.editor.text, "some notes");
}

} // namespace
} // namespace snapkin
