#pragma once
#include <optional>
#include <string>

namespace snapkin {

// What opening help pages and web links asks of the system: the registry, short path names
// and starting another program.
class LaunchServices {
public:
    virtual ~LaunchServices() = default;
    // The default value of a key under HKEY_CLASSES_ROOT, read into a 1024-byte buffer;
    // nothing when the read fails.
    virtual std::optional<std::string> classesRootDefault(const std::string& key) = 0;
    // The system's short (8.3) form of a path, read into a 1024-character buffer; empty when
    // the system reports none (for example for a path that does not exist).
    virtual std::string shortPathName(const std::string& path) = 0;
    // Starts a program by its command line in a normal window with the focus, without
    // waiting for it. False when it could not be started.
    virtual bool startProgram(const std::string& commandLine) = 0;
};

} // namespace snapkin
