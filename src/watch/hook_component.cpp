#include "watch/hook_component.h"

namespace snapkin {

namespace {

struct Modifier {
    std::uint32_t reportedCode; // vk::Shift, vk::Ctrl or vk::Alt
    std::uint16_t bit;          // in modifiersDown
    std::int16_t shiftstate;
};

// The generic code and the left and right codes of Shift, Ctrl and Alt.
const Modifier* modifierOf(std::uint32_t virtualKey) {
    using namespace shift_state;
    static constexpr Modifier table[] = {
        {vk::Shift, 1 << 0, Shift}, {vk::Ctrl, 1 << 3, Ctrl},   {vk::Alt, 1 << 6, Alt},
        {vk::Shift, 1 << 1, Shift}, {vk::Shift, 1 << 2, Shift}, {vk::Ctrl, 1 << 4, Ctrl},
        {vk::Ctrl, 1 << 5, Ctrl},   {vk::Alt, 1 << 7, Alt},     {vk::Alt, 1 << 8, Alt},
    };
    if (virtualKey >= vk::Shift && virtualKey <= vk::Alt) return &table[virtualKey - vk::Shift];
    if (virtualKey >= vk::LeftShift && virtualKey <= vk::RightAlt)
        return &table[3 + virtualKey - vk::LeftShift];
    return nullptr;
}

void setModifierBit(std::uint16_t& modifiersDown, const Modifier& modifier, bool down) {
    if (down)
        modifiersDown |= modifier.bit;
    else
        modifiersDown &= static_cast<std::uint16_t>(~modifier.bit);
}

std::int16_t shiftstateOf(std::uint16_t modifiersDown) {
    std::int16_t s = 0;
    if (modifiersDown & 0007) s |= shift_state::Shift;
    if (modifiersDown & 0070) s |= shift_state::Ctrl;
    if (modifiersDown & 0700) s |= shift_state::Alt;
    return s;
}

} // namespace

HookComponent::Outcome HookComponent::keyEvent(std::uint32_t virtualKey, bool down,
                                               KeyOrigin origin) {
    std::uint32_t keyCode = virtualKey;
    std::uint16_t& ownModifiers = origin == KeyOrigin::Program ? programModifiers_ : userModifiers_;
    // A modifier's own press and release include it in the shiftstate.
    const Modifier* modifier = modifierOf(virtualKey);
    if (modifier) {
        keyCode = modifier->reportedCode;
        if (down) setModifierBit(ownModifiers, *modifier, true);
    }
    std::int16_t shiftstate = shiftstateOf(
        origin == KeyOrigin::Program ? userModifiers_ | programModifiers_ : userModifiers_);
    if (modifier && !down) setModifierBit(ownModifiers, *modifier, false);
    if (!modifier && virtualKey < pressShiftstate_.size()) {
        std::int8_t& pressed = pressShiftstate_[virtualKey];
        if (down) {
            if (pressed < 0) pressed = static_cast<std::int8_t>(shiftstate); // not auto-repeats
        } else {
            if (pressed >= 0) shiftstate = pressed;
            pressed = -1;
        }
    }

    Outcome out;
    if (!handlers_) return out;
    auto ask = [&](HookInstance instance) {
        const HookVerdict v = down ? handlers_->keyDownHook(instance, keyCode, shiftstate, origin)
                                   : handlers_->keyUpHook(instance, keyCode, shiftstate, origin);
        out.discard = out.discard || v.discard;
        if (v.followUp) out.followUps[static_cast<std::size_t>(out.followUpCount++)] = v.followUp;
    };
    ask(HookInstance::Hook);
    if (keyCode == vk::C && (!down || shiftstate == shift_state::Ctrl))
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
    if (const Modifier* modifier = modifierOf(virtualKey)) {
        setModifierBit(userModifiers_, *modifier, down);
        // The program's own presses end within each send: a missed release must not outlast it.
        setModifierBit(programModifiers_, *modifier, false);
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
