#include "watch/load_reset.h"

#include "shell/program.h"

namespace snapkin {

void resetForMainWindowLoad(Program& program) {
    program.presetList.clear();
    program.watch.toggleList.clear();
    program.shell.iconState = 0;
    program.watch.matchedEntry = 0;
    program.watch.autoSnapState = 0;
}

} // namespace snapkin
