#include "snap/grabit.h"

#include "program.h"
#include "snap/capture.h"
#include "snap/description_file.h"
#include "snap/snap_action.h"
#include "util/text_case.h"
#include "watch/get_caps.h"

namespace snapkin {

namespace {

constexpr std::size_t kSourceNameLimit = 50;

SnapSource captionSource(const std::string& caption) {
    return {caption.substr(0, kSourceNameLimit), caption};
}

} // namespace

SnapRecipe primaryRecipe(bool notepad) {
    SnapRecipe r;
    r.copySteps = {{1, "{LEFT}{RIGHT}"}, {2, "^v"}};
    if (notepad) {
        r.copySteps.push_back({13, "%ea"});
        r.copySteps.push_back({12, "^c"});
        // Notepad's edit box: undo, redo, then delete the marker before the caret.
        r.undoInside = {{6, "^z"}, {6, "^z"}, {7, "{LEFT}{Right}{BS 3}"}};
    } else {
        r.copySteps.push_back({3, "^a^c"});
        r.undoInside = {{6, "^z"}};
    }
    return r;
}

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

} // namespace snapkin
