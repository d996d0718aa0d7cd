#include "util/binary_file.h"

#include <filesystem>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/file_attributes.h"
#include "util/file_path.h"

namespace snapkin {

std::optional<BinaryFile> BinaryFile::openOrCreate(const std::string& path) {
    std::FILE* f = openFile(path, "r+b");
    if (!f) {
        std::error_code ec;
        if (std::filesystem::exists(filePath(path), ec)) return std::nullopt;
        f = openFile(path, "w+b");
    }
    if (!f) return std::nullopt;
    return BinaryFile(f);
}

std::optional<BinaryFile> BinaryFile::openForReading(const std::string& path) {
    std::FILE* f = openFile(path, "rb");
    if (!f) return std::nullopt;
    return BinaryFile(f);
}

std::int64_t BinaryFile::length() {
    if (!file_) return 0;
    std::fflush(file_);
    long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    long end = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return end < 0 ? 0 : end;
}

bool BinaryFile::seek(std::int64_t offset) {
    return file_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

bool BinaryFile::seekEnd() {
    return file_ && std::fseek(file_, 0, SEEK_END) == 0;
}

std::int64_t BinaryFile::position() {
    return file_ ? std::ftell(file_) : 0;
}

Bytes BinaryFile::read(std::size_t n) {
    Bytes out(n);
    out.resize(read(out.data(), n));
    return out;
}

std::size_t BinaryFile::read(std::uint8_t* out, std::size_t n) {
    if (!file_ || n == 0) return 0;
    // Switching from writing to reading needs a positioning call on a C stream.
    std::fseek(file_, 0, SEEK_CUR);
    return std::fread(out, 1, n, file_);
}

bool BinaryFile::write(const std::uint8_t* data, std::size_t n) {
    if (!file_) return false;
    if (n == 0) return true;
    std::fseek(file_, 0, SEEK_CUR);
    return std::fwrite(data, 1, n, file_) == n;
}

bool BinaryFile::flushToDisk() {
    if (!file_ || std::fflush(file_) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file_)) == 0;
#else
    return fsync(fileno(file_)) == 0;
#endif
}

bool BinaryFile::close() {
    if (!file_) return true;
    bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

std::optional<BinaryFile> openBinaryFile(FileAttributes& attrs, const std::string& path,
                                         FileHandle handle) {
    if (!passesFileGuard(attrs, path, handle)) return std::nullopt;
    return BinaryFile::openOrCreate(path);
}

bool passesFileGuard(FileAttributes& attrs, const std::string& path, FileHandle handle) {
    if (attrs.plainSearchFinds(path))
        return attrs.resetToNormal(path) || handle != FileHandle::Guarded;
    std::error_code ec;
    return handle != FileHandle::Guarded || !std::filesystem::exists(filePath(path), ec);
}

std::optional<BinaryFile> createFileAnew(FileAttributes& attrs, const std::string& path,
                                         FileHandle handle) {
    auto old = openBinaryFile(attrs, path, handle);
    if (!old) return std::nullopt;
    old->close();
    if (!deleteFile(path)) return std::nullopt;
    return openBinaryFile(attrs, path, handle);
}

bool deleteFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(filePath(path), ec);
}

bool writeNewFileOrNone(FileAttributes& attrs, const std::string& path, const std::string& bytes) {
    {
        std::optional<BinaryFile> file = createFileAnew(attrs, path, FileHandle::Unguarded);
        if (file && file->write(bytes) && file->close()) return true;
    }
    deleteFile(path);
    return false;
}

} // namespace snapkin
