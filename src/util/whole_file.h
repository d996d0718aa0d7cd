#pragma once
#include <optional>
#include <string>

#include "util/bytes.h"

namespace snapkin {

// The whole file's bytes, or nothing when it cannot be opened or read. Unlike the program's
// own opening of files this never creates a missing file.
std::optional<Bytes> readWholeFile(const std::string& path);

} // namespace snapkin
