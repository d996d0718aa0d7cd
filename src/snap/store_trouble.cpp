#include "snap/store_trouble.h"

#include <system_error>

#include "program.h"
#include "util/binary_file.h"
#include "util/failure_log.h"
#include "util/file_path.h"

namespace snapkin {

namespace {

// The Data folder as the user knows it: without the trailing separator.
std::string dataFolderName(const Program& program) {
    std::string folder = program.folders.dataFolder;
    if (!folder.empty()) folder.pop_back();
    return folder;
}

std::string withFolder(std::string text, const std::string& folder) {
    const std::size_t at = text.find('%');
    if (at != std::string::npos) text.replace(at, 1, folder);
    return text;
}

// What is wrong with the Data folder now; FileRefused when it exists and takes a new file
// (the trouble then lies with a file, or with the space on the disk).
StoreTrouble lookForTrouble(const Program& program) {
    const std::string folder = dataFolderName(program);
    std::error_code ec;
    std::filesystem::create_directory(filePath(folder), ec);
    if (!std::filesystem::is_directory(filePath(folder), ec)) return StoreTrouble::FolderMissing;
    const std::string probe = program.folders.dataFolder + kStoreProbeName;
    std::optional<BinaryFile> file = BinaryFile::openOrCreate(probe);
    const bool written = file && file->write(std::string("probe")) && file->close();
    file.reset();
    deleteFile(probe);
    return written ? StoreTrouble::None : StoreTrouble::FolderRefused;
}

void tell(Program& program, StoreTrouble trouble) {
    SnapState& snap = program.snap;
    if (trouble == snap.storeTrouble) return;
    const StoreTrouble before = snap.storeTrouble;
    snap.storeTrouble = trouble;
    const std::string folder = dataFolderName(program);
    const char* reason = nullptr;
    switch (trouble) {
    case StoreTrouble::None:
        if (before != StoreTrouble::None && program.platform.notices)
            program.platform.notices->show(withFolder(kStoredAgainNotice, folder));
        return;
    case StoreTrouble::FolderMissing:
        reason = kFolderMissingReason;
        break;
    case StoreTrouble::FolderRefused:
        reason = kFolderRefusedReason;
        break;
    case StoreTrouble::FileRefused:
        reason = kFileRefusedReason;
        break;
    }
    noteFailure("StoreSnapshot", static_cast<std::uint32_t>(trouble));
    if (program.platform.notices)
        program.platform.notices->show(kNotStoredNotice + withFolder(reason, folder) +
                                       kNotStoredAfterword);
}

} // namespace

bool readyToStore(Program& program) {
    const StoreTrouble trouble = lookForTrouble(program);
    if (trouble == StoreTrouble::None) return true;
    tell(program, trouble);
    return false;
}

void reportStoreOutcome(Program& program, bool stored) {
    program.snap.storeReportDue = stored ? StoreReport::Stored : StoreReport::NotStored;
    if (program.keyboard.keyGuardState() == key_guard_state::Idle) reportStoreOutcomeIfDue(program);
}

void reportStoreOutcomeIfDue(Program& program) {
    const StoreReport due = program.snap.storeReportDue;
    program.snap.storeReportDue = StoreReport::None;
    if (due == StoreReport::Stored) {
        tell(program, StoreTrouble::None);
    } else if (due == StoreReport::NotStored) {
        const StoreTrouble trouble = lookForTrouble(program);
        tell(program, trouble == StoreTrouble::None ? StoreTrouble::FileRefused : trouble);
    }
}

bool storeInTrouble(const Program& program) {
    // A folder trouble is over once the folder takes a file again (readyToStore); a file that
    // was refused in a folder that takes one shows only in the next snapshot's store.
    return program.snap.storeTrouble == StoreTrouble::FileRefused;
}

} // namespace snapkin
