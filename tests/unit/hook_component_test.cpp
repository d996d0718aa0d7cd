#include <gtest/gtest.h>

#include <vector>

#include "watch/hook_component.h"

namespace snapkin {
namespace {

// Records what each instance reports; discards what `discardFrom` names.
struct RecordingHandlers : HookHandlers {
    enum class Key { Down, Up };
    struct Report {
        HookInstance instance;
        Key key;
        std::uint32_t keyCode;
        std::int16_t shiftstate;
        friend bool operator==(const Report&, const Report&) = default;
    };
    std::vector<Report> reports;
    HookVerdict keyDownHook(HookInstance i, std::uint32_t code, std::int16_t shift,
                            KeyOrigin) override {
        reports.push_back({i, Key::Down, code, shift});
        return {i == HookInstance::HookFunctionKey, 0};
    }
    HookVerdict keyUpHook(HookInstance i, std::uint32_t code, std::int16_t shift,
                          KeyOrigin) override {
        reports.push_back({i, Key::Up, code, shift});
        return {false, static_cast<std::uint8_t>(i == HookInstance::HookFunctionKey ? 7 : 0)};
    }
    HookVerdict mouseProc(std::uint32_t msg) override {
        return {true, static_cast<std::uint8_t>(msg)};
    }
    void runFollowUp(std::uint8_t) override {}
};

struct HookComponentTest : ::testing::Test {
    RecordingHandlers handlers;
    HookComponent component;
    HookComponentTest() { component.setHandlers(&handlers); }
    using R = RecordingHandlers::Report;
    static constexpr HookInstance Hook = HookInstance::Hook;
    static constexpr HookInstance CtrlC = HookInstance::HookCtrlC;
    static constexpr HookInstance FKey = HookInstance::HookFunctionKey;
    static constexpr RecordingHandlers::Key Down = RecordingHandlers::Key::Down;
    static constexpr RecordingHandlers::Key Up = RecordingHandlers::Key::Up;
};

TEST_F(HookComponentTest, ShiftStateIncludesAModifiersOwnPressAndRelease) {
    component.keyDown(160); // left Shift
    component.keyDown('A');
    component.keyDown(161); // right Shift as well
    component.keyUp(160);   // the right one is still down
    component.keyUp('A');
    component.keyUp(161);
    component.keyDown('A');
    component.keyDown(162); // left Ctrl
    component.keyDown(165); // right Alt
    component.keyUp(165);
    component.keyUp(17); // a generic Ctrl release does not end the left one
    component.keyUp(162);
    component.keyDown(18);
    component.keyUp(18);
    const std::vector<R> expected = {
        {Hook, Down, 16, 1}, {Hook, Down, 'A', 1}, {Hook, Down, 16, 1},  {Hook, Up, 16, 1},
        {Hook, Up, 'A', 1},  {Hook, Up, 16, 1},    {Hook, Down, 'A', 0}, {Hook, Down, 17, 2},
        {Hook, Down, 18, 6}, {Hook, Up, 18, 6},    {Hook, Up, 17, 2},    {Hook, Up, 17, 2},
        {Hook, Down, 18, 4}, {Hook, Up, 18, 4},
    };
    EXPECT_EQ(handlers.reports, expected);
}

// The user's keys and the program's interleave: the program's Ctrl counts for its own keys
// only, the user's Shift for both; a release the hook missed is corrected for both.
TEST_F(HookComponentTest, TheProgramsModifiersCountOnlyForItsOwnKeys) {
    const KeyOrigin user = KeyOrigin::User, program = KeyOrigin::Program;
    component.keyDown(162, program); // the program's Ctrl
    component.keyDown('E', user);
    component.keyDown('V', program);
    component.keyDown(160, user); // the user's Shift
    component.keyUp('E', user);
    component.keyUp('V', program);
    component.setModifierDown(160, false); // both releases missed
    component.setModifierDown(162, false);
    component.keyDown('Z', program);
    const std::vector<R> expected = {
        {Hook, Down, 17, 2}, {Hook, Down, 'E', 0}, {Hook, Down, 'V', 2}, {Hook, Down, 16, 1},
        {Hook, Up, 'E', 0},  {Hook, Up, 'V', 2},   {Hook, Down, 'Z', 0},
    };
    EXPECT_EQ(handlers.reports, expected);
}

TEST_F(HookComponentTest, CtrlCInstanceSeesCtrlCPressesAndEveryReleaseOfC) {
    component.keyDown(17);
    component.keyDown('C');
    component.keyDown('C'); // auto-repeat
    component.keyUp(17);
    component.keyUp('C');   // Ctrl let go first
    component.keyDown('C'); // plain c
    component.keyUp('C');
    std::vector<R> ctrlC;
    for (const R& r : handlers.reports)
        if (r.instance == CtrlC) ctrlC.push_back(r);
    const std::vector<R> expected = {{CtrlC, Down, 'C', 2},
                                     {CtrlC, Down, 'C', 2},
                                     {CtrlC, Up, 'C', 2}, // judged as its press
                                     {CtrlC, Up, 'C', 0}};
    EXPECT_EQ(ctrlC, expected);
}

// A key's release is judged as its press was, whichever key the user lets go first, so a
// swallowed toggle or function key press always gets its release.
TEST_F(HookComponentTest, AKeysReleaseCarriesTheShiftstateOfItsFirstPress) {
    component.keyDown(17);
    component.keyDown(189); // Ctrl+minus
    component.keyUp(17);    // Ctrl let go first
    component.keyDown(189); // an auto-repeat is judged as it comes
    component.keyUp(189);
    component.keyDown('A'); // a plain a...
    component.keyDown(16);
    component.keyUp('A'); // ...stays plain though Shift came down meanwhile
    component.keyUp('B'); // a release whose press was never seen: as it comes
    component.keyUp(16);
    component.keyUp('A'); // a second release of the same key: as it comes
    const std::vector<R> expected = {
        {Hook, Down, 17, 2}, {Hook, Down, 189, 2}, {Hook, Up, 17, 2},   {Hook, Down, 189, 0},
        {Hook, Up, 189, 2},  {Hook, Down, 'A', 0}, {Hook, Down, 16, 1}, {Hook, Up, 'A', 0},
        {Hook, Up, 'B', 1},  {Hook, Up, 16, 1},    {Hook, Up, 'A', 0},
    };
    EXPECT_EQ(handlers.reports, expected);
}

TEST_F(HookComponentTest, FunctionKeyInstanceReportsAddedValuesWhileSwitchedOn) {
    component.addFunctionKeyValue(123 + 131072); // Ctrl+F12
    component.keyDown(17);
    auto out = component.keyDown(123);
    EXPECT_FALSE(out.discard); // reporting still off
    component.setFunctionKeyReporting(2);
    out = component.keyDown(123);
    EXPECT_TRUE(out.discard);
    out = component.keyUp(123);
    ASSERT_EQ(out.followUpCount, 1);
    EXPECT_EQ(out.followUps[0], 7);
    EXPECT_EQ(handlers.reports.back(), (R{FKey, Up, 123, 2}));
    out = component.keyDown(123);
    component.keyUp(17); // Ctrl let go first: the release is still Ctrl+F12
    out = component.keyUp(123);
    ASSERT_EQ(out.followUpCount, 1);
    EXPECT_EQ(handlers.reports.back(), (R{FKey, Up, 123, 2}));
    EXPECT_FALSE(component.keyDown(123).discard); // F12 alone was not added
    component.removeFunctionKeyValue(123 + 131072);
    component.addFunctionKeyValue(0x7FFFFFFF); // a value no key event can have is ignored
    EXPECT_FALSE(component.reportsFunctionKey(123, 2));
}

TEST_F(HookComponentTest, MouseMessagesAreNeverDiscarded) {
    const auto out = component.mouseEvent(513);
    EXPECT_FALSE(out.discard);
    ASSERT_EQ(out.followUpCount, 1);
    EXPECT_EQ(out.followUps[0], 513 & 0xFF);
}

} // namespace
} // namespace snapkin
