#pragma once
#include <string>

namespace snapkin {

struct Program;

enum class StartUpOutcome { Running, EndAtOnce };

// The program's start-up sequence, run once before the event loop takes over.
StartUpOutcome startUp(Program& program, const std::string& programFolder);

} // namespace snapkin
