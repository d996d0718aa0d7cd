#pragma once
// Registry, short paths and program starts for native tests: a registry of keys and values,
// a table of short names (a path without one has none), and a record of every start.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/launch_services.h"

namespace snapkin::fake {

class FakeLaunchServices : public LaunchServices {
public:
    std::optional<std::string> classesRootDefault(const std::string& key) override {
        auto it = registry.find(key);
        if (it == registry.end()) return std::nullopt;
        return it->second;
    }
    std::string shortPathName(const std::string& path) override {
        auto it = shortNames.find(path);
        return it == shortNames.end() ? std::string() : it->second;
    }
    bool startProgram(const std::string& commandLine) override {
        started.push_back(commandLine);
        return startSucceeds;
    }

    std::map<std::string, std::string> registry;
    std::map<std::string, std::string> shortNames;
    std::vector<std::string> started;
    bool startSucceeds = true;
};

} // namespace snapkin::fake
