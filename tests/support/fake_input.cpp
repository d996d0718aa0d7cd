/*
 * Key events pass through the hook component before they reach the fake editor. send walks the
 * program's events one by one, first delivering any scripted user keys filed under the current
 * program-event count, so user typing lands between the program's keys. deliver asks the component
 * about each key-down or key-up with its origin and records the outcome. It then runs the
 * follow-ups at once, and passes the key on to the editor only if it was not discarded. With late
 * set, a passing key waits in lateKeys for releaseLate instead. attach must come first, since
 * follow-ups run through the stored handlers.
 */
#include "fake_input.h"

namespace snapkin::fake {

void FakeInput::attach(HookHandlers& handlers) {
    handlers_ = &handlers;
    component.setHandlers(&handlers);
}

bool FakeInput::send(const std::vector<KeyEvent>& events) {
    if (onSend) onSend(events);
    // A timed-out send delivers nothing and leaves programEvents_ unchanged, so scripted user keys
    // stay pending for a later send.
    if (sendsTimeOut) return false;
    for (const KeyEvent& e : events) {
        // Scripts are filed by absolute event count: with programEvents_ at 5, scriptUser(2, keys)
        // files them at 7, so they arrive just before the third event sent from then on.
        const auto [from, to] = script_.equal_range(programEvents_);
        for (auto it = from; it != to; ++it)
            userKeys(it->second);
        // Erased after running so each scripted batch is typed only once.
        script_.erase(from, to);
        ++programEvents_;
        deliver(e, true);
    }
    return true;
}

void FakeInput::releaseLate() {
    if (lateKeys.empty()) return;
    // Hands over one held key per call, oldest first, straight to the editor, because it already
    // passed the hooks when first delivered.
    const KeyEvent event = lateKeys.front();
    lateKeys.erase(lateKeys.begin());
    editor_.key(event);
}

void FakeInput::userKeys(const std::vector<KeyEvent>& events) {
    for (const KeyEvent& e : events)
        deliver(e, false);
}

void FakeInput::mouse(std::uint32_t msg) {
    runFollowUps(component.mouseEvent(msg));
}

void FakeInput::scriptUser(std::size_t beforeProgramEvent, std::vector<KeyEvent> events) {
    script_.emplace(programEvents_ + beforeProgramEvent, std::move(events));
}

void FakeInput::setFunctionKeyReporting(std::int16_t value) {
    memberCalls.push_back({22, static_cast<std::uint32_t>(value)});
    component.setFunctionKeyReporting(value);
}

void FakeInput::addFunctionKeyValue(std::uint32_t keyValue) {
    memberCalls.push_back({24, keyValue});
    component.addFunctionKeyValue(keyValue);
}

void FakeInput::removeFunctionKeyValue(std::uint32_t keyValue) {
    memberCalls.push_back({28, keyValue});
    component.removeFunctionKeyValue(keyValue);
}

void FakeInput::deliver(const KeyEvent& event, bool fromProgram) {
    const KeyOrigin origin = fromProgram ? KeyOrigin::Program : KeyOrigin::User;
    const HookComponent::Outcome outcome = event.down ? component.keyDown(event.keyCode, origin)
                                                      : component.keyUp(event.keyCode, origin);
    delivered.push_back({event, fromProgram, outcome.discard});
    runFollowUps(outcome);
    // A discarded key is still recorded and its follow-ups still run; only the editor never sees
    // it.
    if (outcome.discard) return;
    if (late)
        lateKeys.push_back(event);
    else
        editor_.key(event);
}

void FakeInput::runFollowUps(const HookComponent::Outcome& outcome) {
    for (int i = 0; i < outcome.followUpCount; ++i)
        handlers_->runFollowUp(outcome.followUps[static_cast<std::size_t>(i)]);
}

} // namespace snapkin::fake
