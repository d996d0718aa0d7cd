#include "settings/option_checks.h"

#include "settings/start_with_windows.h"

namespace snapkin {

bool optionCheckValue(Program& program, OptionCheck check) {
    switch (check) {
    case OptionCheck::StartWithWindows:
        return startsWithWindows(program);
    }
    return false;
}

bool setOptionCheck(Program& program, OptionCheck check, bool on) {
    switch (check) {
    case OptionCheck::StartWithWindows:
        return setStartWithWindows(program, on);
    }
    return false;
}

} // namespace snapkin
