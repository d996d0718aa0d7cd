#pragma once
// The bytes of a text, for files and clipboard blocks the tests put in place or expect.
#include <string_view>

#include "util/bytes.h"

namespace snapkin {

inline Bytes bytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

} // namespace snapkin
