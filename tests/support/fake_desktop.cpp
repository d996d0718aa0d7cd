#include "fake_desktop.h"

#include <filesystem>
#include <system_error>

namespace snapkin::fake {

bool FakeFileAttributes::plainSearchFinds(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec) && !hidden.count(path);
}

bool FakeFileAttributes::resetToNormal(const std::string& path) {
    if (resetFails.count(path)) return false;
    hidden.erase(path);
    return true;
}

} // namespace snapkin::fake
