#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "fake_editor.h"
#include "platform/hooks.h"
#include "platform/key_sender.h"
#include "watch/hook_component.h"

namespace snapkin::fake {

// Keyboard and mouse input as Windows delivers it: every key event, the program's synthesized
// ones included, passes the installed hook handlers first (through the same hook component the
// Win32 layer uses) and reaches the editor only when no handler discarded it. Follow-ups run
// at once, in input order, as if the user-interface thread were pumping.
class FakeInput : public Hooks, public KeySender {
public:
    explicit FakeInput(FakeEditor& editor) : editor_(editor) {}

    // Installs the program's hook handlers.
    void attach(HookHandlers& handlers);

    // The program's keys. Processed before it returns, with the scripted user's keys mixed in.
    bool send(const std::vector<KeyEvent>& events) override;
    void setWaitBound(std::uint32_t ms) override { waitBounds.push_back(ms); }

    // The user at the keyboard and the mouse.
    void userKeys(const std::vector<KeyEvent>& events);
    void mouse(std::uint32_t msg);
    // A scripted user who types `events` just before the program's n-th sent event, counting
    // every event of every send from now on from 0.
    void scriptUser(std::size_t beforeProgramEvent, std::vector<KeyEvent> events);

    void setFunctionKeyReporting(std::int16_t value) override;
    void addFunctionKeyValue(std::uint32_t keyValue) override;
    void removeFunctionKeyValue(std::uint32_t keyValue) override;

    struct Delivered {
        KeyEvent event;
        bool fromProgram;
        bool discarded;
    };
    std::vector<Delivered> delivered; // every key event, in input order
    // Runs at the start of every send of the program's keys (what the test watches then).
    std::function<void(const std::vector<KeyEvent>&)> onSend;
    // The bounds the program set for its sends, in order.
    std::vector<std::uint32_t> waitBounds;
    // When set, a send processes nothing and answers false (a target that does not respond).
    bool sendsTimeOut = false;
    // When set, the keys that pass the hooks reach the editor only as releaseLate() lets them,
    // as a slow editor handles its queued input after the keys count as sent.
    bool late = false;
    std::vector<KeyEvent> lateKeys;
    void releaseLate();
    // Calls to the members 22 (value), 24 (+ value) and 28 (- value), in order.
    struct MemberCall {
        int member;
        std::uint32_t value;
        friend bool operator==(const MemberCall&, const MemberCall&) = default;
    };
    std::vector<MemberCall> memberCalls;
    HookComponent component;

private:
    void deliver(const KeyEvent& event, bool fromProgram);
    void runFollowUps(const HookComponent::Outcome& outcome);

    FakeEditor& editor_;
    HookHandlers* handlers_ = nullptr;
    std::size_t programEvents_ = 0;
    std::multimap<std::size_t, std::vector<KeyEvent>> script_;
};

} // namespace snapkin::fake
