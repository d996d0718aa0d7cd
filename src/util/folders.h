#pragma once
#include <string>

namespace snapkin {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// A folder name with exactly one trailing separator: one is appended unless the name already
// ends with it, as a drive root ("C:\") does.
std::string withTrailingSeparator(const std::string& folder, char separator = kPathSeparator);

struct Folders {
    std::string appFolder;  // the program's folder, one trailing separator
    std::string dataFolder; // appFolder + "Data" + separator
};

Folders makeFolders(const std::string& programFolder, char separator = kPathSeparator);

} // namespace snapkin
