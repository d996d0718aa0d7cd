#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace snapkin {

// The system's single-byte code page, in which the files of the program's fixed formats hold
// their text; the core shows text in UTF-8.
class CodePage {
public:
    virtual ~CodePage() = default;
    virtual std::string toUtf8(std::string_view systemText) = 0;
    // Unicode text as the clipboard gives it in plain text (`oem` false) or in OEM text: in
    // the system's code page or its OEM one, a character either lacks as "?".
    virtual std::string fromUtf16(std::u16string_view text, bool oem) = 0;
    // The locale the clipboard names for text it converts.
    virtual std::uint32_t localeId() = 0;
};

} // namespace snapkin
