#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "snap/snap_recipe.h"
#include "watch/hook_component.h"
#include "watch/key_guard.h"
#include "watch/keyboard_handlers.h"
#include "watch/keyboard_state.h"
#include "watch/send_keys_parser.h"

namespace snapkin {
namespace {

using Passages = std::set<std::pair<std::int16_t, std::uint32_t>>; // (shiftstate, key code)

// Each snapshot step and the key events it lets through.
const std::map<std::int16_t, Passages> kExpectedGuard = {
    {1, {{0, 37}, {0, 39}}},
    {2, {{2, 17}, {2, 86}}},
    {3, {{2, 17}, {2, 65}, {2, 67}}},
    {4, {{0, 35}, {0, 39}}},
    {5, {{0, 8}}},
    {6, {{2, 17}, {2, 90}}},
    {7, {{0, 37}, {0, 39}, {0, 8}}},
    {8, {{0, 36}}},
    {9, {{0, 38}}},
    {10, {{1, 16}, {1, 40}}},
    {11, {{1, 16}, {1, 35}}},
    {12, {{2, 17}, {2, 67}}},
    {13, {{4, 18}, {4, 69}, {0, 65}}},
};

TEST(GuardTable, EachStepLetsThroughExactlyItsKeysWithItsShiftState) {
    for (const auto& [state, expected] : kExpectedGuard) {
        Passages actual;
        for (std::int16_t shift = 0; shift < 8; ++shift)
            for (std::uint32_t code = 0; code < 256; ++code)
                if (guardLetsThrough(state, code, shift)) actual.insert({shift, code});
        EXPECT_EQ(actual, expected) << "state " << state;
    }
}

// The hook's handlers without the follow-ups, which act on the program.
struct GuardOnly : KeyboardHandlers {
    using KeyboardHandlers::KeyboardHandlers;
    void runFollowUp(std::uint8_t) override {}
};

// Every key event a snapshot sends, as the hook sees it (modifiers folded into the shiftstate),
// passes the guard under the state its step sets: a recipe and the table cannot drift apart.
TEST(GuardTable, EveryStepOfEveryRecipePassesItsOwnGuardState) {
    struct Recipe {
        const char* name;
        std::vector<KeyStep> steps;
    };
    std::vector<Recipe> recipes;
    for (auto [name, recipe] : {std::pair{"primary", primaryRecipe(false)},
                                std::pair{"primary for Notepad", primaryRecipe(true)},
                                std::pair{"alternative", alternativeRecipe()}}) {
        Recipe r{name, recipe.copySteps};
        r.steps.insert(r.steps.end(), recipe.undoInside.begin(), recipe.undoInside.end());
        r.steps.insert(r.steps.end(), recipe.afterText.begin(), recipe.afterText.end());
        recipes.push_back(std::move(r));
    }
    recipes.push_back({"marker alone", {kCaretToEndStep, kDeleteMarkerStep}});
    recipes.push_back({"paste probes", {kProbeLeftStep, kProbeRightStep}});

    for (const Recipe& recipe : recipes) {
        for (const KeyStep& step : recipe.steps) {
            SCOPED_TRACE(std::string(recipe.name) + " " + std::string(step.keys));
            ASSERT_GE(step.guardState, key_guard_state::FirstStep);
            ASSERT_LE(step.guardState, key_guard_state::LastStep);
            KeyboardState keyboard;
            GuardOnly handlers(keyboard);
            HookComponent hook;
            hook.setHandlers(&handlers);
            keyboard.setKeyGuardState(step.guardState);
            const auto events = parseSendKeys(step.keys);
            ASSERT_TRUE(events);
            for (const KeyEvent& e : *events) {
                const HookComponent::Outcome seen =
                    e.down ? hook.keyDown(e.keyCode, KeyOrigin::Program)
                           : hook.keyUp(e.keyCode, KeyOrigin::Program);
                EXPECT_FALSE(seen.discard) << "key " << e.keyCode << (e.down ? " down" : " up");
            }
        }
    }
}

TEST(GuardTable, LockedAndUnknownStatesLetNothingThrough) {
    for (std::int16_t state : {99, 0, 15, 50, -1, 100, 32767})
        for (std::int16_t shift : {0, 1, 2, 4})
            for (std::uint32_t code = 0; code < 256; ++code)
                ASSERT_FALSE(guardLetsThrough(state, code, shift)) << state << " " << code;
}

TEST(RecordingTable, LettersSpaceAndDigitsByShiftState) {
    struct Case {
        std::uint32_t code;
        char none, shift, other;
    };
    const Case cases[] = {
        {'A', 'a', 'A', 0}, {'H', 'h', 'H', 0}, {'Z', 'z', 'Z', 0}, {32, ' ', 0, 0},
        {'0', '0', 0, 0},   {'4', '4', 0, 0},   {'9', '9', 0, 0},   {96, '0', 0, 0},
        {100, '4', 0, 0},   {105, '9', 0, 0},   {13, 0, 0, 0},      {8, 0, 0, 0},
        {187, 0, 0, 0},     {190, 0, 0, 0},     {106, 0, 0, 0},     {16, 0, 0, 0},
        {113, 0, 0, 0},     {64, 0, 0, 0},      {91, 0, 0, 0},      {47, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordedCharacter(c.code, 0), c.none) << c.code;
        EXPECT_EQ(recordedCharacter(c.code, 1), c.shift) << c.code;
        for (std::int16_t other : {2, 3, 4, 5, 6, 7})
            EXPECT_EQ(recordedCharacter(c.code, other), c.other) << c.code << " " << other;
    }
}

struct GuardTest : ::testing::Test {
    KeyboardState keyboard;
    // Press and release with the same shift state, as the hook reports a key typed while
    // the modifiers stay down.
    std::pair<bool, bool> type(std::uint32_t code, std::int16_t shift,
                               KeyOrigin origin = KeyOrigin::User) {
        const bool downDiscarded = hookKeyDown(keyboard, code, shift, origin);
        const bool upDiscarded = hookKeyUp(keyboard, code, shift, origin).discard;
        return {downDiscarded, upDiscarded};
    }
};

TEST_F(GuardTest, LockedGuardSwallowsAndRecordsTypingKeys) {
    keyboard.setKeyGuardState(key_guard_state::Locked);
    // Shift+H, e, l, l, o, Space, 4.
    EXPECT_TRUE(hookKeyDown(keyboard, 16, 1));
    type('H', 1);
    EXPECT_TRUE(hookKeyUp(keyboard, 16, 1).discard);
    for (std::uint32_t code : {'E', 'L', 'L', 'O', ' ', '4'})
        EXPECT_EQ(type(code, 0), std::make_pair(true, true));
    EXPECT_EQ(keyboard.replayKeys(), "Hello 4");

    // Ctrl+C, Alt+F4, Enter, Backspace and punctuation: swallowed, nothing recorded.
    type('C', 2);
    type(115, 4);
    type(13, 0);
    type(8, 0);
    type(190, 0);
    type(186, 1);
    EXPECT_EQ(keyboard.replayKeys(), "Hello 4");

    // A key held down records once.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(hookKeyDown(keyboard, 'X', 0));
    hookKeyUp(keyboard, 'X', 0);
    EXPECT_EQ(keyboard.replayKeys(), "Hello 4x");
}

TEST_F(GuardTest, IdleGuardLetsEverythingThroughAndRecordsNothing) {
    for (std::uint32_t code : {65u, 32u, 52u, 13u, 115u})
        for (std::int16_t shift : {0, 1, 2, 4})
            EXPECT_EQ(type(code, shift), std::make_pair(false, false));
    EXPECT_EQ(keyboard.replayKeys(), "");
}

// A step lets its keys through only as the program sends them; the user's keys are held back
// however they match the step's.
TEST_F(GuardTest, StepKeysPassFromTheProgramWhileTheUsersKeysAreRecorded) {
    const KeyOrigin program = KeyOrigin::Program;
    keyboard.setKeyGuardState(2);
    EXPECT_EQ(type('V', 2, program), std::make_pair(false, false));
    EXPECT_EQ(type('V', 0, program), std::make_pair(true, true));
    EXPECT_EQ(type('V', 2), std::make_pair(true, true)); // the user's Ctrl+V records nothing
    EXPECT_EQ(type('V', 0), std::make_pair(true, true));
    keyboard.setKeyGuardState(13);
    EXPECT_EQ(type('A', 0, program), std::make_pair(false, false));
    EXPECT_EQ(type('A', 4, program), std::make_pair(true, true));
    EXPECT_EQ(type('E', 4, program), std::make_pair(false, false));
    EXPECT_EQ(type('E', 0, program), std::make_pair(true, true));
    EXPECT_EQ(type('A', 0), std::make_pair(true, true));
    EXPECT_EQ(type(vk::Alt, 4), std::make_pair(true, true));
    keyboard.setKeyGuardState(7);
    EXPECT_EQ(type(vk::Backspace, 0, program), std::make_pair(false, false));
    EXPECT_EQ(type(vk::Backspace, 0), std::make_pair(true, true));
    EXPECT_EQ(keyboard.replayKeys(), "va");
}

// While the held-back keys are typed again, the program's keys pass and the user's wait for
// the next round; the guard opens when a round finds nothing left, or when told to.
TEST_F(GuardTest, TheHeldBackKeysAreTakenInRoundsUntilNoneAreLeft) {
    keyboard.setKeyGuardState(key_guard_state::Replay);
    EXPECT_EQ(type('X', 1, KeyOrigin::Program), std::make_pair(false, false));
    EXPECT_EQ(type('Y', 0), std::make_pair(true, true));
    EXPECT_EQ(keyboard.takeReplayKeys(false), "y");
    EXPECT_EQ(keyboard.keyGuardState(), key_guard_state::Replay);
    EXPECT_EQ(keyboard.takeReplayKeys(false), "");
    EXPECT_EQ(keyboard.keyGuardState(), key_guard_state::Idle);

    keyboard.setKeyGuardState(key_guard_state::Replay);
    type('Z', 0);
    EXPECT_EQ(keyboard.takeReplayKeys(true), "z");
    EXPECT_EQ(keyboard.keyGuardState(), key_guard_state::Idle);
    EXPECT_EQ(type('Q', 0), std::make_pair(false, false));
    EXPECT_EQ(keyboard.replayKeys(), "");
}

TEST_F(GuardTest, AKeyIsRecordedOnceWhetherTheLockCoversItsPressItsReleaseOrBoth) {
    // Pressed while locked, released when idle: kept, and its lone release passes.
    keyboard.setKeyGuardState(key_guard_state::Locked);
    EXPECT_TRUE(hookKeyDown(keyboard, 'Q', 0));
    keyboard.setKeyGuardState(0);
    EXPECT_FALSE(hookKeyUp(keyboard, 'Q', 0).discard);
    EXPECT_EQ(keyboard.replayKeys(), "q");
    // Pressed when idle, released while locked: the window had it already.
    EXPECT_FALSE(hookKeyDown(keyboard, 'W', 0));
    keyboard.setKeyGuardState(key_guard_state::Locked);
    EXPECT_TRUE(hookKeyUp(keyboard, 'W', 0).discard);
    // A release whose press was never seen is recorded.
    EXPECT_TRUE(hookKeyUp(keyboard, 'E', 0).discard);
    // Overlapping presses keep the order they were pressed in.
    hookKeyDown(keyboard, 'A', 0);
    hookKeyDown(keyboard, 'B', 0);
    hookKeyUp(keyboard, 'B', 0);
    hookKeyUp(keyboard, 'A', 0);
    EXPECT_EQ(keyboard.replayKeys(), "qeab");
}

// The program's own keys pass the hook between the user's: they are never recorded, and the
// program's A of a menu's select-all does not end the record of the user's A held meanwhile.
TEST_F(GuardTest, TheProgramsOwnKeysNeitherAreRecordedNorEndTheUsersPress) {
    keyboard.setKeyGuardState(1);
    EXPECT_TRUE(hookKeyDown(keyboard, 'A', 0, KeyOrigin::User));
    keyboard.setKeyGuardState(13);
    EXPECT_FALSE(hookKeyDown(keyboard, 'A', 0, KeyOrigin::Program));
    EXPECT_FALSE(hookKeyUp(keyboard, 'A', 0, KeyOrigin::Program).discard);
    keyboard.setKeyGuardState(key_guard_state::Locked);
    EXPECT_TRUE(hookKeyUp(keyboard, 'A', 0, KeyOrigin::User).discard);
    EXPECT_TRUE(hookKeyDown(keyboard, 'B', 0, KeyOrigin::Program));
    EXPECT_TRUE(hookKeyUp(keyboard, 'B', 0, KeyOrigin::Program).discard);
    EXPECT_EQ(keyboard.replayKeys(), "a");
}

TEST_F(GuardTest, HeldFlagsFollowEveryKeyWhateverTheGuardDecides) {
    for (std::int16_t state : {0, 99, 3}) {
        keyboard.setKeyGuardState(state);
        hookKeyDown(keyboard, 16, 1);
        hookKeyDown(keyboard, 17, 3);
        hookKeyDown(keyboard, 18, 7);
        hookKeyDown(keyboard, 'K', 7);
        EXPECT_EQ(keyboard.shiftHeld + keyboard.ctrlHeld + keyboard.altHeld + keyboard.otherKeyHeld,
                  4);
        EXPECT_TRUE(keyboard.keyOrButtonHeld());
        hookKeyUp(keyboard, 'K', 7);
        EXPECT_EQ(keyboard.otherKeyHeld, 0);
        hookKeyUp(keyboard, 18, 7);
        hookKeyUp(keyboard, 17, 3);
        hookKeyUp(keyboard, 16, 1);
        EXPECT_FALSE(keyboard.keyOrButtonHeld()) << state;
    }
    // One flag for all other keys: any release clears it.
    hookKeyDown(keyboard, 'A', 0);
    hookKeyDown(keyboard, 'B', 0);
    hookKeyUp(keyboard, 'A', 0);
    EXPECT_EQ(keyboard.otherKeyHeld, 0);
}

TEST_F(GuardTest, ToggleKeysActOnlyWithTheChosenModifierAlone) {
    struct Case {
        std::int16_t modifier;
        std::int16_t shift;
        std::uint32_t code;
        Toggle toggle;
    };
    const Case cases[] = {
        {0, 1, 107, Toggle::Plus},  {0, 1, 187, Toggle::Plus},  {0, 1, 109, Toggle::Minus},
        {0, 1, 189, Toggle::Minus}, {1, 2, 107, Toggle::Plus},  {1, 2, 189, Toggle::Minus},
        {2, 4, 187, Toggle::Plus},  {2, 4, 109, Toggle::Minus}, {0, 0, 187, Toggle::None},
        {0, 2, 187, Toggle::None},  {0, 3, 187, Toggle::None},  {1, 1, 107, Toggle::None},
        {1, 6, 107, Toggle::None},  {2, 2, 109, Toggle::None},  {0, 1, 'A', Toggle::None},
        {0, 1, 106, Toggle::None},  {3, 1, 107, Toggle::None},
    };
    for (const Case& c : cases) {
        keyboard.plusMinusModifier = c.modifier;
        const bool toggles = c.toggle != Toggle::None;
        EXPECT_EQ(hookKeyDown(keyboard, c.code, c.shift), toggles) << c.modifier << " " << c.code;
        const GuardRelease r = hookKeyUp(keyboard, c.code, c.shift);
        EXPECT_EQ(r.discard, toggles);
        EXPECT_EQ(r.toggle, c.toggle) << c.modifier << " " << c.shift << " " << c.code;
    }
}

TEST_F(GuardTest, ToggleKeysDuringASnapshotAreSwallowedLikeAnyOtherKey) {
    keyboard.plusMinusModifier = 0;
    keyboard.setKeyGuardState(key_guard_state::Locked);
    EXPECT_TRUE(hookKeyDown(keyboard, 187, 1));
    EXPECT_EQ(hookKeyUp(keyboard, 187, 1).toggle, Toggle::None);
    EXPECT_EQ(keyboard.replayKeys(), "");
}

TEST_F(GuardTest, CtrlCPassesOnceUntilReleased) {
    EXPECT_FALSE(ctrlCKeyDown(keyboard));
    EXPECT_TRUE(ctrlCKeyDown(keyboard));
    EXPECT_TRUE(ctrlCKeyDown(keyboard));
    EXPECT_EQ(keyboard.repeatCount, 2);
    ctrlCKeyUp(keyboard);
    EXPECT_EQ(keyboard.repeatCount, 0);
    EXPECT_FALSE(ctrlCKeyDown(keyboard));
    EXPECT_EQ(keyboard.repeatCount, 1);
}

TEST(MouseButtonHeld, LeftAndRightPressesAndReleases) {
    KeyboardState keyboard;
    const std::pair<std::uint32_t, int> steps[] = {{513, 1}, {512, 1}, {514, 0}, {516, 1}, {519, 1},
                                                   {517, 0}, {520, 0}, {513, 1}, {517, 0}};
    for (auto [msg, held] : steps) {
        mouseButtonFlag(keyboard, msg);
        EXPECT_EQ(keyboard.mouseButtonHeld, held) << msg;
    }
}

} // namespace
} // namespace snapkin
