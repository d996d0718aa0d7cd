#include "shell/sounds.h"

#include <string>

#include "program.h"

namespace snapkin {

void playSound(Program& program, std::string_view fileName) {
    if (fileName.empty()) return;
    program.platform.sound->playAsync(program.folders.appFolder + std::string(fileName));
}

std::string_view stateSoundFor(int newState, int oldIconState) {
    switch (newState) {
    case 0:
        return kSoundOff;
    case 1:
    case 3: // the red twins sound like the yellow ones
        return kSoundOn;
    case 2:
    case 4:
        return oldIconState == 0 ? kSoundOn : kSoundOff;
    default:
        return "";
    }
}

} // namespace snapkin
