#pragma once
// The system's cryptography for native tests: AES-256-GCM and random bytes from OpenSSL's
// libcrypto; the wrap for "the current user" is AES-256-GCM under a key made from `user`, so a
// test switches user to see a wrap that cannot be unwrapped.
#include <functional>
#include <string>

#include "platform/crypto.h"

namespace snapkin::fake {

class FakeCrypto : public Crypto {
public:
    bool available() override { return usable; }
    bool randomBytes(std::span<std::uint8_t> out) override;
    std::optional<Bytes> wrapForUser(std::span<const std::uint8_t> secret) override;
    std::optional<Bytes> unwrapForUser(std::span<const std::uint8_t> wrapped) override;

    bool usable = true;
    std::string user = "alice";
    int seals = 0; // how many times a text was encrypted
    std::function<void()> onSeal;

protected:
    std::optional<Bytes> gcm(bool encrypting, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> nonce,
                             std::span<const std::uint8_t> associated,
                             std::span<const std::uint8_t> in,
                             std::span<std::uint8_t, kCipherTagSize> tag) override;
};

} // namespace snapkin::fake
