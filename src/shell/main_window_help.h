#pragma once
#include <string_view>

namespace snapkin {

struct Program;
class HelpPane;

// The mouse-enter notifier's report for a control of the main window: its help pane explains
// the control, or keeps what it shows.
void mainWindowMouseEnter(Program& program, HelpPane& pane, std::string_view description);

} // namespace snapkin
