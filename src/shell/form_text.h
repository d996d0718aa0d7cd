#pragma once
#include <string_view>

#include "platform/main_window.h"
#include "shell/twips.h"

namespace snapkin {

// A label of a small form: where it stands, what it says and how.
struct FormLabel {
    TwipsRect place;
    std::string_view text;
    int tenthsOfPoint = 80;
    bool bold = false;
    bool centred = false;
    FormColour colour = 0; // text colour, black unless told
};

} // namespace snapkin
