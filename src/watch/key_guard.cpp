#include "watch/key_guard.h"

#include <array>
#include <span>
#include <utility>

#include "program.h"

namespace snapkin {

namespace {

// One row of the guard table: a key code let through with one `shiftstate`.
struct Passage {
    std::int16_t shiftstate;
    std::uint32_t keyCode;
};

using namespace shift_state;
using Press = KeyboardState::Press;
constexpr Passage kLeftRight[] = {{None, vk::Left}, {None, vk::Right}};
constexpr Passage kPaste[] = {{Ctrl, vk::Ctrl}, {Ctrl, 'V'}};
constexpr Passage kSelectAllCopy[] = {{Ctrl, vk::Ctrl}, {Ctrl, 'A'}, {Ctrl, 'C'}};
constexpr Passage kEndRight[] = {{None, vk::End}, {None, vk::Right}};
constexpr Passage kBackspace[] = {{None, vk::Backspace}};
constexpr Passage kUndo[] = {{Ctrl, vk::Ctrl}, {Ctrl, 'Z'}};
constexpr Passage kLeftRightBackspace[] = {
    {None, vk::Left}, {None, vk::Right}, {None, vk::Backspace}};
constexpr Passage kHome[] = {{None, vk::Home}};
constexpr Passage kUp[] = {{None, vk::Up}};
constexpr Passage kShiftDown[] = {{Shift, vk::Shift}, {Shift, vk::Down}};
constexpr Passage kShiftEnd[] = {{Shift, vk::Shift}, {Shift, vk::End}};
constexpr Passage kCopy[] = {{Ctrl, vk::Ctrl}, {Ctrl, 'C'}};
constexpr Passage kMenuSelectAll[] = {{Alt, vk::Alt}, {Alt, 'E'}, {None, 'A'}};
constexpr Passage kShiftLeftRight[] = {{Shift, vk::Shift}, {Shift, vk::Left}, {Shift, vk::Right}};

// The keys each snapshot step sends, by its `KeyGuardState`; idle and locked have no row.
constexpr auto kGuardTable = [] {
    using namespace key_guard_state;
    std::array<std::span<const Passage>, LastStep + 1> table{};
    table[SettleCaret] = kLeftRight;
    table[PasteMarker] = kPaste;
    table[SelectAllCopy] = kSelectAllCopy;
    table[CaretToEnd] = kEndRight;
    table[DeleteMarker] = kBackspace;
    table[Undo] = kUndo;
    table[SettleAndDeleteMarker] = kLeftRightBackspace;
    table[LineStart] = kHome;
    table[LinesUp] = kUp;
    table[SelectLinesDown] = kShiftDown;
    table[SelectToLineEnd] = kShiftEnd;
    table[Copy] = kCopy;
    table[MenuSelectAll] = kMenuSelectAll;
    table[PasteProbe] = kShiftLeftRight;
    return table;
}();

// The first thing both key handlers do: note which modifier keys are held.
void updateHeldFlags(KeyboardState& keyboard, std::uint32_t keyCode, std::int16_t value) {
    switch (keyCode) {
    case vk::Shift:
        keyboard.shiftHeld.store(value);
        break;
    case vk::Ctrl:
        keyboard.ctrlHeld.store(value);
        break;
    case vk::Alt:
        keyboard.altHeld.store(value);
        break;
    default:
        keyboard.otherKeyHeld.store(value);
        break;
    }
}

// The guard table lets a step's keys through only when the program sends them: the user's
// same key would land between the marker's paste and its undo (or replace the select-all's
// whole text), and the undo keys would then delete the wrong characters.
bool blocks(std::int16_t keyGuardState, std::uint32_t keyCode, std::int16_t shiftstate,
            KeyOrigin origin) {
    if (keyGuardState == key_guard_state::Idle) return false;
    if (origin == KeyOrigin::User) return true;
    return keyGuardState != key_guard_state::Replay &&
           !guardLetsThrough(keyGuardState, keyCode, shiftstate);
}

} // namespace

bool guardLetsThrough(std::int16_t keyGuardState, std::uint32_t keyCode, std::int16_t shiftstate) {
    if (keyGuardState < key_guard_state::FirstStep || keyGuardState > key_guard_state::LastStep)
        return false;
    for (const Passage& p : kGuardTable[static_cast<std::size_t>(keyGuardState)])
        if (p.keyCode == keyCode && p.shiftstate == shiftstate) return true;
    return false;
}

char recordedCharacter(std::uint32_t keyCode, std::int16_t shiftstate) {
    if (keyCode >= 'A' && keyCode <= 'Z') {
        if (shiftstate == None) return static_cast<char>(keyCode + 32);
        if (shiftstate == Shift) return static_cast<char>(keyCode);
        return '\0';
    }
    if (shiftstate != None) return '\0';
    if (keyCode == vk::Space || (keyCode >= '0' && keyCode <= '9'))
        return static_cast<char>(keyCode);
    if (keyCode >= vk::Keypad0 && keyCode <= vk::Keypad9)
        return static_cast<char>('0' + (keyCode - vk::Keypad0));
    return '\0';
}

bool isToggleKey(std::uint32_t keyCode) {
    return keyCode == vk::KeypadPlus || keyCode == vk::KeypadMinus || keyCode == vk::PlusEquals ||
           keyCode == vk::Minus;
}

bool isPlusKey(std::uint32_t keyCode) {
    return keyCode == vk::KeypadPlus || keyCode == vk::PlusEquals;
}

bool toggleModifierHeld(std::int16_t shiftstate, std::int16_t plusMinusModifier) {
    switch (plusMinusModifier) {
    case 0:
        return shiftstate == Shift;
    case 1:
        return shiftstate == Ctrl;
    case 2:
        return shiftstate == Alt;
    default:
        return false;
    }
}

// A held-back key is recorded at its press, once however long it auto-repeats, so that a key
// pressed while the keyboard is locked and released after it is typed again all the same. A
// key whose press reached the window before the lock is not typed again at its release; one
// whose press was never seen is recorded at its release.
bool hookKeyDown(KeyboardState& keyboard, std::uint32_t keyCode, std::int16_t shiftstate,
                 KeyOrigin origin) {
    updateHeldFlags(keyboard, keyCode, 1);
    const bool discard = keyboard.judgeAndRecord(
        [&](std::int16_t state, std::string& replay, KeyboardState::Presses& presses) {
            const bool blocked = blocks(state, keyCode, shiftstate, origin);
            if (origin != KeyOrigin::User || keyCode >= presses.size()) return blocked;
            Press& press = presses[keyCode];
            if (!blocked) {
                if (press == Press::Unseen) press = Press::Passed;
                return false;
            }
            const char c = recordedCharacter(keyCode, shiftstate);
            if (c && press == Press::Unseen) {
                replay.push_back(c);
                press = Press::Recorded;
            }
            return true;
        });
    if (discard) return true;
    return isToggleKey(keyCode) &&
           toggleModifierHeld(shiftstate, keyboard.plusMinusModifier.load());
}

GuardRelease hookKeyUp(KeyboardState& keyboard, std::uint32_t keyCode, std::int16_t shiftstate,
                       KeyOrigin origin) {
    updateHeldFlags(keyboard, keyCode, 0);
    const bool discard = keyboard.judgeAndRecord(
        [&](std::int16_t state, std::string& replay, KeyboardState::Presses& presses) {
            const bool blocked = blocks(state, keyCode, shiftstate, origin);
            if (origin != KeyOrigin::User || keyCode >= presses.size()) return blocked;
            const Press press = std::exchange(presses[keyCode], Press::Unseen);
            if (!blocked) return false;
            if (char c = recordedCharacter(keyCode, shiftstate); c && press == Press::Unseen)
                replay.push_back(c);
            return true;
        });
    if (discard) return {true, Toggle::None};
    if (isToggleKey(keyCode) && toggleModifierHeld(shiftstate, keyboard.plusMinusModifier.load()))
        return {true, isPlusKey(keyCode) ? Toggle::Plus : Toggle::Minus};
    return {};
}

bool ctrlCKeyDown(KeyboardState& keyboard) {
    std::int16_t count = keyboard.repeatCount.load();
    if (count < 2) keyboard.repeatCount.store(++count);
    return count > 1;
}

void ctrlCKeyUp(KeyboardState& keyboard) {
    keyboard.repeatCount.store(0);
}

bool isButtonPress(std::uint32_t msg) {
    return msg == mouse_msg::LeftDown || msg == mouse_msg::RightDown;
}

void mouseButtonFlag(KeyboardState& keyboard, std::uint32_t msg) {
    if (isButtonPress(msg)) keyboard.mouseButtonHeld.store(1);
    if (msg == mouse_msg::LeftUp || msg == mouse_msg::RightUp) keyboard.mouseButtonHeld.store(0);
}

void registerFunctionKeys(Program& program) {
    Hooks& hook = *program.platform.hooks;
    const std::int16_t functionKey = program.settings.functionKey;
    if (functionKey == 1) {
        hook.setFunctionKeyReporting(0);
        return;
    }
    hook.setFunctionKeyReporting(2);
    for (std::uint32_t code = vk::F2; code <= vk::F13; ++code) {
        hook.removeFunctionKeyValue(keyValue(code, shift_state::None));
        hook.removeFunctionKeyValue(keyValue(code, shift_state::Ctrl));
        hook.removeFunctionKeyValue(keyValue(code, shift_state::Alt));
    }
    const std::uint32_t chosen = functionKeyCode(functionKey);
    hook.addFunctionKeyValue(keyValue(chosen, shift_state::None));
    hook.addFunctionKeyValue(keyValue(chosen, shift_state::Ctrl));
    hook.addFunctionKeyValue(keyValue(chosen, shift_state::Alt));
}

void publishKeyboardSettings(Program& program) {
    program.keyboard.plusMinusModifier.store(program.settings.plusMinusModifier);
}

} // namespace snapkin
