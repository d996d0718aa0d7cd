#pragma once
// Snapshots kept encrypted ("sealed"). A sealed file is a header, then its bytes encrypted with
// AES-256-GCM, then the tag:
//   "SNKE" | version 1 | key id (8 bytes) | nonce (12 bytes) | ciphertext | tag (16 bytes)
// The header is authenticated with the ciphertext, so that no byte of the file can change
// unseen. Each write draws a new random nonce. Every file that holds the user's text or
// clipboard (holdsUserText) is opened through BinaryFile, which reads a sealed one as its plain
// bytes and, while sealing is on, writes it sealed; a file it cannot unseal (damaged, altered,
// or sealed with a key it does not have) does not open.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "util/bytes.h"

namespace snapkin {

class Crypto;

inline constexpr std::array<std::uint8_t, 4> kSealedMagic = {'S', 'N', 'K', 'E'};
inline constexpr std::uint8_t kSealedVersion = 1;
inline constexpr std::size_t kKeyIdSize = 8;
// Magic, version, key id and nonce.
inline constexpr std::size_t kSealedHeaderSize = 4 + 1 + kKeyIdSize + 12;

struct SealingKey {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, kKeyIdSize> id{};
};

struct FileSealing {
    std::string dataFolder; // the program's Data folder, with its separator
    Crypto* crypto = nullptr;
    std::optional<SealingKey> key; // the data key, when it could be had
    bool sealNew = false;          // files written now are sealed (needs the key)
};

// The program's sealing from now on; set on the user-interface thread, which alone opens the
// user's files.
void setFileSealing(const FileSealing& sealing);
const FileSealing& fileSealing();
// Whether files written now are sealed.
bool sealingNewFiles();

// The files that hold the user's text or clipboard: in the Data folder or below it, the slots'
// and the scratch set's image, description, row and text files (".img", ".tmb", ".uni",
// ".txt"), the archive's, the clipboard backup "Clip.sav", and each one's ".new" while it is
// being replaced. A file the user saves elsewhere is never one of them.
bool holdsUserText(std::string_view path);

// Whether `bytes` begin as a sealed file does; whether the file at `path` does.
bool looksSealed(std::span<const std::uint8_t> bytes);
bool storedSealed(const std::string& path);

// `plain` sealed under the key; nothing when the system's cryptography failed.
std::optional<Bytes> sealBytes(Crypto& crypto, const SealingKey& key,
                               std::span<const std::uint8_t> plain);
// The plain bytes of a sealed file; nothing when it is not whole, not sealed with this key,
// or does not authenticate.
std::optional<Bytes> unsealBytes(Crypto& crypto, const SealingKey& key,
                                 std::span<const std::uint8_t> sealed);

} // namespace snapkin
