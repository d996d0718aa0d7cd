// The one translation unit that compiles the stb image reader and writer.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "picture/stb_codecs.h"

#include "picture/jpeg_tables.h"

namespace snapkin::stb {

// The stb reader takes an int length, so files over INT_MAX bytes are refused.
std::optional<Picture> decode(std::span<const std::uint8_t> file) {
    if (file.empty() || file.size() > 0x7FFFFFFF) return std::nullopt;
    // JPEGs whose Huffman tables would overrun stb's fixed arrays are turned away before stb sees
    // them.
    if (!jpegHuffmanTablesFit(file)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 3);
    if (!pixels) return std::nullopt;
    Picture picture{w, h, {}};
    // The pixels are copied into the picture so the stb buffer can be freed at once.
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(pixels);
    return picture;
}

namespace {
// JPEG stores width and height in 16 bits.
constexpr int kLargestJpegSide = 65535;

// stb calls this write callback with successive chunks of the file, and each chunk is appended to
// the Bytes passed as context.
void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

Bytes encodeJpeg(const Picture& picture, int quality) {
    Bytes out;
    // A JPEG's sizes are 16-bit: the writer would cut larger ones and write a broken file.
    if (picture.empty() || picture.width > kLargestJpegSide || picture.height > kLargestJpegSide)
        return out;
    // On failure any part already written is discarded, so an empty result is the only failure
    // signal.
    if (!stbi_write_jpg_to_func(appendTo, &out, picture.width, picture.height, 3,
                                picture.rgb.data(), quality))
        out.clear();
    return out;
}

} // namespace snapkin::stb
