#include "snap/grabit.h"

#include "program.h"
#include "snap/capture.h"
#include "snap/description_file.h"
#include "util/text_case.h"
#include "watch/get_caps.h"

namespace snapkin {

namespace {

constexpr std::size_t kSourceNameLimit = 50;

SnapSource captionSource(const std::string& caption) {
    return {caption.substr(0, kSourceNameLimit), caption};
}

} // namespace

std::optional<SnapSource> chooseSnapSource(const Program& program, std::int16_t action) {
    const auto& captions = program.watch.windowCaptions;
    if (action == snap_action::FunctionKey) return captionSource(captions[0]);

    for (const PresetEntry& preset : program.presetList) {
        const std::string name = lowerCase(preset.name);
        if (captions[0].find(name) != std::string::npos ||
            captions[1].find(name) != std::string::npos)
            return SnapSource{name, name};
    }
    for (const ToggleEntry& toggle : program.watch.toggleList) {
        const std::string name = lowerCase(toggle.name);
        if (name == captions[0]) return captionSource(captions[0]);
        if (name == captions[1]) return captionSource(captions[1]);
    }
    return std::nullopt;
}

std::string snapDescription(const std::string& timeOfDay, const std::string& sourceName,
                            std::int16_t action) {
    std::string text = timeOfDay.substr(0, 5) + " - " + sourceName;
    // The ninth character is the source's first.
    constexpr std::size_t kFirstOfSource = 8;
    if (action != snap_action::FunctionKey && text.size() > kFirstOfSource) {
        char& c = text[kFirstOfSource];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return fitDescription(std::move(text));
}

void grabit(Program& program, std::int16_t action) {
    if (getCaps(program) == 0) return;
    const std::optional<SnapSource> source = chooseSnapSource(program, action);
    if (!source) return;
    const std::string description =
        snapDescription(program.platform.clock->timeOfDay(), source->name, action);
    runCapture(program, primaryRecipe(source->notepad()), description);
}

void grabit2(Program& program) {
    if (getCaps(program) == 0) return;
    // The caption as GetCaps keeps it, lower case; the time is taken before any waiting.
    const std::string description = snapDescription(
        program.platform.clock->timeOfDay(), captionSource(program.watch.windowCaptions[0]).name,
        snap_action::FunctionKey);
    runCapture(program, alternativeRecipe(), description);
}

} // namespace snapkin
