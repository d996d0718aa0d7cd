#pragma once
// A guard in front of the JPEG reader: the stb reader builds each Huffman table in a fixed
// array of 257 code sizes and writes past it when a table's 16 code counts add up to more
// than 256, so such a file must never reach it.
#include <cstdint>
#include <span>

namespace snapkin {

// False when the bytes open as a JPEG (a start-of-image marker, fill bytes allowed) and a
// Huffman table segment that a reader walking the markers, the segments and the entropy-coded
// data would meet declares more than 256 codes in one table. True for anything else.
bool jpegHuffmanTablesFit(std::span<const std::uint8_t> file);

} // namespace snapkin
