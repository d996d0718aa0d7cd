#include "util/whole_file.h"
#include "util/file_path.h"

#include <cstdio>

namespace snapkin {

std::optional<Bytes> readWholeFile(const std::string& path) {
    std::FILE* f = openFile(path, "rb");
    if (!f) return std::nullopt;
    Bytes bytes;
    std::uint8_t buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}

} // namespace snapkin
