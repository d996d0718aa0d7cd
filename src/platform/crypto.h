#pragma once
// The system's cryptography, for snapshots kept encrypted: AES-256-GCM, random bytes, and a
// secret wrapped so that only the current user of this machine can unwrap it. None of it is
// written here: the Win32 layer hands it to CNG (BCrypt) and DPAPI.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "util/bytes.h"

namespace snapkin {

inline constexpr std::size_t kCipherKeySize = 32;   // AES-256
inline constexpr std::size_t kCipherNonceSize = 12; // GCM's 96-bit nonce
inline constexpr std::size_t kCipherTagSize = 16;   // GCM's full tag

class Crypto {
public:
    virtual ~Crypto() = default;
    // False where the system has no such cryptography (then nothing is encrypted).
    virtual bool available() = 0;
    // Fills `out` from the system's generator; false when it could not.
    virtual bool randomBytes(std::span<std::uint8_t> out) = 0;
    // `plain` encrypted under `key` and `nonce`, with `associated` authenticated alongside:
    // the ciphertext followed by the tag. Nothing on failure.
    std::optional<Bytes> seal(std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> nonce,
                              std::span<const std::uint8_t> associated,
                              std::span<const std::uint8_t> plain) {
        std::array<std::uint8_t, kCipherTagSize> tag{};
        std::optional<Bytes> out = gcm(true, key, nonce, associated, plain, tag);
        if (out) out->insert(out->end(), tag.begin(), tag.end());
        return out;
    }
    // The inverse: nothing when the tag does not match (a damaged or altered file, a wrong key).
    std::optional<Bytes> open(std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> nonce,
                              std::span<const std::uint8_t> associated,
                              std::span<const std::uint8_t> sealed) {
        if (sealed.size() < kCipherTagSize) return std::nullopt;
        std::array<std::uint8_t, kCipherTagSize> tag{};
        std::copy(sealed.end() - kCipherTagSize, sealed.end(), tag.begin());
        return gcm(false, key, nonce, associated, sealed.first(sealed.size() - kCipherTagSize),
                   tag);
    }
    // `secret` wrapped for the current user of this machine, and unwrapped again; unwrapping
    // fails for another user, another machine, or a damaged blob.
    virtual std::optional<Bytes> wrapForUser(std::span<const std::uint8_t> secret) = 0;
    virtual std::optional<Bytes> unwrapForUser(std::span<const std::uint8_t> wrapped) = 0;

protected:
    // One AES-256-GCM pass over `in`: encrypting, the tag is written to `tag`; decrypting, the
    // text comes back only when it matches `tag`.
    virtual std::optional<Bytes> gcm(bool encrypting, std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> nonce,
                                     std::span<const std::uint8_t> associated,
                                     std::span<const std::uint8_t> in,
                                     std::span<std::uint8_t, kCipherTagSize> tag) = 0;
};

} // namespace snapkin
