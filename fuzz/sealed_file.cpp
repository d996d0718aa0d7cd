// Sealed snapshot files as the program reads them: whatever the bytes, a file that looks
// sealed either authenticates or does not open (no byte of a wrong key's output is handed on),
// one that does not look sealed reads as it is, and any bytes sealed read back the same.
#include "fuzz_support.h"
#include "util/binary_file.h"
#include "util/file_sealing.h"
#include "util/whole_file.h"

using namespace snapkin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::input(data, size);
    fuzz::FuzzProgram f;
    SealingKey key;
    key.key.fill(0x5A);
    setFileSealing({f.program.folders.dataFolder, &f.desktop.crypto, key, false});

    fuzz::writeFile(f, "Data/Clip0.img", bytes);
    const std::optional<Bytes> read = readWholeFile(f.dataFile("Clip0.img"));
    if (!looksSealed(bytes)) {
        FUZZ_CHECK(read && *read == fuzz::bytesOf(bytes));
    } else if (read) {
        FUZZ_CHECK(unsealBytes(f.desktop.crypto, key, bytes) == read);
    } else {
        // What does not open is never written over.
        FUZZ_CHECK(!BinaryFile::openOrCreate(f.dataFile("Clip0.img")));
        FUZZ_CHECK(readWholeFile(f.dataFile("Clip0.img")) == std::nullopt);
    }

    const std::optional<Bytes> sealed = sealBytes(f.desktop.crypto, key, bytes);
    FUZZ_CHECK(sealed && unsealBytes(f.desktop.crypto, key, *sealed) == fuzz::bytesOf(bytes));
    setFileSealing({});
    return 0;
}
