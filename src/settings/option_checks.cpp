#include "settings/option_checks.h"

#include "program.h"
#include "settings/settings_file.h"
#include "settings/start_with_windows.h"

namespace snapkin {

namespace {

// Sets one field of the settings' extension to 1 or 0 and saves it; a failed save leaves the
// field as the file still holds it.
bool saveExtensionField(Program& program, std::int16_t& field, bool on) {
    const std::int16_t before = field;
    field = on ? 1 : 0;
    if (saveSettingsExtension(program)) return true;
    field = before;
    return false;
}

} // namespace

bool optionCheckValue(Program& program, OptionCheck check) {
    switch (check) {
    case OptionCheck::StartWithWindows:
        return startsWithWindows(program);
    case OptionCheck::Quiet:
        return quietSnapshotsOn(program.settingsExtension);
    case OptionCheck::SnapBeforeLoss:
        return snapBeforeLossOn(program.settingsExtension);
    case OptionCheck::KeepOlder:
        return keepOlderSnapshotsOn(program.settingsExtension);
    case OptionCheck::Encrypt:
        return encryptSnapshotsOn(program.settingsExtension);
    }
    return false;
}

bool setOptionCheck(Program& program, OptionCheck check, bool on) {
    switch (check) {
    case OptionCheck::StartWithWindows:
        return setStartWithWindows(program, on);
    case OptionCheck::Quiet:
        return saveExtensionField(program, program.settingsExtension.quietSnapshots, on);
    case OptionCheck::SnapBeforeLoss:
        return saveExtensionField(program, program.settingsExtension.snapBeforeLoss, on);
    case OptionCheck::KeepOlder:
        return saveExtensionField(program, program.settingsExtension.keepOlderSnapshots, on);
    case OptionCheck::Encrypt:
        return false; // needs its key and its files converted: the options dialog's handler
    }
    return false;
}

} // namespace snapkin
