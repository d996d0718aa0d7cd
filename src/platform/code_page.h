#pragma once
#include <string>
#include <string_view>

namespace snapkin {

// The system's single-byte code page, in which the files of the program's fixed formats hold
// their text; the core shows text in UTF-8.
class CodePage {
public:
    virtual ~CodePage() = default;
    virtual std::string toUtf8(std::string_view systemText) = 0;
};

} // namespace snapkin
