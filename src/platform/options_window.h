#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/help_pane.h"
#include "platform/pictures.h"

namespace snapkin {

// The options dialog's rows of push-like option buttons.
enum class OptionGroup { FunctionKey, Interval, PlusMinus, Sound };

// The options dialog's check boxes, each on a row of its own below the other controls
// (options_layout.h places them, option_checks.h says what they stand for).
enum class OptionCheck { StartWithWindows, Quiet, SnapBeforeLoss, KeepOlder, Encrypt };

// The options dialog as the core drives it; the Win32 layer builds it and hands its events to
// the core's handlers.
class OptionsWindow : public HelpPane {
public:
    // Shows the option of that number pressed and every other option of the group released;
    // none releases them all.
    virtual void selectOption(OptionGroup group, std::optional<int> option) = 0;
    virtual void setCheck(OptionCheck check, bool checked) = 0;
    virtual void setNameText(int row, const std::string& text) = 0;
    virtual std::string nameText(int row) = 0;
    // The row's type picture; none clears it.
    virtual void setTypePicture(int row, std::optional<PictureId> picture) = 0;
    virtual void setIcon(std::uint32_t iconHandle) = 0;
    virtual void centreOnScreen() = 0;
    virtual void focusHoldfocus() = 0;
    // Unloads the dialog: its unload handler runs, then the window goes.
    virtual void close() = 0;
};

} // namespace snapkin
