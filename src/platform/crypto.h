#pragma once
// The system's cryptography, for snapshots kept encrypted: AES-256-GCM, random bytes, and a
// secret wrapped so that only the current user of this machine can unwrap it. None of it is
// written here: the Win32 layer hands it to CNG (BCrypt) and DPAPI.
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
    virtual std::optional<Bytes> seal(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> nonce,
                                      std::span<const std::uint8_t> associated,
                                      std::span<const std::uint8_t> plain) = 0;
    // The inverse: nothing when the tag does not match (a damaged or altered file, a wrong key).
    virtual std::optional<Bytes> open(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> nonce,
                                      std::span<const std::uint8_t> associated,
                                      std::span<const std::uint8_t> sealed) = 0;
    // `secret` wrapped for the current user of this machine, and unwrapped again; unwrapping
    // fails for another user, another machine, or a damaged blob.
    virtual std::optional<Bytes> wrapForUser(std::span<const std::uint8_t> secret) = 0;
    virtual std::optional<Bytes> unwrapForUser(std::span<const std::uint8_t> wrapped) = 0;
};

} // namespace snapkin
