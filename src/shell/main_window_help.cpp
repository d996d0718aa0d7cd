#include "shell/main_window_help.h"

#include "help/quick_help.h"
#include "platform/help_pane.h"
#include "program.h"

namespace snapkin {

void mainWindowMouseEnter(Program& program, HelpPane& pane, std::string_view description) {
    SnapshotRows& rows = *program.platform.rows;
    const auto help = mainWindowHelp(description, [&rows](int row) { return rows.caption(row); });
    if (help) pane.setHelp(help->title, help->body);
}

} // namespace snapkin
