#include "clipstore/clipboard_backup.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "clipstore/own_formats.h"
#include "program.h"
#include "util/binary_file.h"
#include "util/bytes.h"
#include "util/deadline.h"
#include "util/file_replacement.h"

namespace snapkin {

namespace {

// Formats whose mere presence asks clipboard tools to leave the content alone.
constexpr std::array<std::string_view, 2> kDoNotKeepFormats = {
    "ExcludeClipboardContentFromMonitorProcessing", "Clipboard Viewer Ignore"};
// A 32-bit value of 0 under this format keeps the content out of the clipboard history.
constexpr std::string_view kHistoryFormat = "CanIncludeInClipboardHistory";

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

bool holdsPrivateContent(ClipboardSession& session) {
    Clipboard& clipboard = session.clipboard();
    for (std::string_view name : kDoNotKeepFormats) {
        const ClipboardFormat id = clipboard.registerName(std::string(name));
        if (id != 0 && clipboard.isAvailable(id)) return true;
    }
    const ClipboardFormat history = clipboard.registerName(std::string(kHistoryFormat));
    if (history == 0 || !clipboard.isAvailable(history)) return false;
    bool excluded = false;
    clipboard.readBlock(history, [&](std::span<const std::uint8_t> data) {
        excluded = data.size() >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 0;
    });
    return excluded;
}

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
        if (holdsPrivateContent(*session)) {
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
    markClipboard(program, 0);
    return state.backupKept ? BackupResult::Made : BackupResult::NotKept;
}

} // namespace

bool backUpClipboardIfChanged(Program& program) {
    return backUp(program, nullptr, false) == BackupResult::Made;
}

BackupResult backUpClipboardUnless(Program& program, const std::function<bool()>& giveUp) {
    return backUp(program, giveUp, true);
}

bool restoreUserClipboard(Program& program, const std::function<bool()>& giveUp) {
    ClipStoreState& state = program.clipStore;
    if (!state.holdsPrivateImage)
        return restoreClipboardFromFile(program, backupPath(program), 0, giveUp);
    // Marked, so the next tick keeps it in memory instead of backing it up anew: an empty
    // privacy format does not survive the round trip, and without it the content would
    // look ordinary and go to "Clip.sav".
    if (!restoreClipboardFromMemory(program, state.privateImage, 0, giveUp)) return false;
    markClipboard(program, 0);
    return true;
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
    if (!std::filesystem::exists(std::filesystem::path(notePath(program)), ec)) return;
    bool holdsRecords = false;
    if (auto file =
            openBinaryFile(*program.platform.files, backupPath(program), FileHandle::Guarded)) {
        file->seek(4);
        const Bytes count = file->read(4);
        holdsRecords = ByteReader(count).i32() > 0;
        file->close();
    }
    const Deadline bound(*program.platform.clock, kRecoveryBoundMs);
    if (holdsRecords)
        restoreClipboardFromFile(program, backupPath(program), 0,
                                 [&bound] { return bound.expired(); });
    noteSnapshotEnded(program);
}

} // namespace snapkin
