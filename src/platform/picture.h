#pragma once
#include <cstdint>
#include <vector>

namespace snapkin {

// A picture held in memory as the views draw it: 24-bit colour, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3 bytes, red first
    bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace snapkin
