#pragma once
// The registry, short path names and program starts, as opening help pages needs them.
#include "platform/launch_services.h"

namespace snapkin::win32 {

class Win32LaunchServices : public LaunchServices {
public:
    std::optional<std::string> classesRootDefault(const std::string& key) override;
    std::string shortPathName(const std::string& path) override;
    bool startProgram(const std::string& commandLine) override;
};

} // namespace snapkin::win32
