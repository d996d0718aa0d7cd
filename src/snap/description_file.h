#pragma once
// A snapshot's description file: a body (text extract, thumbnail picture or a notice) followed
// by exactly 50 bytes of description, "HH:MM - source name" cut or padded with spaces.
#include <cstddef>
#include <string>

#include "util/bytes.h"

namespace snapkin {

class Clock;

inline constexpr std::size_t kDescriptionSize = 50;

// Cuts the text to 50 characters or pads it on the right with spaces to 50.
std::string fitDescription(std::string text);

// The description of a capture made now: the hours and minutes of the 24-hour time, " - ",
// and the source name. The time comes first, so a long name loses its end, never the time.
std::string descriptionText(Clock& clock, const std::string& sourceName);

// The whole file: the body, then the description fitted to 50 bytes.
Bytes descriptionFileBytes(const Bytes& body, const std::string& description);

} // namespace snapkin
