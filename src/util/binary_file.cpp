/*
 * Wraps a C stream as BinaryFile. For files that holdsUserText marks and that are opened as plain
 * bytes, reads and writes can go to a decrypted copy in memory_ instead of the file itself.
 * Opening a sealed file unseals its whole content into memory. In-memory writes only set changed,
 * and writeBack seals the bytes when sealingNewFiles is on, rewrites the file from its start and
 * truncates it, on flushToDisk or close. The free functions build on this: the attribute guard,
 * re-creating a file, deleting one, and writing a new file all or nothing.
 */
#include "util/binary_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/file_attributes.h"
#include "util/file_path.h"
#include "util/file_sealing.h"

namespace snapkin {

namespace {

// The whole rest of a C stream from its start.
Bytes readAll(std::FILE* f) {
    Bytes bytes;
    // Seeks to the start first, so the current position does not matter.
    std::fseek(f, 0, SEEK_SET);
    std::uint8_t buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    return bytes;
}

bool truncateTo(std::FILE* f, std::size_t size) {
#ifdef _WIN32
    return _chsize_s(_fileno(f), static_cast<long long>(size)) == 0;
#else
    return ftruncate(fileno(f), static_cast<off_t>(size)) == 0;
#endif
}

} // namespace

std::optional<BinaryFile> BinaryFile::openOrCreate(const std::string& path, FileBytes bytes) {
    // "r+b" keeps the content; "w+b" empties the file, so it is used only when no file exists. A
    // file that exists but cannot be opened for update is left as it is.
    std::FILE* f = openFile(path, "r+b");
    if (!f) {
        std::error_code ec;
        if (std::filesystem::exists(filePath(path), ec)) return std::nullopt;
        f = openFile(path, "w+b");
    }
    if (!f) return std::nullopt;
    BinaryFile file(f);
    if (bytes == FileBytes::Plain && holdsUserText(path)) {
        // A file that cannot be read is never written over in part.
        if (!file.unsealIfSealed()) return std::nullopt;
        // No memory_ means the file was not sealed; with sealing on, its plain content is loaded
        // so that the next writeBack seals it.
        if (!file.memory_ && sealingNewFiles() && !file.holdInMemory()) return std::nullopt;
    }
    return file;
}

std::optional<BinaryFile> BinaryFile::openForReading(const std::string& path, FileBytes bytes) {
    std::FILE* f = openFile(path, "rb");
    if (!f) return std::nullopt;
    BinaryFile file(f);
    if (bytes == FileBytes::Plain && holdsUserText(path) && !file.unsealIfSealed())
        return std::nullopt;
    return file;
}

bool BinaryFile::unsealIfSealed() {
    std::uint8_t head[kSealedMagic.size() + 1];
    const std::size_t got = std::fread(head, 1, sizeof head, file_);
    // Rewinds so that a plain file is read from its start afterwards.
    std::fseek(file_, 0, SEEK_SET);
    if (!looksSealed(std::span<const std::uint8_t>(head, got))) return true;
    const FileSealing& sealing = fileSealing();
    // A sealed file without crypto or a key fails to open instead of being read as plain bytes.
    if (!sealing.crypto || !sealing.key) return false;
    std::optional<Bytes> plain = unsealBytes(*sealing.crypto, *sealing.key, readAll(file_));
    if (!plain) return false;
    // file_ stays open so that writeBack can rewrite it later.
    memory_ = std::make_unique<InMemory>();
    memory_->bytes = std::move(*plain);
    return true;
}

bool BinaryFile::holdInMemory() {
    // A stream already in error is not loaded.
    if (std::ferror(file_)) return false;
    memory_ = std::make_unique<InMemory>();
    memory_->bytes = readAll(file_);
    return !std::ferror(file_);
}

bool BinaryFile::writeBack() {
    const FileSealing& sealing = fileSealing();
    std::optional<Bytes> sealed;
    if (sealingNewFiles()) {
        sealed = sealBytes(*sealing.crypto, *sealing.key, memory_->bytes);
        if (!sealed) return false;
    }
    const Bytes& out = sealed ? *sealed : memory_->bytes;
    if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
    // An empty content skips the write but is still truncated to zero bytes.
    if (!out.empty() && std::fwrite(out.data(), 1, out.size(), file_) != out.size()) return false;
    // Truncation drops the old tail when the new content is shorter: 500 bytes written over 800
    // leave 500.
    if (std::fflush(file_) != 0 || !truncateTo(file_, out.size())) return false;
    // changed is cleared only after success, so close tries a failed writeBack again.
    memory_->changed = false;
    return true;
}

std::int64_t BinaryFile::length() {
    if (memory_) return static_cast<std::int64_t>(memory_->bytes.size());
    if (!file_) return 0;
    // Flushing first counts buffered writes in the end position.
    std::fflush(file_);
    long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    long end = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    // A failing ftell gives -1, reported as 0.
    return end < 0 ? 0 : end;
}

bool BinaryFile::seek(std::int64_t offset) {
    if (memory_) {
        if (offset < 0) return false;
        // A position past the end is allowed: read clamps it and write grows the bytes.
        memory_->position = static_cast<std::size_t>(offset);
        return true;
    }
    return file_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

bool BinaryFile::seekEnd() {
    if (memory_) {
        memory_->position = memory_->bytes.size();
        return true;
    }
    return file_ && std::fseek(file_, 0, SEEK_END) == 0;
}

std::int64_t BinaryFile::position() {
    if (memory_) return static_cast<std::int64_t>(memory_->position);
    return file_ ? std::ftell(file_) : 0;
}

Bytes BinaryFile::read(std::size_t n) {
    Bytes out(n);
    // Shrinks the buffer to the bytes actually read.
    out.resize(read(out.data(), n));
    return out;
}

std::size_t BinaryFile::read(std::uint8_t* out, std::size_t n) {
    if (memory_) {
        const Bytes& bytes = memory_->bytes;
        // Reading 10 bytes at position 120 of 100 gives 0 bytes and leaves the position at 100.
        const std::size_t at = std::min(memory_->position, bytes.size());
        const std::size_t count = std::min(n, bytes.size() - at);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, out);
        memory_->position = at + count;
        return count;
    }
    if (!file_ || n == 0) return 0;
    // Switching from writing to reading needs a positioning call on a C stream.
    std::fseek(file_, 0, SEEK_CUR);
    return std::fread(out, 1, n, file_);
}

std::optional<Bytes> BinaryFile::readToEnd() {
    Bytes bytes;
    std::uint8_t buffer[65536];
    std::size_t n = 0;
    while ((n = read(buffer, sizeof buffer)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // The in-memory copy never reports a read error.
    if (!memory_ && (!file_ || std::ferror(file_))) return std::nullopt;
    return bytes;
}

bool BinaryFile::write(const std::uint8_t* data, std::size_t n) {
    if (memory_) {
        if (n == 0) return true;
        Bytes& bytes = memory_->bytes;
        // Writing 4 bytes at position 120 of 100 grows the copy to 124 bytes, with bytes 100 to
        // 119 set to zero.
        if (memory_->position + n > bytes.size()) bytes.resize(memory_->position + n);
        std::copy_n(data, n, bytes.begin() + static_cast<std::ptrdiff_t>(memory_->position));
        memory_->position += n;
        memory_->changed = true;
        return true;
    }
    if (!file_) return false;
    if (n == 0) return true;
    std::fseek(file_, 0, SEEK_CUR);
    return std::fwrite(data, 1, n, file_) == n;
}

bool BinaryFile::flushToDisk() {
    // The in-memory copy is written back before the stream is flushed and committed to disk.
    if (memory_ && memory_->changed && !writeBack()) return false;
    if (!file_ || std::fflush(file_) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file_)) == 0;
#else
    return fsync(fileno(file_)) == 0;
#endif
}

bool BinaryFile::close() {
    if (!file_) return true;
    // The stream is closed even when writeBack fails; the result reports both.
    bool ok = !(memory_ && memory_->changed) || writeBack();
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    memory_.reset();
    return ok;
}

std::optional<BinaryFile> openBinaryFile(FileAttributes& attrs, const std::string& path,
                                         FileHandle handle) {
    if (!passesFileGuard(attrs, path, handle)) return std::nullopt;
    return BinaryFile::openOrCreate(path);
}

bool passesFileGuard(FileAttributes& attrs, const std::string& path, FileHandle handle) {
    // When plainSearchFinds the path, its attributes are reset; a guarded handle then needs the
    // reset to succeed. Otherwise a guarded handle passes only when no file exists.
    if (attrs.plainSearchFinds(path))
        return attrs.resetToNormal(path) || handle != FileHandle::Guarded;
    std::error_code ec;
    return handle != FileHandle::Guarded || !std::filesystem::exists(filePath(path), ec);
}

std::optional<BinaryFile> createFileAnew(FileAttributes& attrs, const std::string& path,
                                         FileHandle handle) {
    // The old file is opened first, so the guard applies and a file that cannot be opened is never
    // deleted.
    auto old = openBinaryFile(attrs, path, handle);
    if (!old) return std::nullopt;
    old->close();
    if (!deleteFile(path)) return std::nullopt;
    return openBinaryFile(attrs, path, handle);
}

bool deleteFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(filePath(path), ec);
}

bool writeNewFileOrNone(FileAttributes& attrs, const std::string& path, const std::string& bytes) {
    {
        std::optional<BinaryFile> file = createFileAnew(attrs, path, FileHandle::Unguarded);
        // The block ends the file object's life before a failed write's file is deleted below.
        if (file && file->write(bytes) && file->close()) return true;
    }
    // Any failure deletes whatever part of the new file was written.
    deleteFile(path);
    return false;
}

} // namespace snapkin
