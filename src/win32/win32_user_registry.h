#pragma once
#include "platform/user_registry.h"

namespace snapkin::win32 {

// HKEY_CURRENT_USER through the registry's W functions.
class Win32UserRegistry : public UserRegistry {
public:
    std::optional<std::string> readText(const std::string& key, const std::string& name) override;
    bool writeText(const std::string& key, const std::string& name,
                   const std::string& text) override;
    bool deleteValue(const std::string& key, const std::string& name) override;
};

// The exe's path from GetModuleFileNameW, which any folder name survives.
class Win32ProgramFile : public ProgramFile {
public:
    std::string fullPath() override;
};

} // namespace snapkin::win32
