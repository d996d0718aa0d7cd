#include "win32/win32_crypto.h"

#include <windows.h>
// after windows.h, whose types they use
#include <bcrypt.h>
#include <wincrypt.h>

#include <climits>

#include "win32/timing_probe.h"

namespace snapkin::win32 {

namespace {

// The CNG functions, from bcrypt.dll as the system has it.
struct Cng {
    decltype(&BCryptOpenAlgorithmProvider) openProvider = nullptr;
    decltype(&BCryptSetProperty) setProperty = nullptr;
    decltype(&BCryptGenerateSymmetricKey) generateKey = nullptr;
    decltype(&BCryptDestroyKey) destroyKey = nullptr;
    decltype(&BCryptEncrypt) encrypt = nullptr;
    decltype(&BCryptDecrypt) decrypt = nullptr;
    decltype(&BCryptGenRandom) genRandom = nullptr;
    BCRYPT_ALG_HANDLE aesGcm = nullptr;
    BCRYPT_ALG_HANDLE rng = nullptr;
};

template <typename F> bool load(HMODULE dll, const char* name, F& f) {
    f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    return f != nullptr;
}

// Loaded once, on the first use; every member null where CNG or AES-GCM is missing.
const Cng& cng() {
    static const Cng loaded = [] {
        Cng c;
        HMODULE dll = LoadLibraryW(L"bcrypt.dll");
        if (!dll) return c;
        if (!load(dll, "BCryptOpenAlgorithmProvider", c.openProvider) ||
            !load(dll, "BCryptSetProperty", c.setProperty) ||
            !load(dll, "BCryptGenerateSymmetricKey", c.generateKey) ||
            !load(dll, "BCryptDestroyKey", c.destroyKey) ||
            !load(dll, "BCryptEncrypt", c.encrypt) || !load(dll, "BCryptDecrypt", c.decrypt) ||
            !load(dll, "BCryptGenRandom", c.genRandom))
            return Cng{};
        if (c.openProvider(&c.rng, BCRYPT_RNG_ALGORITHM, nullptr, 0) != 0) c.rng = nullptr;
        BCRYPT_ALG_HANDLE aes = nullptr;
        if (c.openProvider(&aes, BCRYPT_AES_ALGORITHM, nullptr, 0) == 0) {
            const wchar_t* mode = BCRYPT_CHAIN_MODE_GCM;
            const ULONG size = static_cast<ULONG>((wcslen(mode) + 1) * sizeof(wchar_t));
            if (c.setProperty(aes, BCRYPT_CHAINING_MODE,
                              reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(mode)), size, 0) == 0)
                c.aesGcm = aes;
        }
        if (!c.aesGcm) noteWin32Failure("BCryptOpenAlgorithmProvider");
        return c;
    }();
    return loaded;
}

PUCHAR bytes(std::span<const std::uint8_t> s) {
    return const_cast<PUCHAR>(reinterpret_cast<const UCHAR*>(s.data()));
}

bool fitsUlong(std::size_t n) {
    return n <= ULONG_MAX;
}

} // namespace

std::optional<Bytes> Win32Crypto::gcm(bool encrypting, std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> nonce,
                                      std::span<const std::uint8_t> associated,
                                      std::span<const std::uint8_t> in,
                                      std::span<std::uint8_t, kCipherTagSize> tag) {
    const Cng& c = cng();
    if (!c.aesGcm || key.size() != kCipherKeySize || nonce.size() != kCipherNonceSize ||
        !fitsUlong(in.size()) || !fitsUlong(associated.size()))
        return std::nullopt;
    BCRYPT_KEY_HANDLE handle = nullptr;
    if (c.generateKey(c.aesGcm, &handle, nullptr, 0, bytes(key), kCipherKeySize, 0) != 0)
        return std::nullopt;
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
    BCRYPT_INIT_AUTH_MODE_INFO(info);
    info.pbNonce = bytes(nonce);
    info.cbNonce = kCipherNonceSize;
    info.pbAuthData = bytes(associated);
    info.cbAuthData = static_cast<ULONG>(associated.size());
    info.pbTag = tag.data();
    info.cbTag = kCipherTagSize;
    Bytes out(in.size());
    ULONG done = 0;
    const auto call = encrypting ? c.encrypt : c.decrypt;
    const NTSTATUS status = call(handle, bytes(in), static_cast<ULONG>(in.size()), &info, nullptr,
                                 0, out.data(), static_cast<ULONG>(out.size()), &done, 0);
    c.destroyKey(handle);
    if (status != 0 || done != in.size()) return std::nullopt;
    return out;
}

namespace {

std::optional<Bytes> blobBytes(DATA_BLOB& blob) {
    Bytes out(blob.pbData, blob.pbData + blob.cbData);
    LocalFree(blob.pbData);
    return out;
}

} // namespace

bool Win32Crypto::available() {
    return cng().aesGcm != nullptr && cng().rng != nullptr;
}

bool Win32Crypto::randomBytes(std::span<std::uint8_t> out) {
    const Cng& c = cng();
    return c.rng && fitsUlong(out.size()) &&
           c.genRandom(c.rng, out.data(), static_cast<ULONG>(out.size()), 0) == 0;
}

std::optional<Bytes> Win32Crypto::wrapForUser(std::span<const std::uint8_t> secret) {
    if (!fitsUlong(secret.size())) return std::nullopt;
    DATA_BLOB in{static_cast<DWORD>(secret.size()), bytes(secret)};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"Snapkin", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
        noteWin32Failure("CryptProtectData");
        return std::nullopt;
    }
    return blobBytes(out);
}

std::optional<Bytes> Win32Crypto::unwrapForUser(std::span<const std::uint8_t> wrapped) {
    if (!fitsUlong(wrapped.size())) return std::nullopt;
    DATA_BLOB in{static_cast<DWORD>(wrapped.size()), bytes(wrapped)};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out)) {
        noteWin32Failure("CryptUnprotectData");
        return std::nullopt;
    }
    return blobBytes(out);
}

} // namespace snapkin::win32
