/*
 * Moves, copies and deletes whole files through the program's path and file helpers. copyFile
 * chooses whether the source is read as stored or as plain bytes, then streams it in chunks into
 * replaceFile with the same choice, so the target is written in the form it was read.
 */
#include "util/file_moves.h"

#include <filesystem>
#include <system_error>

#include "util/binary_file.h"
#include "util/file_path.h"
#include "util/file_replacement.h"
#include "util/file_sealing.h"

namespace fs = std::filesystem;

namespace snapkin {

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    // Checked first, because the rename alone could replace an existing target.
    if (!fs::is_regular_file(filePath(from), ec) || fs::exists(filePath(to), ec)) return false;
    fs::rename(filePath(from), filePath(to), ec);
    return !ec;
}

bool copyFile(FileAttributes& attrs, const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_regular_file(filePath(from), ec)) return false;
    // A file already in the form the copy must have goes over byte for byte: a sealed one is
    // not decrypted and encrypted again.
    const bool sameForm = storedSealed(from) == sealingNewFiles() || !holdsUserText(to);
    const FileBytes bytes = sameForm ? FileBytes::AsStored : FileBytes::Plain;
    std::optional<BinaryFile> source = BinaryFile::openForReading(from, bytes);
    if (!source) return false;
    return replaceFile(
        attrs, to, FileHandle::Unguarded,
        [&](BinaryFile& target) {
            constexpr std::size_t kChunk = 256 * 1024;
            // Each read takes up to 256 KiB; an empty chunk ends the copy as done.
            for (;;) {
                const Bytes chunk = source->read(kChunk);
                if (chunk.empty()) return true;
                if (!target.write(chunk)) return false;
            }
        },
        bytes);
}

bool openAndDeleteFile(FileAttributes& attrs, const std::string& path) {
    // The result of opening is not needed; the deletion is tried either way.
    if (auto file = openBinaryFile(attrs, path, FileHandle::Guarded)) file->close();
    return deleteFile(path);
}

} // namespace snapkin
