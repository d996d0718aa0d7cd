#include "shell/about_box.h"

#include <string>

#include "program.h"

namespace snapkin {

void aboutLinkClicked(Program& program) {
    program.platform.help->openWebPage(std::string(kUpgradesAddress));
}

} // namespace snapkin
