#include "util/file_moves.h"

#include <filesystem>
#include <system_error>

#include "util/binary_file.h"

namespace fs = std::filesystem;

namespace snapkin {

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(from), ec) || fs::exists(fs::path(to), ec)) return false;
    fs::rename(fs::path(from), fs::path(to), ec);
    return !ec;
}

bool copyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    return fs::copy_file(fs::path(from), fs::path(to), fs::copy_options::overwrite_existing, ec) &&
           !ec;
}

bool openAndDeleteFile(FileAttributes& attrs, const std::string& path) {
    if (auto file = openBinaryFile(attrs, path, FileHandle::Guarded)) file->close();
    return deleteFile(path);
}

} // namespace snapkin
