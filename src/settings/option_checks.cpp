#include "settings/option_checks.h"

#include "program.h"
#include "settings/settings_file.h"
#include "settings/start_with_windows.h"

namespace snapkin {

bool optionCheckValue(Program& program, OptionCheck check) {
    switch (check) {
    case OptionCheck::StartWithWindows:
        return startsWithWindows(program);
    case OptionCheck::KeepOlder:
        return keepOlderSnapshotsOn(program.settingsExtension);
    }
    return false;
}

bool setOptionCheck(Program& program, OptionCheck check, bool on) {
    switch (check) {
    case OptionCheck::StartWithWindows:
        return setStartWithWindows(program, on);
    case OptionCheck::KeepOlder: {
        const std::int16_t was = program.settingsExtension.keepOlderSnapshots;
        program.settingsExtension.keepOlderSnapshots = on ? 1 : 0;
        if (saveSettingsExtension(program)) return true;
        program.settingsExtension.keepOlderSnapshots = was;
        return false;
    }
    }
    return false;
}

} // namespace snapkin
