#pragma once
#include "platform/crypto.h"

namespace snapkin::win32 {

// AES-256-GCM and random bytes from CNG (bcrypt.dll, loaded when first asked for, so that the
// program still starts where it is missing), the key wrapped with DPAPI for the current user.
class Win32Crypto : public Crypto {
public:
    bool available() override;
    bool randomBytes(std::span<std::uint8_t> out) override;
    std::optional<Bytes> wrapForUser(std::span<const std::uint8_t> secret) override;
    std::optional<Bytes> unwrapForUser(std::span<const std::uint8_t> wrapped) override;

protected:
    std::optional<Bytes> gcm(bool encrypting, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> nonce,
                             std::span<const std::uint8_t> associated,
                             std::span<const std::uint8_t> in,
                             std::span<std::uint8_t, kCipherTagSize> tag) override;
};

} // namespace snapkin::win32
