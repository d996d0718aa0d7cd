#pragma once
// Little-endian encoding helpers and a reader that cannot run past the end of its buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace snapkin {

using Bytes = std::vector<std::uint8_t>;

inline void putI16(Bytes& out, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}

inline void putI32(Bytes& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}

inline void putText(Bytes& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
}

// Reads fields in order; a field that the buffer does not cover reads as 0 (or as fewer bytes),
// and ok() turns false so the caller can tell a short buffer from real zeros.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::int16_t i16() {
        std::uint16_t u = 0;
        for (int i = 0; i < 2; ++i)
            u |= static_cast<std::uint16_t>(byte()) << (8 * i);
        return static_cast<std::int16_t>(u);
    }
    std::int32_t i32() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    std::string text(std::size_t n) {
        std::size_t take = n <= remaining() ? n : remaining();
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), take);
        pos_ += take;
        if (take < n) ok_ = false;
        return s;
    }
    std::size_t remaining() const { return data_.size() - pos_; }
    std::size_t position() const { return pos_; }
    bool ok() const { return ok_; }

private:
    std::uint8_t byte() {
        if (pos_ >= data_.size()) {
            ok_ = false;
            return 0;
        }
        return data_[pos_++];
    }
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace snapkin
