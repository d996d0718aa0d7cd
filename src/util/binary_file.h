#pragma once
// A file opened for binary reading and writing, closed when the object goes away.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "util/bytes.h"

namespace snapkin {

class FileAttributes;

class BinaryFile {
public:
    BinaryFile() = default;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    BinaryFile(BinaryFile&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
    BinaryFile& operator=(BinaryFile&& other) noexcept {
        if (this != &other) {
            close();
            file_ = std::exchange(other.file_, nullptr);
        }
        return *this;
    }
    ~BinaryFile() { close(); }

    // Opens an existing file, or creates an empty one when none exists.
    static std::optional<BinaryFile> openOrCreate(const std::string& path);
    // Opens an existing file for reading only; never creates one.
    static std::optional<BinaryFile> openForReading(const std::string& path);

    bool isOpen() const { return file_ != nullptr; }
    std::int64_t length();
    bool seek(std::int64_t offset);
    bool seekEnd();
    std::int64_t position();
    // Reads up to n bytes from the current position; fewer at the end of the file.
    Bytes read(std::size_t n);
    std::size_t read(std::uint8_t* out, std::size_t n);
    bool write(const std::uint8_t* data, std::size_t n);
    bool write(const Bytes& data) { return write(data.data(), data.size()); }
    bool write(const std::string& text) {
        return write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    // Hands what was written to the disk itself, past every cache; false when that failed.
    bool flushToDisk();
    // Flushes and closes; false when buffered data could not be written.
    bool close();

private:
    explicit BinaryFile(std::FILE* f) : file_(f) {}
    std::FILE* file_ = nullptr;
};

// The two file handles the program opens its files with. With `Guarded` (1) a file a plain
// directory search cannot see (hidden or system), or one whose attributes cannot be reset,
// opens nothing; `Unguarded` (2) has no such guard.
enum class FileHandle : int { Guarded = 1, Unguarded = 2 };

// The guard of a handle, before a file is opened or replaced: a file a plain directory search
// finds gets normal attributes; false when the handle keeps the file from being touched.
bool passesFileGuard(FileAttributes& attrs, const std::string& path, FileHandle handle);

// The program's one way of opening its files. When a plain directory search finds the file,
// its attributes are reset to normal first; see FileHandle.
// A missing file is created empty. Returns nothing when the file cannot be opened.
std::optional<BinaryFile> openBinaryFile(FileAttributes& attrs, const std::string& path,
                                         FileHandle handle);

// Replaces a file by a new, empty one: it is opened with openBinaryFile, closed, deleted and
// opened again the same way. Nothing when the old file cannot be removed, so that no bytes
// of it survive behind what the caller writes.
std::optional<BinaryFile> createFileAnew(FileAttributes& attrs, const std::string& path,
                                         FileHandle handle);

// Deletes a file the program has opened and closed before; false when it could not.
bool deleteFile(const std::string& path);

// Writes `bytes` as a new file at `path`, unflushed; a file that could not be written whole is
// deleted, so that no part of it stands for what was meant. False then.
bool writeNewFileOrNone(FileAttributes& attrs, const std::string& path, const std::string& bytes);

} // namespace snapkin
