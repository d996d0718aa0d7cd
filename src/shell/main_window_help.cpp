#include "shell/main_window_help.h"

#include "help/quick_help.h"
#include "platform/help_pane.h"
#include "program.h"

namespace snapkin {

void mainWindowMouseEnter(Program& program, HelpPane& pane, std::string_view description) {
    const auto help = mainWindowHelp(description, [&program](int row) {
        return row >= 0 && row < static_cast<int>(program.snap.captions.size())
                   ? program.snap.captions[static_cast<std::size_t>(row)]
                   : std::string();
    });
    if (help) pane.setHelp(help->title, help->body);
}

} // namespace snapkin
