#include "util/whole_file.h"

#include "util/binary_file.h"

namespace snapkin {

std::optional<Bytes> readWholeFile(const std::string& path) {
    // Through BinaryFile, so that a sealed file reads as its plain bytes.
    std::optional<BinaryFile> file = BinaryFile::openForReading(path);
    if (!file) return std::nullopt;
    return file->readToEnd();
}

} // namespace snapkin
