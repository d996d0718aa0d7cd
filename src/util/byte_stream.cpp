/*
 * Implements the memory and chunked sources and sinks, the file sink's patching and SourceReader's
 * field reads. SourceReader takes every field through take or readInto, which lower its count of
 * bytes left by what the source actually delivered. Sinks patch only bytes they already hold, so a
 * length or offset written ahead of its data can be filled in afterwards.
 */
#include "util/byte_stream.h"

#include <algorithm>

namespace snapkin {

std::size_t MemorySource::read(std::uint8_t* out, std::size_t n) {
    // Clamped to what remains: with 10 bytes at position 8, a read of 5 copies 2.
    n = std::min(n, bytes_.size() - pos_);
    std::copy_n(bytes_.data() + pos_, n, out);
    pos_ += n;
    return n;
}

void MemorySource::skip(std::int64_t n) {
    if (n <= 0) return;
    // A zero or negative skip does nothing, and a skip past the end stops at the end, so pos_
    // never exceeds the size.
    pos_ += std::min(bytes_.size() - pos_, static_cast<std::size_t>(n));
}

bool FileSink::patch(std::size_t offset, const Bytes& data) {
    // The end is remembered and sought again, so appends after the patch continue behind
    // everything already written.
    const std::int64_t end = file_.position();
    return file_.seek(static_cast<std::int64_t>(offset)) && file_.write(data) && file_.seek(end);
}

bool MemorySink::patch(std::size_t offset, const Bytes& data) {
    // Written as a subtraction so that offset plus size cannot overflow; any range not wholly
    // inside what was appended is refused.
    if (offset > out_.size() || data.size() > out_.size() - offset) return false;
    std::copy(data.begin(), data.end(), out_.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

bool ChunkSink::patch(std::size_t offset, const Bytes& data) {
    std::size_t total = 0;
    for (const Bytes& chunk : out_)
        total += chunk.size();
    if (offset > total || data.size() > total - offset) return false;
    std::size_t from = 0; // how much of `data` is written
    for (Bytes& chunk : out_) {
        if (from == data.size()) break;
        // Chunks of 4 and 6 bytes with offset 5 and 3 bytes of data: the first chunk is passed
        // with offset 1 left, and all 3 bytes land in the second chunk from its index 1.
        if (offset >= chunk.size()) {
            offset -= chunk.size();
            continue;
        }
        const std::size_t n = std::min(chunk.size() - offset, data.size() - from);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(from), n,
                    chunk.begin() + static_cast<std::ptrdiff_t>(offset));
        from += n;
        offset = 0;
    }
    return true;
}

std::int32_t SourceReader::i32() {
    const Bytes b = take(4);
    // Fewer than 4 bytes taken read as 0 in the missing high bytes.
    return ByteReader(b).i32();
}

std::string SourceReader::text(std::size_t n) {
    const Bytes b = take(n);
    return std::string(b.begin(), b.end());
}

bool SourceReader::readInto(std::span<std::uint8_t> out) {
    const std::size_t got = source_.read(out.data(), out.size());
    left_ -= static_cast<std::int64_t>(got);
    return got == out.size();
}

void SourceReader::skip(std::int64_t n) {
    left_ -= n;
    source_.skip(n);
}

Bytes SourceReader::take(std::size_t n) {
    Bytes b(n);
    // Shrunk to what the source gave, so a source that ends early yields fewer than n bytes.
    b.resize(source_.read(b.data(), n));
    left_ -= static_cast<std::int64_t>(b.size());
    return b;
}

} // namespace snapkin
