#include "snap/capture.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "clipstore/clipboard_backup.h"
#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "clipstore/history_flags.h"
#include "clipstore/own_formats.h"
#include "picture/fit_picture.h"
#include "picture/thumbnail.h"
#include "program.h"
#include "snap/checked_keys.h"
#include "snap/description_file.h"
#include "snap/snapshot_archive.h"
#include "snap/snapshot_store.h"
#include "snap/snapshot_text_file.h"
#include "snap/store_trouble.h"
#include "snap/text_extract.h"
#include "snap/unfinished_snapshot.h"
#include "snap/watched_editor.h"
#include "util/binary_file.h"
#include "util/deadline.h"
#include "util/file_replacement.h"
#include "util/file_sealing.h"
#include "util/wait.h"
#include "watch/send_keys_parser.h"

namespace snapkin {

namespace {

// The snapshot sounds play whatever the sound setting says.
constexpr const char* kMarkerAloneSound = "Snapkinoff.wav";
constexpr std::string_view kNoPreview = "Unable to display this format.";

std::string dataFile(const Program& program, const char* name) {
    return program.folders.dataFolder + name;
}

void playAlways(Program& program, const char* sound) {
    program.platform.sound->playAsync(program.folders.appFolder + sound);
}

// What the save of the editor's copy showed.
class CaptureObserver : public SaveObserver {
public:
    CaptureObserver(const OwnFormats& own, bool marker) : own_(own), marker_(marker) {}

    void reset() {
        allOwn = true;
        textSeen = pictureSeen = false;
        extract.clear();
        unicodeText.clear();
        outcome = MarkerOutcome::None;
    }

    void formatEnumerated(ClipboardFormat id) override {
        if (!isOwnFormat(own_, id)) allOwn = false;
    }
    void recordWritten(ClipboardFormat id, std::span<const std::uint8_t> data) override {
        if (id == kFormatDib) pictureSeen = true;
        // Only copied while the clipboard is open: converted once it is closed again.
        if (id == kFormatUnicodeText && unicodeText.empty())
            unicodeText.assign(data.begin(),
                               data.begin() + std::min(data.size(), 2 * kSnapshotTextLimit));
        if (id != kFormatText) return;
        textSeen = true;
        const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
        if (marker_) {
            MarkedExtract marked = markedExtract(text);
            extract = std::move(marked.extract);
            outcome = marked.outcome;
        } else {
            extract = plainExtract(text);
        }
    }

