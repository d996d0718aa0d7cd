#include "clipstore/clipboard_backup.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "clipstore/history_flags.h"
#include "clipstore/own_formats.h"
#include "program.h"
#include "util/binary_file.h"
#include "util/bytes.h"
#include "util/deadline.h"
#include "util/file_path.h"
#include "util/file_replacement.h"

namespace snapkin {

namespace {

std::string backupPath(const Program& program) {
    return program.folders.dataFolder + kClipboardBackupName;
}

void forgetPrivateImage(ClipStoreState& state) {
    std::fill(state.privateImage.begin(), state.privateImage.end(), std::uint8_t{0});
    state.privateImage.clear();
    state.holdsPrivateImage = false;
}

// "Clip.sav" as an image of an empty clipboard: signature and a count of 0.
bool writeEmptyImage(Program& program) {
    Bytes head;
    putI32(head, kImageFileSignature);
    putI32(head, 0);
    return replaceFile(*program.platform.files, backupPath(program), FileHandle::Guarded,
                       [&](BinaryFile& file) { return file.write(head); });
}

} // namespace

namespace {

// A backup that could not be written is retried by a snapshot, not by every tick: the mark
// keeps the ticks quiet while the disk stays full.
BackupResult backUp(Program& program, const std::function<bool()>& giveUp, bool retryNotKept) {
    ClipStoreState& state = program.clipStore;
    Clipboard& clipboard = *program.platform.clipboard;
    if (state.clipboardBackedUp == 1 && clipboard.isAvailable(state.ownFormats[0]) &&
        (state.backupKept || !retryNotKept))
        return BackupResult::Unchanged;

    {
        std::optional<ClipboardSession> session = openClipboardUnless(program.platform, giveUp);
        if (!session) return BackupResult::ClipboardBusy;
        state.clipboardBackedUp = 1;
        if (holdsPrivateContent(program, session->clipboard())) {
            forgetPrivateImage(state);
            saveClipboardToMemory(*session, state.privateImage);
            state.holdsPrivateImage = true;
            state.backupKept = true;
            session->close();
            writeEmptyImage(program);
        } else {
            forgetPrivateImage(state);
            state.backupKept = saveClipboardToFile(program, *session, backupPath(program));
        }
    }
    markAndFlagClipboard(program);
    return state.backupKept ? BackupResult::Made : BackupResult::NotKept;
}

} // namespace

bool backUpClipboardIfChanged(Program& program) {
    return backUpClipboardIfUnmarked(program) == BackupResult::Made;
}

BackupResult backUpClipboardIfUnmarked(Program& program) {
    return backUp(program, nullptr, false);
}

BackupResult backUpClipboardUnless(Program& program, const std::function<bool()>& giveUp) {
    return backUp(program, giveUp, true);
}

void markAndFlagClipboard(Program& program) {
    ClipboardSession session = openClipboard(program.platform);
    Clipboard& clipboard = session.clipboard();
    // Marked and flagged already (given back by a snapshot): writing again would only be one
    // more change for the listeners.
    if (clipboard.isAvailable(program.clipStore.ownFormats[0]) && carriesOwnFlags(clipboard))
        return;
    flagForHistories(clipboard, FlagsFor::Program);
    markOpenClipboard(program, clipboard, 0);
}

namespace {

// The user's clipboard comes back flagged and marked in the restore's own opening: nothing of
// it reaches a clipboard history again, and the next tick sees the mark of its backup. The
// program's flags would otherwise make it look like another program's secret.
ClipboardAddition flaggedAndMarked(Program& program, FlagsFor whose) {
    return [&program, whose](Clipboard& clipboard) {
        flagForHistories(clipboard, whose);
        markOpenClipboard(program, clipboard, 0);
    };
}

bool restoreBackupFile(Program& program, const std::function<bool()>& giveUp) {
    return restoreClipboardFromFile(program, backupPath(program), 0, giveUp,
                                    flaggedAndMarked(program, FlagsFor::Program));
}

} // namespace

bool restoreUserClipboard(Program& program, const std::function<bool()>& giveUp) {
    ClipStoreState& state = program.clipStore;
    if (!state.holdsPrivateImage) return restoreBackupFile(program, giveUp);
    // A privacy format without data does not survive the round trip: flags standing for the
    // content's owner take its place, so the content stays private, also for the next run.
    return restoreClipboardFromMemory(program, state.privateImage, 0, giveUp,
                                      flaggedAndMarked(program, FlagsFor::ItsContent));
}

namespace {
constexpr std::uint32_t kRecoveryBoundMs = 1000; // another program holding the clipboard

std::string notePath(const Program& program) {
    return program.folders.dataFolder + kSnapshotNoteName;
}
} // namespace

// The note is empty: only whether it exists counts, so it is created in place and not flushed
// to the disk, which would hold the keyboard for nothing (a kill leaves it to the system's
// cache; a power cut takes the clipboard with it anyway).
bool noteSnapshotStarted(Program& program) {
    std::optional<BinaryFile> note =
        openBinaryFile(*program.platform.files, notePath(program), FileHandle::Guarded);
    return note && note->close();
}

void noteSnapshotEnded(Program& program) {
    deleteFile(notePath(program));
}

void recoverInterruptedSnapshot(Program& program) {
    std::error_code ec;
    if (!std::filesystem::exists(filePath(notePath(program)), ec)) return;
    bool holdsRecords = false;
    if (auto file =
            openBinaryFile(*program.platform.files, backupPath(program), FileHandle::Guarded)) {
        file->seek(4);
        const Bytes count = file->read(4);
        holdsRecords = ByteReader(count).i32() > 0;
        file->close();
    }
    const Deadline bound(*program.platform.clock, kRecoveryBoundMs);
    if (holdsRecords) restoreBackupFile(program, [&bound] { return bound.expired(); });
    noteSnapshotEnded(program);
}

} // namespace snapkin
