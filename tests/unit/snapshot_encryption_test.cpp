/*
 * Tests sealing of stored snapshot files with a per-user key, using the fake crypto. sealBytes and
 * unsealBytes are checked on their own: the result is header, text and tag, each call draws a new
 * nonce, and any damage, truncation or wrong key unseals to nothing. The Encryption fixture writes
 * plain slot, archive and user files into Data. It then switches the option through
 * setSnapshotEncryption and steps convertStoredSnapshots until it returns false, while
 * readWholeFile must return every file's original bytes throughout. Other tests cover captures
 * stored while sealing is on, damaged files, a key another user cannot unwrap, and a system
 * without usable cryptography.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "bytes_of.h"
#include "program_on_fake_desktop.h"
#include "settings/settings_file.h"
#include "snap/description_file.h"
#include "snap/snapshot_encryption.h"
#include "snap/snapshot_store.h"
#include "util/binary_file.h"
#include "util/file_replacement.h"
#include "util/file_sealing.h"
#include "util/whole_file.h"

namespace snapkin {
namespace {

// A raw byte search for a plaintext word, used to show that a sealed file does not expose it.
bool contains(const Bytes& haystack, const std::string& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
}

// The key bytes are fill and the id bytes fill + 1, so keyOf(7) and keyOf(8) differ in both key
// and id.
SealingKey keyOf(std::uint8_t fill) {
    SealingKey key;
    key.key.fill(fill);
    key.id.fill(static_cast<std::uint8_t>(fill + 1));
    return key;
}

TEST(SealedBytes, RoundTripAndEveryDamageIsRefused) {
    fake::FakeCrypto crypto;
    const SealingKey key = keyOf(7);
    const Bytes plain = bytesOf("Dear Sam, the secret word is quokka.");
    const std::optional<Bytes> sealed = sealBytes(crypto, key, plain);
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(looksSealed(*sealed));
    // Sealing adds only the header and the tag to the plaintext's length.
    EXPECT_EQ(sealed->size(), kSealedHeaderSize + plain.size() + kCipherTagSize);
    EXPECT_FALSE(contains(*sealed, "quokka"));
    EXPECT_EQ(unsealBytes(crypto, key, *sealed), plain);
    // Sealing the same plaintext again with the same key must give different bytes.
    EXPECT_NE(sealBytes(crypto, key, plain), sealed) << "a new nonce each time";

    // One flipped byte anywhere after the magic: the key id, the nonce, the text, the tag.
    for (std::size_t at = kSealedMagic.size() + 1; at < sealed->size(); ++at) {
        // Each byte from one past the magic to the end is flipped in turn, and every one of those
        // copies must fail to unseal.
        Bytes damaged = *sealed;
        damaged[at] ^= 0x01;
        EXPECT_FALSE(unsealBytes(crypto, key, damaged)) << "byte " << at;
    }
    // Prefixes that are empty, 5 bytes long, only the header, or one byte short of the whole must
    // all fail.
    for (std::size_t keep : {std::size_t{0}, std::size_t{5}, kSealedHeaderSize, sealed->size() - 1})
        EXPECT_FALSE(unsealBytes(crypto, key, std::span(*sealed).first(keep))) << keep;
    EXPECT_FALSE(unsealBytes(crypto, keyOf(8), *sealed)) << "another key";
    // Same id but different key bytes, so the id match alone must not let the file open.
    SealingKey sameIdOtherKey = keyOf(9);
    sameIdOtherKey.id = key.id;
    EXPECT_FALSE(unsealBytes(crypto, sameIdOtherKey, *sealed)) << "a wrong key of the same id";
    // An empty plaintext seals and unseals back to empty.
    EXPECT_EQ(unsealBytes(crypto, key, sealBytes(crypto, key, {}).value()), Bytes{});
}

// A program whose Data folder holds two slots and an archived snapshot, all in plain files.
struct Encryption : fake::ProgramOnFakeDesktop, ::testing::Test {
    // Slot, text, row, user-copy and archive files; each is expected to be sealed and then
    // restored. Progs.dat stays outside this map because it must be left alone.
    std::map<std::string, Bytes> files{
        {"Data/Clip0.img", bytesOf("image of quokka zero")},
        {"Data/Clip0.tmb", descriptionFileBytes(bytesOf("quokka body"), "10:00 - note")},
        {"Data/Clip0.txt", bytesOf("text quokka 0")},
        {"Data/Clip1.img", bytesOf("image of quokka one")},
        {"Data/Clip1.uni", bytesOf("row quokka")},
        {"Data/Clip.sav", bytesOf("the user's own quokka copy")},
        {"Data/Archive/00000001-20261214-100000.img", bytesOf("archived quokka")},
        {"Data/Archive/00000001-20261214-100000.tmb", bytesOf("archived quokka body")},
    };
    Encryption() {
        std::filesystem::create_directories(folder.file("Data/Archive"));
        for (const auto& [name, bytes] : files)
            folder.write(name, bytes);
        folder.write("Data/Progs.dat", bytesOf("X"));
    }
    // Resets file sealing so it does not reach later tests.
    ~Encryption() override { setFileSealing({}); }
    Bytes onDisk(const std::string& name) const { return folder.read(name); }
    int sealedCount() const {
        int n = 0;
        for (const auto& [name, bytes] : files)
            n += looksSealed(onDisk(name)) ? 1 : 0;
        return n;
    }
    // Every file reads back as it was, through the program's own reading.
    void expectAllReadable() const {
        // readWholeFile unseals as it reads, so the plain bytes must come back both before and
        // after conversion.
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(readWholeFile(folder.file(name)), bytes) << name;
    }
};

// Converting one file per call, every intermediate state must stay readable; the 40-step bound
// stops a loop that never finishes.
TEST_F(Encryption, TickingSealsEveryFileOneAtATimeAndEachStepLeavesAllReadable) {
    startSnapshotEncryption(program);
    EXPECT_FALSE(std::filesystem::exists(keyFilePath(program))) << "no key while off";
    // A replacement a crash left behind is stale and in the way of nothing.
    folder.write("Data/Clip0.img.new", bytesOf("half a write"));

    ASSERT_TRUE(setSnapshotEncryption(program, true));
    EXPECT_TRUE(encryptSnapshotsOn(program.settingsExtension));
    EXPECT_EQ(onDisk("Snapkin.ini").size(), 18u);
    int steps = 0;
    while (convertStoredSnapshots(program, 1)) {
        expectAllReadable();
        ASSERT_LT(++steps, 40);
    }
    EXPECT_EQ(sealedCount(), static_cast<int>(files.size()));
    for (const auto& [name, bytes] : files)
        EXPECT_FALSE(contains(onDisk(name), "quokka")) << name;
    EXPECT_EQ(onDisk("Data/Progs.dat"), bytesOf("X")) << "no user text: left alone";
    expectAllReadable();

    // Unticked: every file plain again, byte for byte.
    ASSERT_TRUE(setSnapshotEncryption(program, false));
    while (convertStoredSnapshots(program, 1))
        expectAllReadable();
    EXPECT_EQ(sealedCount(), 0);
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(onDisk(name), bytes) << name;
}

TEST_F(Encryption, ASnapshotStoredWhileOnIsSealedAndReadsBack) {
    ASSERT_TRUE(setSnapshotEncryption(program, true));
    // The empty loop runs conversion to completion before the rescan.
    while (convertStoredSnapshots(program)) {
    }
    scanSnapshots(program);
    folder.write("Data/Test.img", bytesOf("new image with wombat"));
    folder.write("Data/Test.tmb", descriptionFileBytes(bytesOf("wombat"), "10:05 - note"));
    ASSERT_EQ(storeCapture(program, "10:05 - note"), StoreOutcome::Stored);
    const std::string slot = "Data/" + slotImageName(program.snap.lastSlot);
    EXPECT_TRUE(looksSealed(onDisk(slot)));
    EXPECT_EQ(readWholeFile(folder.file(slot)), bytesOf("new image with wombat"));
    // A part of a sealed file changed in place is sealed again whole.
    {
        std::optional<BinaryFile> f = BinaryFile::openOrCreate(folder.file(slot));
        ASSERT_TRUE(f);
        // The offset counts in plaintext: 5 bytes from offset 4 turn "new image" into "new IMAGE".
        ASSERT_TRUE(f->seek(4) && f->write(bytesOf("IMAGE")) && f->close());
    }
    EXPECT_TRUE(looksSealed(onDisk(slot)));
    EXPECT_EQ(readWholeFile(folder.file(slot)), bytesOf("new IMAGE with wombat"));
}

TEST_F(Encryption, TheStoreCopiesASealedScratchPairAsItStandsWithoutSealingAgain) {
    ASSERT_TRUE(setSnapshotEncryption(program, true));
    while (convertStoredSnapshots(program)) {
    }
    scanSnapshots(program);
    const auto writeSealed = [&](const std::string& name, const Bytes& bytes) {
        // Written through replaceFile while sealing is on, so the scratch pair is already sealed
        // on disk.
        ASSERT_TRUE(replaceFile(*program.platform.files, folder.file("Data/" + name),
                                FileHandle::Unguarded,
                                [&](BinaryFile& f) { return f.write(bytes); }));
    };
    writeSealed(kScratchImageName, bytesOf("scratch image, wombat"));
    writeSealed(kScratchDescriptionName, descriptionFileBytes(bytesOf("wombat"), "10:07 - note"));
    // The fake crypto counts seals; an unchanged count shows the store only copied bytes.
    const int seals = desktop.crypto.seals;
    ASSERT_EQ(storeCapture(program, "10:07 - note"), StoreOutcome::Stored);
    EXPECT_EQ(desktop.crypto.seals, seals) << "copied as stored: no second encryption";
    const std::string slot = "Data/" + slotImageName(program.snap.lastSlot);
    EXPECT_EQ(onDisk(slot), onDisk(std::string("Data/") + kScratchImageName));
    EXPECT_EQ(readWholeFile(folder.file(slot)), bytesOf("scratch image, wombat"));
}

TEST_F(Encryption, ADamagedFileOrAnotherUsersKeyReadsAsNothingAndIsNeverWrittenOver) {
    ASSERT_TRUE(setSnapshotEncryption(program, true));
    while (convertStoredSnapshots(program)) {
    }
    Bytes damaged = onDisk("Data/Clip1.img");
    // A single bit flipped in the middle of the sealed bytes.
    damaged[damaged.size() / 2] ^= 0x40;
    folder.write("Data/Clip1.img", damaged);
    EXPECT_FALSE(readWholeFile(folder.file("Data/Clip1.img")));
    // The damaged file cannot be opened for writing either, which keeps its bytes unchanged.
    EXPECT_FALSE(BinaryFile::openOrCreate(folder.file("Data/Clip1.img")));
    EXPECT_EQ(onDisk("Data/Clip1.img"), damaged);
    EXPECT_EQ(readWholeFile(folder.file("Data/Clip0.img")), files["Data/Clip0.img"]);

    // The folder under another user: the key cannot be unwrapped, so it is kept aside, the
    // sealed files stay unreadable and untouched, and a new key seals what comes next.
    const Bytes sealedText = onDisk("Data/Clip0.txt");
    // Changing the fake crypto's user leaves the stored key unable to be unwrapped.
    desktop.crypto.user = "mallory";
    startSnapshotEncryption(program);
    EXPECT_FALSE(readWholeFile(folder.file("Data/Clip0.txt")));
    while (convertStoredSnapshots(program)) {
    }
    EXPECT_EQ(onDisk("Data/Clip0.txt"), sealedText);
    // Exactly one file in Data is set aside with that prefix: the key that could not be unwrapped.
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.file("Data")))
        aside += e.path().filename().string().starts_with("Snapkin-unreadable-") ? 1 : 0;
    EXPECT_EQ(aside, 1);
    ASSERT_TRUE(std::filesystem::exists(keyFilePath(program)));
    folder.write("Data/Test.img", bytesOf("mallory's image"));
    folder.write("Data/Test.tmb", descriptionFileBytes(bytesOf("m"), "10:06 - note"));
    scanSnapshots(program);
    storeCapture(program, "10:06 - note");
    const std::string slot = "Data/" + slotImageName(program.snap.lastSlot);
    // A new key was created, and a capture stored under it reads back.
    EXPECT_EQ(readWholeFile(folder.file(slot)), bytesOf("mallory's image"));
}

// With cryptography unusable, turning the option on fails, no key is written and nothing is
// sealed.
TEST_F(Encryption, WithoutTheSystemsCryptographyTheBoxStaysUnticked) {
    desktop.crypto.usable = false;
    EXPECT_FALSE(setSnapshotEncryption(program, true));
    EXPECT_FALSE(encryptSnapshotsOn(program.settingsExtension));
    EXPECT_FALSE(std::filesystem::exists(keyFilePath(program)));
    EXPECT_FALSE(convertStoredSnapshots(program) && sealedCount() > 0);
    EXPECT_EQ(sealedCount(), 0);
}

} // namespace
} // namespace snapkin
