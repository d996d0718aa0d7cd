#include "watch/hook_component.h"

#include <iterator>
#include <optional>

namespace snapkin {

namespace {

// The modifier keys the hook tells apart: the generic code of each and its left and right
// twins, all reported as the generic code.
struct ModifierKey {
    std::uint32_t code;
    std::uint32_t reportedCode;
    std::int16_t shiftstate;
};
constexpr ModifierKey kModifierKeys[] = {
    {vk::Shift, vk::Shift, shift_state::Shift},
    {vk::LeftShift, vk::Shift, shift_state::Shift},
    {vk::RightShift, vk::Shift, shift_state::Shift},
    {vk::Ctrl, vk::Ctrl, shift_state::Ctrl},
    {vk::LeftCtrl, vk::Ctrl, shift_state::Ctrl},
    {vk::RightCtrl, vk::Ctrl, shift_state::Ctrl},
    {vk::Alt, vk::Alt, shift_state::Alt},
    {vk::LeftAlt, vk::Alt, shift_state::Alt},
    {vk::RightAlt, vk::Alt, shift_state::Alt},
};

// The index of a modifier key in kModifierKeys; none for any other key.
std::optional<std::size_t> modifierOf(std::uint32_t virtualKey) {
    for (std::size_t i = 0; i < std::size(kModifierKeys); ++i)
        if (kModifierKeys[i].code == virtualKey) return i;
    return std::nullopt;
}

} // namespace

std::int16_t HookComponent::HeldModifiers::shiftstate() const {
    static_assert(std::size(kModifierKeys) == kModifierKeyCount);
    std::int16_t s = 0;
    for (std::size_t i = 0; i < std::size(kModifierKeys); ++i)
        if (held_.test(i)) s |= kModifierKeys[i].shiftstate;
    return s;
}

HookComponent::Outcome HookComponent::keyDown(std::uint32_t virtualKey, KeyOrigin origin) {
    return keyTransition(virtualKey, Transition::Press, origin);
}

HookComponent::Outcome HookComponent::keyUp(std::uint32_t virtualKey, KeyOrigin origin) {
    return keyTransition(virtualKey, Transition::Release, origin);
}

HookComponent::Outcome HookComponent::keyTransition(std::uint32_t virtualKey, Transition transition,
                                                    KeyOrigin origin) {
    const bool press = transition == Transition::Press;
    if (const std::optional<std::size_t> modifier = modifierOf(virtualKey)) {
        // A modifier's own press and release count it as held.
        HeldModifiers& own = origin == KeyOrigin::Program ? programModifiers_ : userModifiers_;
        if (press) own.set(*modifier, true);
        const std::int16_t shiftstate = heldShiftstate(origin);
        if (!press) own.set(*modifier, false);
        return askHandlers(kModifierKeys[*modifier].reportedCode, transition, shiftstate, origin);
    }
    const std::int16_t shiftstate = pressShiftstate(virtualKey, transition, heldShiftstate(origin));
    return askHandlers(virtualKey, transition, shiftstate, origin);
}

std::int16_t HookComponent::heldShiftstate(KeyOrigin origin) const {
    const std::int16_t user = userModifiers_.shiftstate();
    return origin == KeyOrigin::Program ? user | programModifiers_.shiftstate() : user;
}

std::int16_t HookComponent::pressShiftstate(std::uint32_t virtualKey, Transition transition,
                                            std::int16_t shiftstate) {
    if (virtualKey >= pressShiftstate_.size()) return shiftstate;
    std::int8_t& pressed = pressShiftstate_[virtualKey];
    if (transition == Transition::Press) {
        if (pressed < 0) pressed = static_cast<std::int8_t>(shiftstate); // not auto-repeats
        return shiftstate;
    }
    const std::int16_t judged = pressed >= 0 ? pressed : shiftstate;
    pressed = -1;
    return judged;
}

HookComponent::Outcome HookComponent::askHandlers(std::uint32_t keyCode, Transition transition,
                                                  std::int16_t shiftstate, KeyOrigin origin) const {
    Outcome out;
    if (!handlers_) return out;
    const bool press = transition == Transition::Press;
    auto ask = [&](HookInstance instance) {
        const HookVerdict v = press ? handlers_->keyDownHook(instance, keyCode, shiftstate, origin)
                                    : handlers_->keyUpHook(instance, keyCode, shiftstate, origin);
        out.discard = out.discard || v.discard;
        if (v.followUp) out.followUps[static_cast<std::size_t>(out.followUpCount++)] = v.followUp;
    };
    ask(HookInstance::Hook);
    if (keyCode == vk::C && (!press || shiftstate == shift_state::Ctrl))
        ask(HookInstance::HookCtrlC);
    if (reportsFunctionKey(keyCode, shiftstate)) ask(HookInstance::HookFunctionKey);
    return out;
}

HookComponent::Outcome HookComponent::mouseEvent(std::uint32_t msg) {
    Outcome out;
    if (!handlers_) return out;
    const HookVerdict v = handlers_->mouseProc(msg);
    if (v.followUp) out.followUps[static_cast<std::size_t>(out.followUpCount++)] = v.followUp;
    return out;
}

void HookComponent::setModifierDown(std::uint32_t virtualKey, bool down) {
    if (const std::optional<std::size_t> modifier = modifierOf(virtualKey)) {
        userModifiers_.set(*modifier, down);
        // The program's own presses end within each send: a missed release must not outlast it.
        programModifiers_.set(*modifier, false);
    }
}

void HookComponent::setFunctionKeyReporting(std::int16_t value) {
    functionKeyReporting_.store(value);
}

void HookComponent::addFunctionKeyValue(std::uint32_t keyValue) {
    setFunctionKeyBit(keyValue, true);
}

void HookComponent::removeFunctionKeyValue(std::uint32_t keyValue) {
    setFunctionKeyBit(keyValue, false);
}

void HookComponent::setFunctionKeyBit(std::uint32_t keyValue, bool on) {
    const std::uint32_t code = keyValue & 0xFFFF, shiftstate = keyValue >> 16;
    if (code >= 256 || shiftstate >= 8) return;
    const std::uint32_t index = shiftstate * 256 + code;
    const std::uint32_t mask = 1u << (index % 32);
    if (on)
        functionKeyValues_[index / 32].fetch_or(mask);
    else
        functionKeyValues_[index / 32].fetch_and(~mask);
}

bool HookComponent::reportsFunctionKey(std::uint32_t keyCode, std::int16_t shiftstate) const {
    if (functionKeyReporting_.load() == 0) return false;
    if (keyCode >= 256 || shiftstate < 0 || shiftstate >= 8) return false;
    const std::uint32_t index = static_cast<std::uint32_t>(shiftstate) * 256 + keyCode;
    return (functionKeyValues_[index / 32].load() >> (index % 32)) & 1u;
}

} // namespace snapkin
