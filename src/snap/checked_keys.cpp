/*
 * Reads the focused editor's text and selection as one state, and sends key steps with a wait
 * bound drawn from their key count and the caller's budget. A destructive step goes out only when
 * its check passes right before it; its results are then learned by polling the editor.
 */
#include "snap/checked_keys.h"

#include <algorithm>

#include "program.h"
#include "snap/capture.h"
#include "watch/send_keys_parser.h"

namespace snapkin {

std::optional<EditorState> readEditorState(Program& program) {
    EditorSelection* editor = program.platform.selection;
    if (!editor) return std::nullopt;
    const std::optional<TextSelection> selection = editor->readFocusedSelection();
    if (!selection) return std::nullopt;
    std::optional<std::u16string> text = editor->readFocusedText();
    // Read again: a selection that moved while the text was read is no state at all.
    if (!text || editor->readFocusedSelection() != selection) return std::nullopt;
    return EditorState{std::move(*text), *selection};
}

AssumedState editorShows(Program& program, EditorState expected) {
    // program is captured by reference, and an unreadable editor never equals expected.
    return
        [&program, expected = std::move(expected)] { return readEditorState(program) == expected; };
}

namespace {

std::uint32_t keyEventCount(const KeyStep& step) {
    const auto events = parseSendKeys(step.keys);
    // Keys that cannot be parsed count as no events.
    return events ? static_cast<std::uint32_t>(events->size()) : 0;
}

} // namespace

bool sendStep(Program& program, const KeyStep& step, const Deadline& budget) {
    // The budget caps the step's own bound: three events ask kKeyStepBoundMs plus three
    // allowances, but a budget with less left wins.
    const std::uint32_t left =
        std::min(kKeyStepBoundMs + kKeyEventAllowanceMs * keyEventCount(step), budget.left());
    if (left == 0) return false;
    program.keyboard.setKeyGuardState(step.guardState);
    program.platform.keys->setWaitBound(left);
    return sendKeys(*program.platform.keys, step.keys);
}

Destructive sendDestructive(Program& program, const KeyStep& step, const Deadline& budget,
                            const AssumedState& assumed) {
    if (!assumed || !assumed()) return Destructive::Refused;
    // The send result is dropped: Sent means only that the check passed, and the editor is read
    // back to learn what arrived.
    sendStep(program, step, budget);
    return Destructive::Sent;
}

bool waitUntil(Program& program, std::uint32_t boundMs, const std::function<bool()>& done) {
    const Deadline bound(*program.platform.clock, boundMs);
    for (;;) {
        // done is tried before the expiry check, so a zero bound still tries it once.
        if (done()) return true;
        if (bound.expired()) return false;
        program.platform.loop->yieldOnce();
    }
}

Watched waitUntilEditorShows(Program& program, std::uint32_t boundMs,
                             const std::function<bool(const EditorState&)>& shown) {
    Watched watched;
    watched.shown = waitUntil(program, boundMs, [&] {
        watched.last = readEditorState(program);
        return watched.last && shown(*watched.last);
    });
    return watched;
}

std::optional<EditorState> waitUntilEditorSettles(Program& program, std::uint32_t boundMs) {
    constexpr std::uint32_t kSettleGapMs = 30;
    const Deadline bound(*program.platform.clock, boundMs);
    std::optional<EditorState> last = readEditorState(program);
    while (!bound.expired()) {
        // A condition that never holds makes this a pause of up to 30 ms with events running;
        // reads A, B, B return B after two pauses.
        waitUntil(program, std::min(kSettleGapMs, bound.left()), [] { return false; });
        std::optional<EditorState> now = readEditorState(program);
        if (now && now == last) return now;
        last = std::move(now);
    }
    return std::nullopt;
}

} // namespace snapkin
