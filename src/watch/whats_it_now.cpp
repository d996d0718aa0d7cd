#include "watch/whats_it_now.h"

#include <algorithm>

#include "program.h"
#include "util/text_case.h"
#include "watch/get_caps.h"

namespace snapkin {

namespace {

std::int16_t settle(WatchState& w, std::int16_t state, std::int16_t entry) {
    w.autoSnapState = state;
    w.matchedEntry = entry;
    return state;
}

std::int16_t match(Program& program, std::int16_t caps) {
    WatchState& w = program.watch;
    if (caps == 0) return settle(w, 0, 0);
    const std::string& caption0 = w.windowCaptions[0];
    const std::string& caption1 = w.windowCaptions[1];

    for (std::size_t i = 0; i < w.toggleList.size(); ++i) {
        const std::string name = lowerCase(w.toggleList[i].name);
        if (name == caption0 || name == caption1)
            return settle(w, w.toggleList[i].type,
                          static_cast<std::int16_t>(kToggleEntryBase + i + 1));
    }

    const std::size_t presets = std::min(program.presetList.size(), kMaxMatchablePresets);
    for (std::size_t j = 0; j < presets; ++j) {
        const std::string name = lowerCase(program.presetList[j].name);
        if (caption0.find(name) != std::string::npos || caption1.find(name) != std::string::npos)
            return settle(w, program.presetList[j].type, static_cast<std::int16_t>(j + 1));
    }
    return settle(w, 0, 0);
}

} // namespace

std::int16_t whatsItNow(Program& program) {
    return match(program, getCaps(program));
}

std::int16_t whatsItNowOf(Program& program, WindowId window) {
    return match(program, readCaptionsOf(program, window));
}

std::int16_t whatsItNowFromLastCaptions(Program& program) {
    return match(program, program.watch.lastCapsResult);
}

} // namespace snapkin
