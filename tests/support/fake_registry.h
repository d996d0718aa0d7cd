#pragma once
// The user's part of the registry as a map, and the program's own file at a path a test picks.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/user_registry.h"

namespace snapkin::fake {

class FakeUserRegistry : public UserRegistry {
public:
    std::optional<std::string> readText(const std::string& key, const std::string& name) override {
        auto it = values.find({key, name});
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool writeText(const std::string& key, const std::string& name,
                   const std::string& text) override {
        if (readOnly) return false;
        values[{key, name}] = text;
        return true;
    }
    bool deleteValue(const std::string& key, const std::string& name) override {
        if (readOnly) return false;
        values.erase({key, name});
        return true;
    }

    std::map<std::pair<std::string, std::string>, std::string> values; // by key and name
    bool readOnly = false; // refuses every change, as a locked-down registry would
};

class FakeProgramFile : public ProgramFile {
public:
    std::string fullPath() override { return path; }
    std::string path = "C:\\Snapkin\\Snapkin.exe";
};

} // namespace snapkin::fake
