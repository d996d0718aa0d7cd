#pragma once
#include <string>

namespace snapkin {

// The two attribute questions the program's file opening asks of the system.
class FileAttributes {
public:
    virtual ~FileAttributes() = default;
    // True when a plain directory search finds the file; such a search does not see
    // hidden or system files, nor files that do not exist.
    virtual bool plainSearchFinds(const std::string& path) = 0;
    // Clears read-only, hidden and system attributes. False on failure.
    virtual bool resetToNormal(const std::string& path) = 0;
};

} // namespace snapkin
