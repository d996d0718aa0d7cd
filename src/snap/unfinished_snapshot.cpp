/*
 * Ends a snapshot whose keys the editor left unhandled, then decides tick by tick when the user's
 * clipboard can come back from its backup. endUnfinishedSnapshot records in SnapState the
 * clipboard's sequence number with the marker on it and the tick of the end, and sets the pending
 * flag. clipboardReturnPending, called each tick, reads that state and checks what the clipboard
 * holds. It clears the flag through returnEnded once the backup is restored, or once a newer copy
 * means no restore is needed. The tell helpers build the notices, adding the held-back keys when
 * there are any.
 */
#include "snap/unfinished_snapshot.h"

#include <string_view>

#include "clipstore/clipboard_backup.h"
#include "clipstore/clipboard_session.h"
#include "program.h"
#include "snap/text_extract.h"

namespace snapkin {

namespace {

void tell(Program& program, const std::string& text) {
    // Without a notices object nothing is shown.
    if (program.platform.notices) program.platform.notices->show(text);
}

std::string withKeys(std::string text, const std::string& keysNotTyped) {
    // With no keys held back, the notice is left as it is.
    if (!keysNotTyped.empty()) text += std::string(kKeysNotTypedNotice) + keysNotTyped;
    return text;
}

enum class Holds { OnlyTheMarker, TheMarkedCopy, SomethingElse, Unknown };

// What the clipboard holds now, as far as the return goes.
Holds clipboardHolds(Program& program) {
    // An unchanged sequence number means nothing replaced the marker, so the clipboard need not be
    // opened.
    if (program.platform.clipboard->sequenceNumber() == program.snap.markerSequence)
        return Holds::OnlyTheMarker;
    // The callback answers true at once, so the open is tried only once; a clipboard held
    // elsewhere gives Unknown and the check repeats on the next tick.
    std::optional<ClipboardSession> session = openClipboardUnless(program.platform, [] {
        return true; // one try: the next tick asks again
    });
    if (!session) return Holds::Unknown;
    bool marked = false;
    // Only the text format is searched for the marker.
    session->clipboard().readBlock(kFormatText, [&](std::span<const std::uint8_t> bytes) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        marked = text.find(kCaretMarker) != std::string_view::npos;
    });
    // The editor's late copy holds the marker; a copy the user made since is theirs to keep.
    return marked ? Holds::TheMarkedCopy : Holds::SomethingElse;
}

void returnEnded(Program& program) {
    // With the flag cleared, the next call to clipboardReturnPending returns false at once.
    program.snap.clipboardReturnPending = false;
    noteSnapshotEnded(program);
}

} // namespace

void endUnfinishedSnapshot(Program& program, std::uint32_t markerSequence) {
    KeyboardState& keyboard = program.keyboard;
    // The held keys are only named in the notice, never typed.
    const std::string heldKeys = keyboard.takeReplayKeys(true);
    keyboard.setKeyGuardState(key_guard_state::Idle);
    program.platform.keys->setWaitBound(0);
    SnapState& snap = program.snap;
    snap.clipboardReturnPending = true;
    snap.markerSequence = markerSequence;
    // Start of the grace period: ended at tick 1000, the marker-only clipboard waits until tick
    // 31000.
    snap.unfinishedAt = program.platform.clock->tickCount();
    tell(program, withKeys(kUnfinishedNotice, heldKeys) + kClipboardLaterNotice);
}

void tellMarkerLeft(Program& program, const std::string& keysNotTyped) {
    tell(program, withKeys(kMarkerLeftNotice, keysNotTyped));
}

void tellKeysNotTyped(Program& program, const std::string& keysNotTyped) {
    if (!keysNotTyped.empty()) tell(program, withKeys(kCaretNotBackNotice, keysNotTyped));
}

void tellNotTaken(Program& program, const char* notice) {
    tell(program, notice);
}

bool clipboardReturnPending(Program& program) {
    SnapState& snap = program.snap;
    if (!snap.clipboardReturnPending) return false;
    const bool graceOver =
        program.platform.clock->tickCount() - snap.unfinishedAt >= kLatePasteGraceMs;
    // A marker-only clipboard within its grace, or an unreadable one, keeps waiting. A marker-only
    // clipboard after its grace, or the marked copy, leads to the restore below. Anything else
    // ends the wait without a restore.
    switch (clipboardHolds(program)) {
    case Holds::OnlyTheMarker:
        if (!graceOver) return true;
        break;
    case Holds::TheMarkedCopy:
        break;
    case Holds::SomethingElse:
        returnEnded(program);
        return false;
    case Holds::Unknown:
        return true;
    }
    // A restore that fails keeps the return pending, so it is tried again on the next tick.
    if (!restoreUserClipboard(program, [] { return true; })) return true;
    returnEnded(program);
    return false;
}

} // namespace snapkin
