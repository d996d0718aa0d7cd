#pragma once
// What the options dialog's check boxes stand for: what each shows, and what a click on one
// changes and saves at once.
#include "platform/options_window.h"

namespace snapkin {

struct Program;

// What the box shows now, read from where its option is kept.
bool optionCheckValue(Program& program, OptionCheck check);
// Switches the option and saves it at once. False when the save failed; the box then shows
// optionCheckValue, which says what was kept.
bool setOptionCheck(Program& program, OptionCheck check, bool on);

} // namespace snapkin
