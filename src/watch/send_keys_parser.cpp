#include "watch/send_keys_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "watch/key_guard.h"

namespace snapkin {

namespace {

// A larger count is not a keystroke sequence anyone means; it is refused.
constexpr int kMaxRepeat = 1000;

struct NamedKey {
    std::string_view name;
    std::uint32_t keyCode;
};

constexpr NamedKey kNamedKeys[] = {
    {"BACKSPACE", 8},    {"BS", 8},        {"BKSP", 8},  {"TAB", 9},     {"ENTER", 13},
    {"BREAK", 3},        {"CAPSLOCK", 20}, {"ESC", 27},  {"ESCAPE", 27}, {"SPACE", 32},
    {"PGUP", 33},        {"PGDN", 34},     {"END", 35},  {"HOME", 36},   {"LEFT", 37},
    {"UP", 38},          {"RIGHT", 39},    {"DOWN", 40}, {"PRTSC", 44},  {"INSERT", 45},
    {"INS", 45},         {"DELETE", 46},   {"DEL", 46},  {"HELP", 47},   {"NUMLOCK", 144},
    {"SCROLLLOCK", 145},
};

std::string upper(std::string_view s) {
    std::string u(s);
    std::transform(u.begin(), u.end(), u.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return u;
}

// A braced key name: a named key, F1 to F16, or a single letter or digit.
std::optional<std::uint32_t> namedKey(std::string_view name) {
    const std::string u = upper(name);
    for (const NamedKey& k : kNamedKeys)
        if (k.name == u) return k.keyCode;
    if (u.size() >= 2 && u.size() <= 3 && u[0] == 'F' &&
        std::all_of(u.begin() + 1, u.end(), [](unsigned char c) { return std::isdigit(c); })) {
        const int n = std::stoi(u.substr(1));
        if (n >= 1 && n <= 16) return static_cast<std::uint32_t>(111 + n);
    }
    if (u.size() == 1 && std::isalnum(static_cast<unsigned char>(u[0])))
        return static_cast<std::uint32_t>(u[0]);
    return std::nullopt;
}

// One plain character: its key, and whether it needs Shift.
std::optional<std::pair<std::uint32_t, bool>> characterKey(char c) {
    if (c >= 'a' && c <= 'z') return std::pair<std::uint32_t, bool>(c - 32, false);
    if (c >= 'A' && c <= 'Z') return std::pair<std::uint32_t, bool>(c, true);
    if ((c >= '0' && c <= '9') || c == ' ') return std::pair<std::uint32_t, bool>(c, false);
    if (c == '~') return std::pair<std::uint32_t, bool>(13, false);
    return std::nullopt;
}

// "NAME" or "NAME COUNT" from inside the braces.
bool parseBraced(std::string_view inside, std::uint32_t& keyCode, int& count) {
    count = 1;
    std::string_view name = inside;
    // A space after the first character starts the count ("{  3}" is not a key).
    const auto space = inside.find(' ', 1);
    if (space != std::string_view::npos) {
        name = inside.substr(0, space);
        const std::string_view digits = inside.substr(space + 1);
        if (digits.empty() || digits.size() > 4 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c); }))
            return false;
        count = std::stoi(std::string(digits));
        if (count > kMaxRepeat) return false;
    }
    const auto key = namedKey(name);
    if (!key) return false;
    keyCode = *key;
    return true;
}

} // namespace

std::optional<std::vector<KeyEvent>> parseSendKeys(std::string_view keys) {
    std::vector<KeyEvent> events;
    std::vector<std::uint32_t> held; // modifiers waiting for their key, in the order written
    auto hold = [&](std::uint32_t modifier) {
        if (std::find(held.begin(), held.end(), modifier) == held.end()) held.push_back(modifier);
    };
    auto press = [&](std::uint32_t keyCode, int count) {
        if (count == 0) { // a repeat count of 0 sends nothing, not even the modifiers
            held.clear();
            return;
        }
        for (std::uint32_t m : held)
            events.push_back({m, true});
        for (int i = 0; i < count; ++i) {
            events.push_back({keyCode, true});
            events.push_back({keyCode, false});
        }
        for (auto m = held.rbegin(); m != held.rend(); ++m)
            events.push_back({*m, false});
        held.clear();
    };

    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        if (c == '+') {
            hold(vk::Shift);
        } else if (c == '^') {
            hold(vk::Ctrl);
        } else if (c == '%') {
            hold(vk::Alt);
        } else if (c == '{') {
            const auto close = keys.find('}', i + 1);
            if (close == std::string_view::npos || close == i + 1) return std::nullopt;
            std::uint32_t keyCode = 0;
            int count = 0;
            if (!parseBraced(keys.substr(i + 1, close - i - 1), keyCode, count))
                return std::nullopt;
            press(keyCode, count);
            i = close;
        } else {
            const auto key = characterKey(c);
            if (!key) return std::nullopt;
            if (key->second) hold(vk::Shift);
            press(key->first, 1);
        }
    }
    if (!held.empty()) return std::nullopt;
    return events;
}

bool sendKeys(KeySender& sender, std::string_view keys) {
    const auto events = parseSendKeys(keys);
    if (!events) return false;
    if (events->empty()) return true;
    return sender.send(*events);
}

} // namespace snapkin
