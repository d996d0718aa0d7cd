#pragma once
#include <string>

namespace snapkin {

// A window's light-yellow quick-help pane: a bold title line and a body text.
class HelpPane {
public:
    virtual ~HelpPane() = default;
    // UTF-8 texts.
    virtual void setHelp(const std::string& title, const std::string& body) = 0;
};

} // namespace snapkin
