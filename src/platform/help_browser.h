#pragma once
#include <string>

namespace snapkin {

// Where help pages and web links are opened. The launcher-based implementation lives in help/.
class HelpBrowser {
public:
    virtual ~HelpBrowser() = default;
    virtual void showHelpPage(int page) = 0;
    virtual void openWebPage(const std::string& target) = 0;
};

} // namespace snapkin
