#include "settings/start_with_windows.h"

#include "program.h"
#include "util/text_case.h"

namespace snapkin {

std::string runCommandFor(const std::string& programPath) {
    return "\"" + programPath + "\"";
}

bool runCommandNames(const std::string& command, const std::string& programPath) {
    const std::size_t first = command.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    std::string named;
    if (command[first] == '"') {
        const std::size_t close = command.find('"', first + 1);
        if (close == std::string::npos) return false;
        named = command.substr(first + 1, close - first - 1);
    } else {
        named = command.substr(first, command.find_last_not_of(' ') + 1 - first);
    }
    // Windows names files in any letter case. A to Z are folded; other letters must match as
    // written, and a value that differs in them shows unchecked until a tick writes it anew.
    return !named.empty() && lowerCase(named) == lowerCase(programPath);
}

bool startsWithWindows(Program& program) {
    const auto command = program.platform.registry->readText(kRunKey, kRunValueName);
    return command && runCommandNames(*command, program.platform.programFile->fullPath());
}

bool setStartWithWindows(Program& program, bool on) {
    UserRegistry& registry = *program.platform.registry;
    if (!on) return registry.deleteValue(kRunKey, kRunValueName);
    return registry.writeText(kRunKey, kRunValueName,
                              runCommandFor(program.platform.programFile->fullPath()));
}

} // namespace snapkin
