/*
 * Derives the program's folder names: the given program folder gets one trailing separator, and
 * the Data folder is built beneath it.
 */
#include "util/folders.h"

namespace snapkin {

std::string withTrailingSeparator(const std::string& folder, char separator) {
    if (!folder.empty() && folder.back() == separator) return folder;
    return folder + separator;
}

Folders makeFolders(const std::string& programFolder, char separator) {
    Folders f;
    f.appFolder = withTrailingSeparator(programFolder, separator);
    // "C:\Snap" and "C:\Snap\" both give "C:\Snap\Data\".
    f.dataFolder = f.appFolder + "Data" + separator;
    return f;
}

} // namespace snapkin
