#include "settings/option_checks.h"

#include "program.h"
#include "settings/settings_file.h"
#include "settings/start_with_windows.h"

namespace snapkin {

bool optionCheckValue(Program& program, OptionCheck check) {
    switch (check) {
    case OptionCheck::StartWithWindows:
        return startsWithWindows(program);
    case OptionCheck::Quiet:
        return quietSnapshotsOn(program.settingsExtension);
    }
    return false;
}

bool setOptionCheck(Program& program, OptionCheck check, bool on) {
    switch (check) {
    case OptionCheck::StartWithWindows:
        return setStartWithWindows(program, on);
    case OptionCheck::Quiet: {
        const std::int16_t before = program.settingsExtension.quietSnapshots;
        program.settingsExtension.quietSnapshots = on ? 1 : 0;
        if (saveSettingsExtension(program)) return true;
        program.settingsExtension.quietSnapshots = before; // what the file still holds
        return false;
    }
    }
    return false;
}

} // namespace snapkin
