// The send-keys syntax. Whatever the text, a sequence that parses presses and releases every
// key it holds, in nested order, and sending it delivers exactly those events.
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "watch/send_keys_parser.h"

using namespace snapkin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view keys(reinterpret_cast<const char*>(data), size);
    const auto events = parseSendKeys(keys);
    fake::FakeDesktop desktop;
    // An edit box's default limit: select-all, copy and many pastes would otherwise double the
    // text without end.
    desktop.editor.textLimit = 32767;
    const bool sent = sendKeys(desktop.input, keys);
    FUZZ_CHECK(sent == events.has_value());
    if (!events) {
        FUZZ_CHECK(desktop.input.delivered.empty());
        return 0;
    }
    std::vector<std::uint32_t> down;
    for (const KeyEvent& e : *events) {
        if (e.down) {
            down.push_back(e.keyCode);
        } else {
            FUZZ_CHECK(!down.empty() && down.back() == e.keyCode);
            down.pop_back();
        }
    }
    FUZZ_CHECK(down.empty());
    FUZZ_CHECK(desktop.input.delivered.size() == events->size());
    return 0;
}
