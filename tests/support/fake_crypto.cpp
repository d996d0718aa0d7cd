/*
 * Backs the fake cryptography with OpenSSL's libcrypto. gcm counts encryptions and runs
 * AES-256-GCM in one pass through openSslGcm. The user wrap is the inherited seal under a SHA-256
 * hash of `user`, behind a fresh random nonce; the unwrap splits the nonce off and opens the rest.
 * A wrap made under one user name therefore fails to open under another.
 */
#include "fake_crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <climits>
#include <memory>

namespace snapkin::fake {

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL takes lengths as int, so larger spans are refused rather than cut down by the cast.
bool fitsInt(std::size_t n) {
    return n <= static_cast<std::size_t>(INT_MAX);
}

// The IV length is set between choosing the cipher and supplying the key and nonce, which is the
// order GCM needs. When decrypting, the expected tag is set before Final, and a mismatch makes
// Final fail, giving nullopt. When encrypting, the tag is read after Final.
std::optional<Bytes> openSslGcm(bool encrypting, std::span<const std::uint8_t> key,
                                std::span<const std::uint8_t> nonce,
                                std::span<const std::uint8_t> associated,
                                std::span<const std::uint8_t> in, std::uint8_t* tag) {
    if (key.size() != kCipherKeySize || nonce.size() != kCipherNonceSize || !fitsInt(in.size()) ||
        !fitsInt(associated.size()))
        return std::nullopt;
    Context ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const int enc = encrypting ? 1 : 0;
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kCipherNonceSize, nullptr) != 1 ||
        EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data(), enc) != 1)
        return std::nullopt;
    int n = 0;
    // The associated data is authenticated with a null output buffer, so nothing is written for
    // it.
    if (!associated.empty() && EVP_CipherUpdate(ctx.get(), nullptr, &n, associated.data(),
                                                static_cast<int>(associated.size())) != 1)
        return std::nullopt;
    // Spare room past the input size; the result is trimmed to the lengths OpenSSL reports.
    Bytes out(in.size() + 16);
    int written = 0;
    if (!in.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(),
                                        static_cast<int>(in.size())) != 1)
        return std::nullopt;
    if (!encrypting &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kCipherTagSize, tag) != 1)
        return std::nullopt;
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;
    if (encrypting &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kCipherTagSize, tag) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// The key is the SHA-256 digest of the user name.
std::array<std::uint8_t, kCipherKeySize> userKey(const std::string& user) {
    std::array<std::uint8_t, kCipherKeySize> key{};
    SHA256(reinterpret_cast<const unsigned char*>(user.data()), user.size(), key.data());
    return key;
}

} // namespace

// Fails when the crypto is marked unusable or the span is too long for an int.
bool FakeCrypto::randomBytes(std::span<std::uint8_t> out) {
    return usable && fitsInt(out.size()) &&
           RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

// The count and onSeal run before the cipher, so a seal that fails is still counted.
std::optional<Bytes> FakeCrypto::gcm(bool encrypting, std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> nonce,
                                     std::span<const std::uint8_t> associated,
                                     std::span<const std::uint8_t> in,
                                     std::span<std::uint8_t, kCipherTagSize> tag) {
    if (!usable) return std::nullopt;
    if (encrypting) {
        ++seals;
        if (onSeal) onSeal();
    }
    return openSslGcm(encrypting, key, nonce, associated, in, tag.data());
}

// The result is the nonce followed by whatever seal returned.
std::optional<Bytes> FakeCrypto::wrapForUser(std::span<const std::uint8_t> secret) {
    std::array<std::uint8_t, kCipherNonceSize> nonce{};
    if (!randomBytes(nonce)) return std::nullopt;
    std::optional<Bytes> sealed = seal(userKey(user), nonce, {}, secret);
    if (!sealed) return std::nullopt;
    Bytes out(nonce.begin(), nonce.end());
    out.insert(out.end(), sealed->begin(), sealed->end());
    return out;
}

// Anything shorter than a nonce is refused.
std::optional<Bytes> FakeCrypto::unwrapForUser(std::span<const std::uint8_t> wrapped) {
    if (wrapped.size() < kCipherNonceSize) return std::nullopt;
    return open(userKey(user), wrapped.first(kCipherNonceSize), {},
                wrapped.subspan(kCipherNonceSize));
}

} // namespace snapkin::fake
