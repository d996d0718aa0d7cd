// The extracts of copied text a description file shows. Whatever the bytes, an extract is
// bounded, holds no control character but carriage return and line feed, and the marker
// outcome agrees with the text.
#include <string_view>

#include "fuzz_support.h"
#include "snap/text_extract.h"

using namespace snapkin;

namespace {

// 1000 characters, each tab widened to six.
constexpr std::size_t kLongestExtract = 6000;

void checkClean(const std::string& extract) {
    FUZZ_CHECK(extract.size() <= kLongestExtract);
    for (char c : extract) {
        const auto code = static_cast<unsigned char>(c);
        FUZZ_CHECK(code >= 32 || code == '\r' || code == '\n');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view text = cutAtNul(bytes);

    const std::string plain = plainExtract(bytes);
    checkClean(plain);
    FUZZ_CHECK(plain == boundAndClean(text));

    const MarkedExtract marked = markedExtract(bytes);
    checkClean(marked.extract);
    const bool hasMarker = text.find(kCaretMarker) != std::string_view::npos;
    FUZZ_CHECK((marked.outcome == MarkerOutcome::None) == !hasMarker);
    FUZZ_CHECK((marked.outcome == MarkerOutcome::Alone) == (text == kCaretMarker));
    return 0;
}
