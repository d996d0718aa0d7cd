#pragma once
#include <optional>
#include <string>

namespace snapkin {

// Text values under HKEY_CURRENT_USER, the user's own part of the registry, which needs no
// administrator rights. Keys, names and texts are UTF-8; the system is spoken to in UTF-16, so
// any path survives.
class UserRegistry {
public:
    virtual ~UserRegistry() = default;
    // The text of value `name` of `key`; nothing when the key or value is missing, the value
    // is not text, or it cannot be read.
    virtual std::optional<std::string> readText(const std::string& key,
                                                const std::string& name) = 0;
    // Creates the key when missing. False when the registry refused.
    virtual bool writeText(const std::string& key, const std::string& name,
                           const std::string& text) = 0;
    // True when the value is gone afterwards, also when it was never there.
    virtual bool deleteValue(const std::string& key, const std::string& name) = 0;
};

// The running program's own file.
class ProgramFile {
public:
    virtual ~ProgramFile() = default;
    // Its full path in UTF-8, whatever characters its folders are named with.
    virtual std::string fullPath() = 0;
};

} // namespace snapkin
