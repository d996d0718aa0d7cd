#include "picture/thumbnail.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "picture/fit_picture.h"
#include "picture/picture_codecs.h"
#include "program.h"
#include "util/binary_file.h"
#include "util/file_moves.h"
#include "util/whole_file.h"

namespace snapkin {

namespace {
constexpr TwipsSize kBoxTwips{3645, 3705};
// Bitmaps beyond this many pixels are refused as "Not enough memory" before any allocation.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

bool writeFileAnew(Program& p, const std::string& path, const Bytes& bytes) {
    std::optional<BinaryFile> file = createFileAnew(*p.platform.files, path, FileHandle::Unguarded);
    if (!file) return false;
    const bool written = file->write(bytes);
    return file->close() && written;
}

struct BitmapInfo {
    int width = 0;
    int height = 0;
    int bitCount = 0;
};

// The width, height and bit count of a Windows bitmap file; nothing when it is none.
std::optional<BitmapInfo> readBitmapInfo(const Bytes& file) {
    ByteReader r(file);
    if (r.i16() != 0x4D42) return std::nullopt; // "BM"
    r.i32();                                    // file size
    r.i32();                                    // reserved
    r.i32();                                    // where the pixels start
    const std::int32_t headerSize = r.i32();
    BitmapInfo info;
    if (headerSize == 12) {
        info.width = r.i16();
        info.height = r.i16();
        r.i16();
        info.bitCount = r.i16();
    } else if (headerSize >= 40) {
        info.width = r.i32();
        info.height = std::abs(r.i32()); // negative: stored top row first
        r.i16();
        info.bitCount = r.i16();
    } else {
        return std::nullopt;
    }
    if (!r.ok() || info.width <= 0 || info.height <= 0) return std::nullopt;
    switch (info.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return info;
    default:
        return std::nullopt;
    }
}

void showError(Program& p, const char* text) {
    p.platform.messages->showMessage(text, kThumbnailErrorTitle);
}
} // namespace

bool LoadClipboardPicture(Program& p) {
    Clipboard& clipboard = *p.platform.clipboard;
    if (!clipboard.open()) return false;
    std::optional<Picture> picture;
    clipboard.readBlock(
        kFormatDib, [&picture](std::span<const std::uint8_t> dib) { picture = decodeDib(dib); });
    clipboard.close();
    if (!picture) return false;
    p.viewer.image1.stretch = false;
    setImagePicture(p, std::make_shared<const Picture>(std::move(*picture)));
    return true;
}

TwipsSize thumbnailBox(int twipsPerPixelX) {
    if (twipsPerPixelX != 15) return kBoxTwips;
    return {static_cast<int>(std::lround(kBoxTwips.width * 15.0 / 12.0)),
            static_cast<int>(std::lround(kBoxTwips.height * 15.0 / 12.0))};
}

void FitToThumbnailBox(Program& p) {
    const TwipsSize box = thumbnailBox(p.platform.desktop->screen().twipsPerPixelX);
    ImageControl& image = p.viewer.image1;
    image.visible = false;
    fitImageInto(p, box.width, box.height);
    image.visible = true;
    p.platform.preview->showImage(image);
}

void MakeThumbnail(Program& p, const std::string& file) {
    const ScreenMetrics screen = p.platform.desktop->screen();
    const TwipsSize box = thumbnailBox(screen.twipsPerPixelX);
    ImageControl& image = p.viewer.image1;
    if (!image.picture) return;
    if (image.width > box.width || image.height > box.height) FitToThumbnailBox(p);

    // The drawing surface takes the image's size, and the picture is drawn scaled to fill it.
    const int width =
        std::max(1, static_cast<int>(std::lround(image.width / screen.twipsPerPixelX)));
    const int height =
        std::max(1, static_cast<int>(std::lround(image.height / screen.twipsPerPixelY)));
    if (!writeFileAnew(p, file, encodeBmp24(scalePicture(*image.picture, width, height)))) return;

    const std::optional<Bytes> written = readWholeFile(file);
    std::optional<Picture> reloaded = written ? decodePictureFile(*written) : std::nullopt;
    if (!reloaded) return;
    setImagePicture(p, std::make_shared<const Picture>(std::move(*reloaded)));
    ConvertBmpToJpeg(p, file, file);
}

void ConvertBmpToJpeg(Program& p, const std::string& source, const std::string& target) {
    const std::optional<Bytes> file = readWholeFile(source);
    const std::optional<BitmapInfo> info = file ? readBitmapInfo(*file) : std::nullopt;
    if (!info) {
        showError(p, "Cannot find file");
        return;
    }
    // 16- and 32-bit pictures are taken as 24-bit ones; 1-, 4- and 8-bit pictures are widened
    // through their colour tables, as JPEG has no colour tables.
    if (static_cast<long long>(info->width) * info->height > kMaxPixels) {
        showError(p, "Not enough memory");
        return;
    }
    std::optional<Picture> picture;
    try {
        picture = decodePictureFile(*file);
    } catch (const std::bad_alloc&) {
        showError(p, "Not enough memory");
        return;
    }
    if (!picture) {
        showError(p, "Cannot load file");
        return;
    }
    const Bytes jpeg = encodeJpeg(*picture, kThumbnailQuality);
    if (jpeg.empty()) return;

    // The JPEG replaces the target only once it is whole, so a full disk leaves the bitmap.
    const std::string temporary = target + ".new";
    if (!writeFileAnew(p, temporary, jpeg)) {
        deleteFile(temporary);
        return;
    }
    if (!deleteFile(target) && readWholeFile(target)) {
        deleteFile(temporary);
        return;
    }
    if (!renameFile(temporary, target)) deleteFile(temporary);
}

} // namespace snapkin
