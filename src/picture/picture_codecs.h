#pragma once
// Reading and writing pictures: Windows bitmaps, clipboard bitmaps and JPEG files.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/picture.h"
#include "util/bytes.h"

namespace snapkin {

// A Windows bitmap or JPEG file's bytes as a picture. Bytes after the image (a description
// file's trailing description) are ignored. Nothing when the bytes are no such picture.
std::optional<Picture> decodePictureFile(std::span<const std::uint8_t> file);

// A device-independent bitmap as the clipboard carries it (an information header, colour
// table or masks, pixels), at any depth the bitmap file format allows.
std::optional<Picture> decodeDib(std::span<const std::uint8_t> dib);

// The picture resampled to width x height (each at least 1), averaging the source pixels each
// target pixel covers so that shrunk pictures keep thin lines and text legible.
Picture scalePicture(const Picture& source, int width, int height);

// A 24-bit Windows bitmap file of the picture.
Bytes encodeBmp24(const Picture& picture);

// A JPEG file of the picture at this quality (1 to 100); empty on failure.
Bytes encodeJpeg(const Picture& picture, int quality);

} // namespace snapkin
