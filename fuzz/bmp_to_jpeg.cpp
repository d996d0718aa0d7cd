// Windows bitmaps as the thumbnail code reads them: a bitmap file converted to a JPEG file,
// and the same bytes as the clipboard's device-independent bitmap. Whatever the bytes, the
// conversion either leaves the bitmap or writes a JPEG that reads back at the same size.
#include "fuzz_support.h"
#include "picture/picture_codecs.h"
#include "picture/thumbnail.h"
#include "util/whole_file.h"

using namespace snapkin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::input(data, size);
    if (const auto dib = decodeDib(bytes)) FUZZ_CHECK(!dib->empty());

    fuzz::FuzzProgram f;
    fuzz::writeFile(f, "Data/Test.tmb", bytes);
    const std::string path = f.dataFile("Test.tmb");
    const std::optional<Picture> bitmap = decodePictureFile(bytes);
    ConvertBmpToJpeg(f.program, path, path);

    const std::optional<Bytes> after = readWholeFile(path);
    FUZZ_CHECK(after);
    if (*after == fuzz::bytesOf(bytes)) return 0;
    FUZZ_CHECK(bitmap);
    const std::optional<Picture> jpeg = decodePictureFile(*after);
    FUZZ_CHECK(jpeg && jpeg->width == bitmap->width && jpeg->height == bitmap->height);
    return 0;
}
