/*
 * Names a snapshot after the foreground caption, or after a preset or toggle entry found in the
 * captions GetCaps filled. It builds the description and the UTF-8 row text, then tries a quiet
 * snapshot before the key capture.
 */
#include "snap/grabit.h"

#include <array>

#include "program.h"
#include "settings/settings_file.h"
#include "snap/capture.h"
#include "snap/description_file.h"
#include "snap/quiet_snapshot.h"
#include "util/text_case.h"
#include "util/unicode_text.h"
#include "watch/get_caps.h"

namespace snapkin {

namespace {

// The name is cut to 50, all a description can show; testString keeps the whole caption for the
// Notepad check.
constexpr std::size_t kSourceNameLimit = 50;

SnapSource captionSource(const std::array<std::string, 2>& captions, int index) {
    const std::string& caption = captions[static_cast<std::size_t>(index)];
    return {caption.substr(0, kSourceNameLimit), caption, index};
}

// "HH:MM - ", the description's start that comes before the source name.
constexpr std::size_t kTimePrefix = 8;

// With quiet snapshots on, a foreground editor that can be read is snapshotted without keys;
// only a key the user pressed makes a sound. False when the key method is to run instead.
bool snapQuietly(Program& program, std::int16_t action, const std::string& description,
                 const std::string& row) {
    if (!quietSnapshotsOn(program.settingsExtension)) return false;
    // Only the two function-key actions play the sound; auto-snaps stay silent.
    const bool userAsked =
        action == snap_action::FunctionKey || action == snap_action::FunctionKeyAltered;
    // NotRead hands over to the key method; Stored and NotStored both end the snapshot, since the
    // editor was read.
    return quietSnapshot(program, 0, EditorSearch::FocusedOnly, description, row, userAsked) !=
           QuietOutcome::NotRead;
}

} // namespace

std::optional<SnapSource> chooseSnapSource(const Program& program, std::int16_t action) {
    const auto& captions = program.watch.windowCaptions;
    if (action == snap_action::FunctionKey) return captionSource(captions, 0);

    // Presets win over toggles and may match anywhere in either caption; the lower-cased preset
    // name becomes the source, with no caption index.
    for (const PresetEntry& preset : program.presetList) {
        const std::string name = lowerCase(preset.name);
        if (captions[0].find(name) != std::string::npos ||
            captions[1].find(name) != std::string::npos)
            return SnapSource{name, name};
    }
    // A toggle entry must equal a whole caption, and for each entry the first caption is tried
    // first.
    for (const ToggleEntry& toggle : program.watch.toggleList) {
        const std::string name = lowerCase(toggle.name);
        if (name == captions[0]) return captionSource(captions, 0);
        if (name == captions[1]) return captionSource(captions, 1);
    }
    return std::nullopt;
}

std::string snapDescription(const std::string& timeOfDay, const std::string& sourceName,
                            std::int16_t action) {
    // A time starting 14:07 and the source notepad give "14:07 - notepad", which an auto-snap
    // turns into "14:07 - Notepad" before padding to 50.
    std::string text = timeOfDay.substr(0, 5) + " - " + sourceName;
    // The ninth character is the source's first.
    constexpr std::size_t kFirstOfSource = 8;
    // The size test skips an empty source name; only ASCII lower-case letters are raised.
    if (action != snap_action::FunctionKey && text.size() > kFirstOfSource) {
        char& c = text[kFirstOfSource];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return fitDescription(std::move(text));
}

std::string rowDescription(Program& program, const SnapSource& source,
                           const std::string& description) {
    const std::string described = program.platform.codePage->toUtf8(description);
    if (source.captionIndex < 0) return described;
    const std::string caption = program.platform.windows->captionUnicode(
        program.watch.captionWindows[static_cast<std::size_t>(source.captionIndex)]);
    // A window that lost its caption meanwhile keeps the description's.
    if (caption.empty()) return described;
    // The time prefix is kept from the description, and the name is replaced by the caption as the
    // system gives it in Unicode.
    return fitCharacters(description.substr(0, kTimePrefix) + caption, kDescriptionSize);
}

void grabit(Program& program, std::int16_t action) {
    if (getCaps(program) == 0) return;
    const std::optional<SnapSource> source = chooseSnapSource(program, action);
    if (!source) return;
    const std::string description =
        snapDescription(program.platform.clock->timeOfDay(), source->name, action);
    const std::string row = rowDescription(program, *source, description);
    if (snapQuietly(program, action, description, row)) return;
    // The Notepad test picks the primary recipe's keys from the full caption or the preset name.
    runCapture(program, primaryRecipe(source->notepad()), description, row);
}

void grabit2(Program& program) {
    if (getCaps(program) == 0) return;
    // The caption as GetCaps keeps it, lower case; the time is taken before any waiting.
    const SnapSource source = captionSource(program.watch.windowCaptions, 0);
    // FunctionKey keeps the caption's lower-case first letter; the altered action passed below
    // still plays the sound.
    const std::string description =
        snapDescription(program.platform.clock->timeOfDay(), source.name, snap_action::FunctionKey);
    const std::string row = rowDescription(program, source, description);
    if (snapQuietly(program, snap_action::FunctionKeyAltered, description, row)) return;
    runCapture(program, alternativeRecipe(), description, row);
}

} // namespace snapkin
