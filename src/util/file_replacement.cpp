#include "util/file_replacement.h"

#include <filesystem>
#include <system_error>

#include "platform/file_attributes.h"
#include "util/file_path.h"

namespace fs = std::filesystem;

namespace snapkin {

std::string replacementPath(const std::string& path) {
    return path + ".new";
}

bool replaceFile(FileAttributes& attrs, const std::string& path, FileHandle handle,
                 const std::function<bool(BinaryFile&)>& write, FileBytes bytes) {
    if (!passesFileGuard(attrs, path, handle)) return false;
    std::error_code ec;
    // A temporary file a kill left behind is stale: it must go, or its bytes would stay past
    // the end of what is written now.
    const std::string temporary = replacementPath(path);
    if (attrs.plainSearchFinds(temporary)) attrs.resetToNormal(temporary);
    fs::remove(filePath(temporary), ec);
    if (fs::exists(filePath(temporary), ec)) return false;

    bool ok = false;
    if (std::optional<BinaryFile> file = BinaryFile::openOrCreate(temporary, bytes)) {
        ok = write(*file) && file->flushToDisk();
        ok = file->close() && ok;
    }
    if (ok) {
        fs::rename(filePath(temporary), filePath(path), ec);
        ok = !ec;
    }
    if (!ok) fs::remove(filePath(temporary), ec);
    return ok;
}

} // namespace snapkin
