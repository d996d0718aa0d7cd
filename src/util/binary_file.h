#pragma once
// A file opened for binary reading and writing, closed when the object goes away.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "util/bytes.h"

namespace snapkin {

class FileAttributes;

// How a file that holds the user's text opens: as its plain bytes (unsealed, and sealed again
// when written while sealing is on), or as the bytes on disk, so that a copy of a sealed file
// stays sealed without being decrypted and encrypted again.
enum class FileBytes { Plain, AsStored };

class BinaryFile {
public:
    BinaryFile() = default;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    BinaryFile(BinaryFile&& other) noexcept
        : file_(std::exchange(other.file_, nullptr)), memory_(std::move(other.memory_)) {}
    BinaryFile& operator=(BinaryFile&& other) noexcept {
        if (this != &other) {
            close();
            file_ = std::exchange(other.file_, nullptr);
            memory_ = std::move(other.memory_);
        }
        return *this;
    }
    ~BinaryFile() { close(); }

    // Opens an existing file, or creates an empty one when none exists. A file that holds the
    // user's text (file_sealing.h) reads as its plain bytes when it is sealed, and is written
    // back whole when it closes, sealed while sealing is on; one that cannot be unsealed does
    // not open.
    static std::optional<BinaryFile> openOrCreate(const std::string& path,
                                                  FileBytes bytes = FileBytes::Plain);
    // Opens an existing file for reading only; never creates one. A sealed file reads as its
    // plain bytes, or does not open when it cannot be unsealed.
    static std::optional<BinaryFile> openForReading(const std::string& path,
                                                    FileBytes bytes = FileBytes::Plain);

    bool isOpen() const { return file_ != nullptr; }
    std::int64_t length();
    bool seek(std::int64_t offset);
    bool seekEnd();
    std::int64_t position();
    // Reads up to n bytes from the current position; fewer at the end of the file.
    Bytes read(std::size_t n);
    std::size_t read(std::uint8_t* out, std::size_t n);
    // The rest of the file from the current position; nothing when reading failed.
    std::optional<Bytes> readToEnd();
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
    // A sealed file, or one to be sealed, is held in memory as its plain bytes.
    struct InMemory {
        Bytes bytes;
        std::size_t position = 0;
        bool changed = false;
    };
    // Reads a sealed file into memory; false when it is sealed but cannot be unsealed.
    bool unsealIfSealed();
    // Reads the whole (plain) file into memory, to be written back sealed.
    bool holdInMemory();
    // Writes the held bytes over the file, sealed while sealing is on.
    bool writeBack();
    std::FILE* file_ = nullptr;
    std::unique_ptr<InMemory> memory_;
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
