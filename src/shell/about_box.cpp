#include "shell/about_box.h"

#include <string>

#include "shell/program.h"

namespace snapkin {

void aboutLinkClicked(Program& program) {
    program.platform.help->openWebPage(std::string(kUpgradesAddress));
}

} // namespace snapkin
