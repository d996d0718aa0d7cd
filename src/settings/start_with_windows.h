#pragma once
// "Start Snapkin with Windows": a value of the user's Run key that names the program's exe.
#include <string>

namespace snapkin {

struct Program;

inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunValueName = "Snapkin";

// The Run value for the exe at `programPath`: the path in quotes, so that a blank in it is
// not taken for the end of the program's name.
std::string runCommandFor(const std::string& programPath);

// True when a Run value starts the exe at `programPath`: the path in quotes or bare, in any
// letter case, optionally followed by arguments after the quotes.
bool runCommandNames(const std::string& command, const std::string& programPath);

// True when the Run value starts this exe where it is now. A missing value, or one naming
// another path (the program was moved since it was written), is false.
bool startsWithWindows(Program& program);

// Writes the value naming this exe, or deletes it. False when the registry refused.
bool setStartWithWindows(Program& program, bool on);

} // namespace snapkin
