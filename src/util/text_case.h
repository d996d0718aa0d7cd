#pragma once
#include <string>

namespace snapkin {

// Lower-cases the letters A to Z; other bytes of the system code page stay as they are, so
// every caller compares texts lowered the same way.
inline std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace snapkin
