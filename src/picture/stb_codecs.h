#pragma once
// The stb image reader and writer behind the picture codecs.
#include <optional>
#include <span>

#include "picture/picture_codecs.h"

namespace snapkin::stb {

std::optional<Picture> decode(std::span<const std::uint8_t> file);
Bytes encodeJpeg(const Picture& picture, int quality);

} // namespace snapkin::stb
