/*
 * Holds one program-wide sealing setting and the byte format of sealed files. setFileSealing
 * overwrites a single static that fileSealing, sealingNewFiles and holdsUserText all read, so
 * their answers change from that call on; before it, the defaults give no data folder, no crypto
 * and sealing off. sealBytes builds the header, draws a nonce and appends what Crypto::seal
 * returns, while unsealBytes checks length, header and key id before handing the header, nonce and
 * rest to Crypto::open.
 */
#include "util/file_sealing.h"

#include <algorithm>
#include <cstdio>

#include "platform/crypto.h"
#include "util/file_path.h"
#include "util/text_case.h"

namespace snapkin {

namespace {

// A function-local static is built on first use, so reading it never depends on the order in which
// other files' statics are initialised.
FileSealing& sealingState() {
    static FileSealing sealing;
    return sealing;
}

// The part after the last backslash or slash: "C:\App\Data\Clip7.img" gives "Clip7.img", and a
// path without either comes back whole.
std::string_view nameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

void setFileSealing(const FileSealing& sealing) {
    sealingState() = sealing;
}

const FileSealing& fileSealing() {
    return sealingState();
}

bool sealingNewFiles() {
    const FileSealing& s = sealingState();
    // All three are needed: sealNew with no crypto or no key answers false, so files are then
    // written plain.
    return s.sealNew && s.crypto && s.key;
}

bool holdsUserText(std::string_view path) {
    const std::string& data = sealingState().dataFolder;
    // An empty data folder matches nothing. The prefix test is byte for byte and keeps case, while
    // the name test is lowered.
    if (data.empty() || !path.starts_with(data)) return false;
    std::string name = lowerCase(std::string(nameOf(path)));
    // Stripping ".new" makes a replacement's temporary file count like the file it replaces:
    // "Clip7.IMG.new" is tested as "clip7.img".
    if (name.ends_with(".new")) name.resize(name.size() - 4);
    if (name == "clip.sav") return true;
    for (const char* extension : {".img", ".tmb", ".uni", ".txt"})
        if (name.ends_with(extension)) return true;
    return false;
}

bool looksSealed(std::span<const std::uint8_t> bytes) {
    // The version byte must match too, so a file of another version is not taken as sealed.
    return bytes.size() >= kSealedMagic.size() + 1 &&
           std::equal(kSealedMagic.begin(), kSealedMagic.end(), bytes.begin()) &&
           bytes[kSealedMagic.size()] == kSealedVersion;
}

bool storedSealed(const std::string& path) {
    std::FILE* f = openFile(path, "rb");
    if (!f) return false;
    // Only the magic and version byte are read; a shorter file gives fewer bytes and looksSealed
    // then answers false, as does a file that cannot be opened.
    std::uint8_t head[kSealedMagic.size() + 1];
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return looksSealed(std::span<const std::uint8_t>(head, got));
}

std::optional<Bytes> sealBytes(Crypto& crypto, const SealingKey& key,
                               std::span<const std::uint8_t> plain) {
    Bytes out(kSealedMagic.begin(), kSealedMagic.end());
    out.push_back(kSealedVersion);
    out.insert(out.end(), key.id.begin(), key.id.end());
    std::array<std::uint8_t, kCipherNonceSize> nonce{};
    // A failed draw gives nothing rather than sealing with a nonce that was not drawn.
    if (!crypto.randomBytes(nonce)) return std::nullopt;
    out.insert(out.end(), nonce.begin(), nonce.end());
    // `out` still holds only the header here; it is passed with the plain bytes so the header is
    // covered by the tag, and the returned bytes follow it.
    const std::optional<Bytes> sealed = crypto.seal(key.key, nonce, out, plain);
    if (!sealed) return std::nullopt;
    out.insert(out.end(), sealed->begin(), sealed->end());
    return out;
}

std::optional<Bytes> unsealBytes(Crypto& crypto, const SealingKey& key,
                                 std::span<const std::uint8_t> sealed) {
    // Too short for a header and a tag, or with the wrong magic or version, gives nothing before
    // any key or cipher work.
    if (sealed.size() < kSealedHeaderSize + kCipherTagSize || !looksSealed(sealed))
        return std::nullopt;
    const std::span<const std::uint8_t> id = sealed.subspan(kSealedMagic.size() + 1, kKeyIdSize);
    // The key id sits just after the magic and version byte; a file sealed under another key is
    // refused here without trying to decrypt it.
    if (!std::equal(id.begin(), id.end(), key.id.begin())) return std::nullopt;
    const std::span<const std::uint8_t> header = sealed.first(kSealedHeaderSize);
    const std::span<const std::uint8_t> nonce = header.last(kCipherNonceSize);
    return crypto.open(key.key, nonce, header, sealed.subspan(kSealedHeaderSize));
}

} // namespace snapkin
