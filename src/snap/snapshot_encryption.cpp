#include "snap/snapshot_encryption.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "program.h"
#include "settings/settings_file.h"
#include "snap/snapshot_archive.h"
#include "util/binary_file.h"
#include "util/deadline.h"
#include "util/file_path.h"
#include "util/file_replacement.h"
#include "util/file_sealing.h"
#include "util/utc_time.h"
#include "util/whole_file.h"

namespace snapkin {

namespace {

constexpr std::array<std::uint8_t, 4> kKeyMagic = {'S', 'N', 'K', 'K'};
constexpr std::uint8_t kKeyVersion = 1;

bool keyFileExists(const Program& program) {
    std::error_code ec;
    return std::filesystem::exists(filePath(keyFilePath(program)), ec);
}

std::optional<SealingKey> readKey(Program& program) {
    Crypto* crypto = program.platform.crypto;
    const std::optional<Bytes> bytes = readWholeFile(keyFilePath(program));
    const std::size_t header = kKeyMagic.size() + 1 + kKeyIdSize;
    if (!crypto || !bytes || bytes->size() <= header ||
        !std::equal(kKeyMagic.begin(), kKeyMagic.end(), bytes->begin()) ||
        (*bytes)[kKeyMagic.size()] != kKeyVersion)
        return std::nullopt;
    SealingKey key;
    std::copy_n(bytes->begin() + kKeyMagic.size() + 1, kKeyIdSize, key.id.begin());
    const std::optional<Bytes> secret =
        crypto->unwrapForUser(std::span<const std::uint8_t>(*bytes).subspan(header));
    if (!secret || secret->size() != key.key.size()) return std::nullopt;
    std::copy(secret->begin(), secret->end(), key.key.begin());
    return key;
}

// A new data key, wrapped for this user and written, flushed, as the key file.
std::optional<SealingKey> makeKey(Program& program) {
    Crypto* crypto = program.platform.crypto;
    if (!crypto || !crypto->available()) return std::nullopt;
    SealingKey key;
    if (!crypto->randomBytes(key.key) || !crypto->randomBytes(key.id)) return std::nullopt;
    const std::optional<Bytes> wrapped = crypto->wrapForUser(key.key);
    if (!wrapped) return std::nullopt;
    Bytes file(kKeyMagic.begin(), kKeyMagic.end());
    file.push_back(kKeyVersion);
    file.insert(file.end(), key.id.begin(), key.id.end());
    file.insert(file.end(), wrapped->begin(), wrapped->end());
    if (!replaceFile(*program.platform.files, keyFilePath(program), FileHandle::Unguarded,
                     [&](BinaryFile& f) { return f.write(file); }))
        return std::nullopt;
    // Only a key that reads back is used: files sealed with one that does not would be lost.
    const std::optional<SealingKey> back = readKey(program);
    if (!back || back->key != key.key || back->id != key.id) return std::nullopt;
    return key;
}

// A key file this user cannot unwrap is kept under a name of its own, for the account that can.
void setKeyAside(Program& program) {
    const UtcTime t = utcTime(std::chrono::system_clock::now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    std::error_code ec;
    for (int n = 0; n < 100; ++n) {
        const std::string aside = program.folders.dataFolder + "Snapkin-unreadable-" + stamp +
                                  (n ? "-" + std::to_string(n) : "") + ".key";
        if (std::filesystem::exists(filePath(aside), ec)) continue;
        std::filesystem::rename(filePath(keyFilePath(program)), filePath(aside), ec);
        return;
    }
}

void applySealing(Program& program, const std::optional<SealingKey>& key, bool sealNew) {
    setFileSealing({program.folders.dataFolder, program.platform.crypto, key, sealNew && key});
    // Without a key no file can be sealed, nor a sealed one read: there is nothing to convert.
    program.snap.conversionDue = key.has_value();
    program.snap.conversionQueue.clear();
    program.snap.convertedInPass = -1;
    program.snap.conversionSkipped.clear();
}

// The files of the Data folder and the archive that may hold the user's text, by their names
// alone: whether each is in the setting's form is read a few at a time, in the tick's budget.
std::vector<std::string> userFiles(const Program& program) {
    std::vector<std::string> out;
    for (const std::string& folder : {program.folders.dataFolder, archiveFolder(program)}) {
        std::error_code ec;
        std::filesystem::directory_iterator it(filePath(folder), ec);
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            const std::string name = utf8Path(it->path().filename());
            const std::string path = folder + name;
            if (!name.ends_with(".new") && holdsUserText(path) &&
                !program.snap.conversionSkipped.count(path))
                out.push_back(path);
        }
    }
    return out;
}

// One file in the setting's form: read whole (unsealed), written beside and renamed over.
bool convertFile(Program& program, const std::string& path) {
    const std::optional<Bytes> bytes = readWholeFile(path);
    if (!bytes) return false;
    return replaceFile(*program.platform.files, path, FileHandle::Unguarded,
                       [&](BinaryFile& f) { return f.write(*bytes); });
}

} // namespace

std::string keyFilePath(const Program& program) {
    return program.folders.dataFolder + kKeyFileName;
}

void startSnapshotEncryption(Program& program) {
    const bool on = encryptSnapshotsOn(program.settingsExtension);
    const bool keyFile = keyFileExists(program);
    std::optional<SealingKey> key = keyFile ? readKey(program) : std::nullopt;
    if (on && !key) {
        if (keyFile) setKeyAside(program);
        key = makeKey(program);
    }
    applySealing(program, key, on);
}

bool setSnapshotEncryption(Program& program, bool on) {
    std::optional<SealingKey> key = fileSealing().key;
    if (on && !key) {
        const bool keyFile = keyFileExists(program);
        if (keyFile) key = readKey(program);
        if (!key && keyFile) setKeyAside(program);
        if (!key) key = makeKey(program);
        if (!key) return false;
    }
    SettingsExtension& settings = program.settingsExtension;
    const SettingsExtension before = settings;
    settings.encryptSnapshots = on ? 1 : 0;
    settings.encryptInFile = true;
    if (!saveSettingsExtension(program)) {
        settings = before;
        return false;
    }
    applySealing(program, key, on);
    return true;
}

bool convertStoredSnapshots(Program& program, int most) {
    SnapState& snap = program.snap;
    if (!snap.conversionDue) return false;
    if (snap.conversionQueue.empty()) {
        // A rotation may move files while a pass runs: a pass that converted something is
        // followed by another, until one finds nothing to do.
        if (snap.convertedInPass == 0) {
            snap.conversionDue = false;
            return false;
        }
        snap.conversionQueue = userFiles(program);
        snap.convertedInPass = 0;
    }
    const bool sealed = sealingNewFiles();
    const Deadline budget(*program.platform.clock, kConversionBudgetMs);
    int converted = 0;
    while (converted < most && !snap.conversionQueue.empty() && !budget.expired()) {
        const std::string path = snap.conversionQueue.back();
        snap.conversionQueue.pop_back();
        std::error_code ec;
        // Moved or gone meanwhile, or already in the setting's form.
        if (!std::filesystem::is_regular_file(filePath(path), ec) || storedSealed(path) == sealed)
            continue;
        ++converted;
        ++snap.convertedInPass;
        if (!convertFile(program, path)) snap.conversionSkipped.insert(path);
    }
    return true;
}

} // namespace snapkin
