#pragma once
// The help panes' texts: which title and body explain the control the pointer has entered.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace snapkin {

struct HelpText {
    std::string title;
    std::string body;
    bool operator==(const HelpText&) const = default;
};

// A control description as the mouse-enter notifier reports it: "Names(7)", "CopyButton".
struct ControlDescription {
    std::string name; // lower-cased
    int index = 0;
    bool operator==(const ControlDescription&) const = default;
};

// The name is the text before the first "(" when the description ends with ")", and the index
// the number between that "(" and the final ")", read as a decimal and rounded half to even;
// otherwise the whole text with index 0.
ControlDescription parseControlDescription(std::string_view description);

// The caption of ClipFrame(row), or the text of Names(row).
using RowText = std::function<std::string(int row)>;

// The explanation for an entered control of the main window; none when the pane keeps what
// it shows (no entry, or the entry's condition is not met).
std::optional<HelpText> mainWindowHelp(std::string_view description,
                                       const RowText& clipFrameCaption);
// The same for the options window.
std::optional<HelpText> optionsWindowHelp(std::string_view description, const RowText& namesText);

} // namespace snapkin