    bool allOwn = true; // true until a format that is not one of the program's own shows up
    bool textSeen = false;
    bool pictureSeen = false;
    std::string extract;
    Bytes unicodeText; // the head of the Unicode text record
    MarkerOutcome outcome = MarkerOutcome::None;

private:
    const OwnFormats& own_;
    bool marker_;
};

// Before the keyboard is locked: waits, letting events run, until no key or mouse button is
// held.
bool waitForReleasedKeys(Program& program) {
    const Deadline bound(*program.platform.clock, kHeldKeysBoundMs);
    while (program.keyboard.keyOrButtonHeld()) {
        if (bound.expired()) return false;
        program.platform.loop->yieldOnce();
    }
    return true;
}

std::uint32_t keyEventCount(const std::vector<KeyStep>& steps) {
    std::uint32_t count = 0;
    for (const KeyStep& step : steps) {
        const auto events = parseSendKeys(step.keys);
        count += events ? static_cast<std::uint32_t>(events->size()) : 0;
    }
    return count;
}

// Where a control that answers the selection messages showed its caret around the marker's
// paste; nothing is known of other editors.
struct MarkerPlace {
    std::optional<TextSelection> before; // the bare caret where the marker goes
    std::optional<TextSelection> after;  // the caret once the paste keys were processed
    bool known() const { return before && after; }
    // The three marker characters went in right before `after`.
    bool pasted() const {
        return known() && before->start == before->end && after->start == after->end &&
               after->end == before->end + kCaretMarker.size();
    }
};

std::optional<TextSelection> readFocused(Program& program) {
    EditorSelection* editor = program.platform.selection;
    return editor ? editor->readFocusedSelection() : std::nullopt;
}

// The arrow keys that settle the caret move it where they cannot go back (at the document's
// start) and collapse a selection; a control whose selection was read gets its caret back
// where it stood, bare, so that the marker goes exactly there.
void caretBackForMarker(Program& program, const TextSelection& selection) {
    TextSelection bare = selection;
    bare.start = bare.end = selection.caret();
    bare.caretAtStart = false;
    program.platform.selection->putFocusedSelection(bare);
}

// An editor that answers no selection message gets the arrows one at a time, its caret watched:
// a caret that Left could not move but Right did stood where Left cannot go (the document's
// start, or the start of a selection Left collapsed), and Left takes it back there. Anything
// else, or a caret that cannot be seen, keeps what the two arrows do.
bool settleWatchingCaret(Program& program, const KeyStep& step, const Deadline& budget) {
    EditorSelection& editor = *program.platform.selection;
    const std::optional<CaretSpot> before = editor.foregroundCaretSpot();
    if (!before) return sendStep(program, step, budget);
    if (!sendStep(program, kSettleLeftStep, budget)) return false;
    const std::optional<CaretSpot> afterLeft = editor.foregroundCaretSpot();
    if (!sendStep(program, kSettleRightStep, budget)) return false;
    const std::optional<CaretSpot> afterRight = editor.foregroundCaretSpot();
    if (afterLeft == before && afterRight && afterRight != before)
        return sendStep(program, kSettleLeftStep, budget);
    return true;
}

// The step before the marker's paste: the caret settled and, where it can be, put where the
// user had it.
bool settleCaret(Program& program, const KeyStep& step, const Deadline& budget,
                 const std::optional<TextSelection>& selection) {
    if (!program.platform.selection) return sendStep(program, step, budget);
    if (!selection) return settleWatchingCaret(program, step, budget);
    if (!sendStep(program, step, budget)) return false;
    caretBackForMarker(program, *selection);
    return true;
}

bool sendSteps(Program& program, const std::vector<KeyStep>& steps, const Deadline& budget,
               MarkerPlace* place = nullptr,
               const std::optional<TextSelection>& selection = std::nullopt) {
    for (const KeyStep& step : steps) {
        const bool sent = step.check == StepCheck::CaretBeforeMarker
                              ? settleCaret(program, step, budget, selection)
                              : sendStep(program, step, budget);
        if (!sent) return false;
        switch (step.check) {
        case StepCheck::None:
            break;
        case StepCheck::CaretBeforeMarker:
            if (place) place->before = readFocused(program);
            break;
        case StepCheck::CaretAfterMarker:
            if (place) place->after = readFocused(program);
            break;
        }
    }
    return true;
}

// Whether Backspace would delete more than the character before the caret: a control that
// shows a selection (a late select-all) would lose it all.
bool selectionShowing(Program& program) {
    const std::optional<TextSelection> now = readFocused(program);
    return now && now->start != now->end;
}

// Puts the caret marker on the clipboard as plain text, terminator included.
bool putMarker(Clipboard& clipboard) {
    auto block = clipboard.allocateBlock(kCaretMarker.size() + 1);
    if (!block) return false;
    std::span<std::uint8_t> bytes = block->bytes();
    std::copy(kCaretMarker.begin(), kCaretMarker.end(), bytes.begin());
    bytes[kCaretMarker.size()] = 0;
    return clipboard.setData(kFormatText, std::move(block));
}

enum class Prepared {
    Ready,     // cleared, with the marker on it for a marking method
    Untouched, // given up before the clipboard was changed: it is still the user's
    Taken,     // given up after the clipboard was cleared: the user's must be put back
};

// Before any key: a copy the user made since the last tick is backed up first, or it would be lost;
// then the clipboard is cleared, flagged and, for a marking method, the marker put on it. A
// clipboard whose backup could not be kept is left alone: it could not be given back.
Prepared prepareClipboard(Program& program, const SnapRecipe& recipe, const Deadline& budget) {
    const Deadline bound = budget.capped(kClipboardRetryBoundMs);
    const auto giveUp = [&bound] { return bound.expired(); };
    const BackupResult backup = backUpClipboardUnless(program, giveUp);
    if (backup == BackupResult::ClipboardBusy) return Prepared::Untouched;
    // Should the program be ended before the restore, the next start puts the backup back. A
    // Data folder that takes neither file takes no snapshot either: the user is told.
    if (backup == BackupResult::NotKept || !noteSnapshotStarted(program)) {
        reportStoreOutcome(program, false);
        return Prepared::Untouched;
    }
    bool cleared = false;
    for (;;) {
        if (std::optional<ClipboardSession> session =
                openClipboardUnless(program.platform, giveUp)) {
            Clipboard& clipboard = session->clipboard();
            cleared = true;
            // Flagged in the opening that clears it: the marker never shows in a history.
            if (clipboard.empty()) {
                flagForHistories(clipboard, FlagsFor::Program);
                if (!recipe.pasteMarker || putMarker(clipboard)) return Prepared::Ready;
            }
        }
        if (bound.expired()) return cleared ? Prepared::Taken : Prepared::Untouched;
        program.platform.loop->yieldOnce();
    }
}

// The snap sound and its pause, with the clipboard prepared before or after them as the recipe
// says. A clipboard that is not ready ends the snapshot without the sound.
Prepared prepareClipboardAndPause(Program& program, const SnapRecipe& recipe,
                                  const Deadline& budget) {
    const auto pause = [&] {
        // While snapshots cannot be stored, no sound promises one.
        if (!storeInTrouble(program)) playAlways(program, kSnapSound);
        waitMilliseconds(*program.platform.clock, recipe.soundWaitMs);
    };
    if (!recipe.clipboardBeforeSound) pause();
    const Prepared prepared = prepareClipboard(program, recipe, budget);
    if (recipe.clipboardBeforeSound && prepared == Prepared::Ready) pause();
    return prepared;
}

enum class Thumbnail {
    NotNeeded, // the copy holds text, or no picture
    Made,      // the picture's thumbnail is the scratch description's body, and in the preview
    Failed,    // the picture could not be read within the bound
};

// A copy that is a picture without text gets a thumbnail as its preview.
Thumbnail capturePicture(Program& program, const Deadline& budget) {
    Clipboard& clipboard = *program.platform.clipboard;
    if (clipboard.isAvailable(kFormatText) || !clipboard.isAvailable(kFormatDib))
        return Thumbnail::NotNeeded;
    const Deadline bound = budget.capped(kClipboardRetryBoundMs);
    while (!LoadClipboardPicture(program)) {
        if (bound.expired()) return Thumbnail::Failed;
        program.platform.loop->yieldOnce();
    }
    MakeThumbnail(program, dataFile(program, kScratchDescriptionName));
    FitPicture(program);
    return Thumbnail::Made;
}

// The description file of the capture: its preview body, then the description.
bool writeDescriptionFile(Program& program, const CaptureObserver& seen, Thumbnail thumbnail,
                          const std::string& description) {
    FileAttributes& files = *program.platform.files;
    const std::string path = dataFile(program, kScratchDescriptionName);
    if (!seen.textSeen && thumbnail == Thumbnail::Made) {
        // The thumbnail is the body already; the description follows it.
        std::optional<BinaryFile> file = openBinaryFile(files, path, FileHandle::Unguarded);
        if (!file || !file->seekEnd()) return false;
        const bool written = file->write(fitDescription(description));
        return file->close() && written;
    }
    Bytes body;
    putText(body, seen.textSeen ? seen.extract : std::string(kNoPreview));
    const Bytes bytes = descriptionFileBytes(body, description);
    return replaceFile(files, path, FileHandle::Unguarded,
                       [&](BinaryFile& file) { return file.write(bytes); });
}

enum class Saved { Written, InMemory, FileFailed, ClipboardBusy };

// Everything the editor copied goes into "Test.img", watched by `seen`; the clipboard is held
// only while the save runs. A copy to be sealed is read into `toSeal` and written once the
// keyboard is free: sealing a large copy is slow where the system's AES is (Wine's runs at tens
// of megabytes a second), and the file would be held in memory to be sealed all the same.
Saved saveCapture(Program& program, const Deadline& budget, CaptureObserver& seen,
                  std::optional<std::vector<Bytes>>& toSeal) {
    const Deadline bound = budget.capped(kClipboardRetryBoundMs);
    std::optional<ClipboardSession> session =
        openClipboardUnless(program.platform, [&bound] { return bound.expired(); });
    if (!session) return Saved::ClipboardBusy;
    // First of all: a clipboard history that reads the copy after this finds it flagged. The
    // flags are the program's own, so the save leaves them out.
    flagForHistories(session->clipboard(), FlagsFor::Program);
    if (sealingNewFiles()) {
        saveClipboardInChunks(*session, toSeal.emplace(), &seen);
        return Saved::InMemory;
    }
    if (saveClipboardToFile(program, *session, dataFile(program, kScratchImageName), &seen))
        return Saved::Written;
    // The copy is still looked at, in memory, so that the editor can be tidied up.
    seen.reset();
    Bytes image;
    saveClipboardToMemory(*session, image, &seen);
    return Saved::FileFailed;
}

// A copy that gave back only the marker: the marker is deleted again, with its own sound. End
// and Right reach the marker's end only when it stands at the end of the text; a control that
// answers the selection messages showed where the marker went, and whether it went in at all.
// The copy, just read, is the state the backspaces assume: the marker alone, at the caret.
void deleteLoneMarker(Program& program, const MarkerPlace& place, const Deadline& budget) {
    const bool atMarkerEnd =
        place.known()
            ? place.pasted() && program.platform.selection->putFocusedSelection(*place.after)
            : sendStep(program, kCaretToEndStep, budget);
    if (atMarkerEnd) {
        program.keyboard.setKeyGuardState(key_guard_state::Locked);
        program.platform.loop->yieldOnce();
        // The marker stays rather than the backspaces taking a selection with them.
        sendDestructive(program, kDeleteMarkerStep, budget,
                        [&program] { return !selectionShowing(program); });
    }
    playAlways(program, kMarkerAloneSound);
}

// What the editor's copy held, as far as the snapshot goes.
enum class Copied { Document, MarkerAlone };

// After the copy: leaves the editor as the user had it. A copy of only the marker makes no
// snapshot. The undo assumes what the copy just showed: the marker pasted inside the document,
// which the keyboard's guard has kept as it was since.
Copied tidyEditor(Program& program, const SnapRecipe& recipe, const CaptureObserver& seen,
                  const MarkerPlace& place, const Deadline& budget) {
    if (recipe.after == AfterCapture::EndOfSelection) {
        if (seen.textSeen) sendSteps(program, recipe.afterText, budget);
        return Copied::Document;
    }
    switch (seen.outcome) {
    case MarkerOutcome::Alone:
        deleteLoneMarker(program, place, budget);
        return Copied::MarkerAlone;
    case MarkerOutcome::Inside:
        for (const KeyStep& step : recipe.undoInside)
            sendDestructive(program, step, budget,
                            [&seen] { return seen.outcome == MarkerOutcome::Inside; });
        return Copied::Document;
    case MarkerOutcome::None:
        return Copied::Document;
    }
    return Copied::Document;
}

// Some editors keep the whole document selected after the undo, and the arrow keys move a caret
// at the document's start or collapse a selection, so the user's next key would land
// elsewhere: the selection of a control that answers the selection messages is read before the
// keys and put back after them.
std::optional<TextSelection> readSelection(Program& program, const SnapRecipe& recipe) {
    EditorSelection* selection = program.platform.selection;
    if (!recipe.keepSelection || !selection) return std::nullopt;
    return selection->readFocusedSelection();
}

// The held-back keys are typed while the guard still holds back the keys the user types
// meanwhile, which follow in the next round, so that every key lands in the order it was typed.
// Sending is quicker than typing: the rounds soon run dry, and a bound ends them all the same.
// The guard is idle afterwards. Typed keys replace a selection: they go only where the caret
// stands as the user left it (`asLeft`), else they are handed back untyped.
std::string typeReplayKeys(Program& program, const AssumedState& asLeft = {}) {
    KeyboardState& keyboard = program.keyboard;
    // Only keys held back need the caret read back.
    if (asLeft && !keyboard.replayKeys().empty() && !asLeft()) return keyboard.takeReplayKeys(true);
    keyboard.setKeyGuardState(key_guard_state::Replay);
    const Deadline bound(*program.platform.clock, kReplayBoundMs);
    for (;;) {
        const std::string keys = keyboard.takeReplayKeys(bound.expired());
        if (keys.empty()) return {};
        sendKeys(*program.platform.keys, keys);
    }
}

// Whether the snapshot changed the user's clipboard, which its end then puts back.
enum class UsersClipboard { Untouched, Taken };

// The end of every path that locked the keyboard: the editor's selection back while the
// keyboard is still locked (the held-back keys then land where the caret was), the user's
// clipboard back, the held-back keys typed, the keyboard free. A clipboard another program
// holds on to does not keep the keyboard locked: the restore then finishes after the keys are
// typed. A snapshot given up before it changed the clipboard leaves it as it is: putting the
// backup back could only replace a newer copy with an older one. Keys that could not be typed
// where the user left the caret are told, with a marker left in the document.
// The store of a snapshot (`store`) comes once the keyboard is free: the duplicate test and the
// slot's files need no lock, and its end is still the snapshot's.
void finish(Program& program, UsersClipboard clipboard,
            const std::optional<TextSelection>& selection = std::nullopt,
            const AssumedState& asLeft = {}, bool markerLeft = false,
            const std::function<void()>& store = {}) {
    // An editor too busy to answer gets it posted: the whole text may stand selected from the
    // snapshot's select-all, for the next key to replace.
    EditorSelection* editor = program.platform.selection;
    if (selection && !editor->putFocusedSelection(*selection)) editor->postSelection(*selection);
    const Deadline bound(*program.platform.clock, kRestoreBoundMs);
    const bool restored = clipboard == UsersClipboard::Untouched ||
                          restoreUserClipboard(program, [&bound] { return bound.expired(); });
    program.platform.keys->setWaitBound(0);
    const std::string untyped = typeReplayKeys(program, asLeft);
    if (markerLeft)
        tellMarkerLeft(program, untyped);
    else
        tellKeysNotTyped(program, untyped);
    if (!restored) restoreUserClipboard(program);
    if (store) store();
    noteSnapshotEnded(program);
    enforceArchiveCapIfDue(program);
    reportStoreOutcomeIfDue(program);
}

// The editor's copy as the snapshot read it while the keyboard was locked; its files are
// written once the keyboard is free, and only when it is to be stored.
struct SavedCopy {
    CaptureObserver seen;
    Thumbnail thumbnail = Thumbnail::Failed;
    bool read = false;         // the clipboard could be opened and the copy looked at
    bool imageWritten = false; // "Test.img" holds the copy
    std::optional<std::vector<Bytes>> imageToSeal{};
};

void readCopy(Program& program, const Deadline& budget, SavedCopy& copy) {
    copy.thumbnail = capturePicture(program, budget);
    if (copy.thumbnail == Thumbnail::Failed) return;
    const Saved saved = saveCapture(program, budget, copy.seen, copy.imageToSeal);
    copy.read = saved != Saved::ClipboardBusy;
    copy.imageWritten = saved == Saved::Written;
}

// Wine's edit box copies into a clipboard another program holds open all the same, in part: its
// Unicode text replaces the marker's, whose plain text stays. Such a copy reads as the marker
// alone, though its Unicode text is the whole marked document (as far as its head was kept).
constexpr int kHalfCopyAttempts = 3;
bool copiedInPart(const CaptureObserver& seen, const EditorState& marked) {
    if (seen.outcome != MarkerOutcome::Alone || marked.text.size() <= kCaretMarker.size())
        return false;
    Bytes expected; // the marked text as the clipboard holds it, terminator included
    for (char16_t c : marked.text) {
        expected.push_back(static_cast<std::uint8_t>(c & 0xFF));
        expected.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    expected.insert(expected.end(), {0, 0});
    const Bytes& head = seen.unicodeText;
    const bool whole = head.size() >= expected.size() || head.size() >= 2 * kSnapshotTextLimit;
    return whole && std::equal(head.begin(),
                               head.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(head.size(), expected.size())),
                               expected.begin());
}

// The scratch set's files, as every path writes them, then the store. A scratch set that
// could not be written is never stored, and never silently.
void storeCopy(Program& program, const SnapRecipe& recipe, SavedCopy& copy,
               const std::string& description, const std::string& rowText) {
    if (copy.imageToSeal)
        copy.imageWritten = replaceFile(
            *program.platform.files, dataFile(program, kScratchImageName), FileHandle::Guarded,
            [&](BinaryFile& file) {
                return std::all_of(copy.imageToSeal->begin(), copy.imageToSeal->end(),
                                   [&](const Bytes& chunk) { return file.write(chunk); });
            });
    if (!copy.imageWritten ||
        !writeDescriptionFile(program, copy.seen, copy.thumbnail, description))
        return reportStoreOutcome(program, false);
    writeScratchSlotText(program,
                         {rowText, recipe.pasteMarker ? ExtractRule::Marked : ExtractRule::Plain},
                         description);
    writeScratchSnapshotText(
        program, snapshotTextOfUtf16(copy.seen.unicodeText, recipe.pasteMarker), description);
    storeCapture(program, description);
}

// The key method in an editor whose text and selection can be read back (an edit box, a rich
// edit box, Scintilla): each step is seen done before the next, however slowly the editor
// handles keys. The marker goes at the bare caret, the whole text is selected by message (no
// menu, whatever its language), the copy is seen by the clipboard's sequence number, the
// marker comes out, and the user's selection comes back before the held-back keys are typed.
void captureWatched(Program& program, const SnapRecipe& recipe, const std::string& description,
                    const std::string& rowText, std::uint32_t markerSequence,
                    const std::optional<EditorState>& beforePause) {
    Platform& p = program.platform;
    EditorSelection& editor = *p.selection;
    // Keys the user typed before the keyboard was locked may still wait in the editor's queue:
    // the state read before the sound's pause, unchanged after it, shows that they are in.
    std::optional<EditorState> state = readEditorState(program);
    if (!state || state != beforePause) state = waitUntilEditorSettles(program, kEditorStepBoundMs);
    // Nothing was sent yet: the held-back keys go where the user left the caret.
    if (!state) return finish(program, UsersClipboard::Taken);
    const TextSelection users = state->selection;
    const std::u16string usersText = state->text;
    const AssumedState asLeft = editorShows(program, {usersText, users});
    // The marker goes at the caret: a paste over a selection would replace it.
    if (users.start != users.end) {
        const TextSelection bare{users.control, users.caret(), users.caret()};
        if (!editor.putFocusedSelection(bare))
            return finish(program, UsersClipboard::Taken, std::nullopt, asLeft);
        state = readEditorState(program);
        if (!state || state->selection != bare || state->text != usersText)
            return finish(program, UsersClipboard::Taken, users, asLeft);
    }
    const EditorState before = *state;
    const MarkerPaste paste = pasteMarker(program, before);
    switch (paste.outcome) {
    case MarkerPaste::Outcome::Shown:
        break;
    case MarkerPaste::Outcome::NotPasted:
        return finish(program, UsersClipboard::Taken, users, asLeft);
    case MarkerPaste::Outcome::Ignored:
        finish(program, UsersClipboard::Taken, users, asLeft);
        return tellNotTaken(program, kPasteIgnoredNotice);
    case MarkerPaste::Outcome::MayStillCome:
        collapseAfterProbe(program, paste.probed);
        // The paste may still come: the marker stays on the clipboard until it can no longer.
        return endUnfinishedSnapshot(program, markerSequence);
    }
    const EditorState& marked = paste.marked;

    // A copy that landed only in part is made again.
    std::uint32_t sequence = markerSequence;
    EditorCopy editorCopy;
    std::optional<SavedCopy> copy;
    for (int attempt = 0; attempt < kHalfCopyAttempts; ++attempt) {
        editorCopy = copyWholeText(program, marked, sequence);
        if (editorCopy.outcome == EditorCopy::Outcome::MayStillCome) {
            // The whole text stays selected should the editor come back: a key typed then
            // would replace it all. A posted message comes before any input the editor still
            // has to handle, however long it is busy.
            editor.postSelection({users.control, users.caret(), users.caret()});
            collapseAfterProbe(program, editorCopy.probed);
            // The copy may still come and take the clipboard: the user's waits for it.
            return endUnfinishedSnapshot(program, sequence);
        }
        if (recipe.yieldAfterCopy) p.loop->yieldOnce();
        copy.emplace(SavedCopy{CaptureObserver(program.clipStore.ownFormats, true)});
        if (editorCopy.outcome == EditorCopy::Outcome::Copied)
            readCopy(program, Deadline(*p.clock, kLockBudgetMs), *copy);
        if (!copiedInPart(copy->seen, marked)) break;
        sequence = p.clipboard->sequenceNumber();
    }
    const bool markerOut = takeMarkerOut(program, before, marked);
    if (!markerOut) return finish(program, UsersClipboard::Taken, users, asLeft, true);
    if (editorCopy.outcome == EditorCopy::Outcome::Ignored) {
        finish(program, UsersClipboard::Taken, users, asLeft);
        return tellNotTaken(program, kCopyIgnoredNotice);
    }
    if (copy->seen.outcome == MarkerOutcome::Alone) playAlways(program, kMarkerAloneSound);
    if (!copy->read || copy->seen.allOwn || copy->seen.outcome == MarkerOutcome::Alone)
        return finish(program, UsersClipboard::Taken, users, asLeft);
    finish(program, UsersClipboard::Taken, users, asLeft, false,
           [&] { storeCopy(program, recipe, *copy, description, rowText); });
}

// The key method where the editor cannot be read back: the recipe's keys, each step's end
// taken from the key sender, and the editor's copy, seen by the clipboard's sequence number,
// as the sign that every key before it was handled.
void captureByKeys(Program& program, const SnapRecipe& recipe, const std::string& description,
                   const std::string& rowText, const Deadline& budget,
                   std::uint32_t markerSequence) {
    Platform& p = program.platform;
    // The editor marks the caret and copies; the user's typing is held back meanwhile.
    const std::optional<TextSelection> selection = readSelection(program, recipe);
    MarkerPlace place;
    // A clipboard still held by another program is waited for; the paste goes all the same.
    if (recipe.pasteMarker) clipboardFree(program, budget);
    const bool sent = sendSteps(program, recipe.copySteps, budget, &place, selection);
    program.keyboard.setKeyGuardState(key_guard_state::Locked);
    if (recipe.pasteMarker) {
        // Until the copy shows, the paste and the select-all may still be on their way: no
        // other key, and the clipboard stays the marker's.
        const bool copied = waitUntil(program, kEditorStepBoundMs, [&] {
            return p.clipboard->sequenceNumber() != markerSequence;
        });
        if (!copied) {
            // A select-all still on its way would leave the whole text selected for the next
            // key the user types: an arrow, which deletes nothing, follows it.
            sendStep(program, kCollapseSelectionStep, Deadline(*p.clock, kKeyStepBoundMs));
            return endUnfinishedSnapshot(program, markerSequence);
        }
    } else if (!sent) {
        return finish(program, UsersClipboard::Taken, selection);
    }
    if (recipe.yieldAfterCopy) p.loop->yieldOnce();

    SavedCopy copy{CaptureObserver(program.clipStore.ownFormats, recipe.pasteMarker)};
    readCopy(program, budget, copy);
    // Without the copy there is no knowing what the keys did: no undo keys, only the
    // selection goes back.
    if (!copy.read) return finish(program, UsersClipboard::Taken, selection);
    // A copy of only the program's own formats brought nothing new.
    if (copy.seen.allOwn) return finish(program, UsersClipboard::Taken, selection);
    if (tidyEditor(program, recipe, copy.seen, place, budget) == Copied::MarkerAlone)
        return finish(program, UsersClipboard::Taken, selection);
    finish(program, UsersClipboard::Taken, selection, {}, false,
           [&] { storeCopy(program, recipe, copy, description, rowText); });
}

} // namespace

void runCapture(Program& program, const SnapRecipe& recipe, const std::string& description,
                const std::string& rowText) {
    Platform& p = program.platform;
    // The user's clipboard still waits to come back from a snapshot the editor did not finish.
    if (program.snap.clipboardReturnPending) return;
    // A password box is never snapshotted, and gets no key.
    if (p.selection && p.selection->focusedIsPassword()) return;
    // A Data folder that cannot take the snapshot gets none: no key, no sound.
    if (!readyToStore(program)) return;
    if (!waitForReleasedKeys(program)) return;
    // An editor that gets no key is never locked: a key typed meanwhile goes straight to it.
    const bool watched = recipe.pasteMarker && p.selection && p.selection->focusedCanBeWatched();
    if (recipe.watchedOnly && !watched) return;

    program.keyboard.setKeyGuardState(key_guard_state::Locked);
    const std::optional<EditorState> beforePause =
        watched ? readEditorState(program) : std::nullopt;
    const std::uint32_t keyEvents = keyEventCount(recipe.copySteps) +
                                    keyEventCount(recipe.undoInside) +
                                    keyEventCount(recipe.afterText);
    const Deadline budget(*p.clock,
                          recipe.soundWaitMs + kLockBudgetMs + kKeyEventAllowanceMs * keyEvents);
    switch (prepareClipboardAndPause(program, recipe, budget)) {
    case Prepared::Ready:
        break;
    case Prepared::Untouched:
        return finish(program, UsersClipboard::Untouched);
    case Prepared::Taken:
        return finish(program, UsersClipboard::Taken);
    }
    const std::uint32_t markerSequence = p.clipboard->sequenceNumber();
    if (watched)
        return captureWatched(program, recipe, description, rowText, markerSequence, beforePause);
    captureByKeys(program, recipe, description, rowText, budget, markerSequence);
}

} // namespace snapkin
