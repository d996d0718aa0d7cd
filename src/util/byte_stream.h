#pragma once
// Bytes read front to back or written in order, from and to a binary file or a memory buffer,
// so that a file format is read and written by one piece of code whatever holds its bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "util/binary_file.h"
#include "util/bytes.h"

namespace snapkin {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::int64_t size() = 0;
    // Up to n bytes from the current position; fewer at the end.
    virtual std::size_t read(std::uint8_t* out, std::size_t n) = 0;
    virtual void skip(std::int64_t n) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool append(const std::uint8_t* data, std::size_t n) = 0;
    // Overwrites bytes already appended, starting at `offset`.
    virtual bool patch(std::size_t offset, const Bytes& data) = 0;
    bool append(const Bytes& b) { return append(b.data(), b.size()); }
};

// Reads the file from its start.
class FileSource : public ByteSource {
public:
    explicit FileSource(BinaryFile& file) : file_(file) { file_.seek(0); }
    std::int64_t size() override { return file_.length(); }
    std::size_t read(std::uint8_t* out, std::size_t n) override { return file_.read(out, n); }
    void skip(std::int64_t n) override { file_.seek(file_.position() + n); }

private:
    BinaryFile& file_;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::int64_t size() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::size_t read(std::uint8_t* out, std::size_t n) override;
    void skip(std::int64_t n) override;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Writes at the file's current position.
class FileSink : public ByteSink {
public:
    explicit FileSink(BinaryFile& file) : file_(file) {}
    bool append(const std::uint8_t* data, std::size_t n) override { return file_.write(data, n); }
    bool patch(std::size_t offset, const Bytes& data) override;

private:
    BinaryFile& file_;
};

// Fills `out`, which it empties first.
class MemorySink : public ByteSink {
public:
    explicit MemorySink(Bytes& out) : out_(out) { out_.clear(); }
    bool append(const std::uint8_t* data, std::size_t n) override {
        out_.insert(out_.end(), data, data + n);
        return true;
    }
    bool patch(std::size_t offset, const Bytes& data) override;

private:
    Bytes& out_;
};

// Keeps each append as a block of its own, so that a large image gathered in memory is never
// copied over to grow (which costs tens of milliseconds for megabytes under some systems).
class ChunkSink : public ByteSink {
public:
    explicit ChunkSink(std::vector<Bytes>& out) : out_(out) { out_.clear(); }
    bool append(const std::uint8_t* data, std::size_t n) override {
        out_.emplace_back(data, data + n);
        return true;
    }
    bool patch(std::size_t offset, const Bytes& data) override;

private:
    std::vector<Bytes>& out_;
};

// Reads little-endian fields from a source front to back, knowing how much of it is left, so
// that no length taken from the bytes can make a read run past the end or an allocation
// exceed what the source holds.
class SourceReader {
public:
    explicit SourceReader(ByteSource& source) : source_(source), left_(source.size()) {}

    std::int64_t left() const { return left_; }
    std::int32_t i32();
    std::string text(std::size_t n);
    // Fills `out` completely; false when the source ends first.
    bool readInto(std::span<std::uint8_t> out);
    void skip(std::int64_t n);

private:
    Bytes take(std::size_t n);
    ByteSource& source_;
    std::int64_t left_;
};

} // namespace snapkin
