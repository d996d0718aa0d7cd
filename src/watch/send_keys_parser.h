#pragma once
// The send-keys syntax: characters stand for their keys ("a" the A key, "A" Shift with A,
// digits and space their keys, "~" Enter); a key name in braces, with an optional repeat count
// after a space ("{LEFT}", "{bs 3}"), stands for that key; "+", "^" and "%" hold Shift, Ctrl or
// Alt down for the next character or braced key, including all its repeats.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_sender.h"

namespace snapkin {

class KeySender;

// The key events of a sequence, or nothing when it is not understood (an unknown key name or
// character, a bad count, a brace left open, a modifier with no key after it).
std::optional<std::vector<KeyEvent>> parseSendKeys(std::string_view keys);

// Parses and sends. A sequence that is not understood sends nothing and answers false.
bool sendKeys(KeySender& sender, std::string_view keys);

} // namespace snapkin
