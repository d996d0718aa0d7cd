/*
 * Builds the 50-byte description from the time and the source name, and puts it after a body to
 * make a description file.
 */
#include "snap/description_file.h"

#include "platform/clock.h"

namespace snapkin {

std::string fitDescription(std::string text) {
    text.resize(kDescriptionSize, ' ');
    return text;
}

std::string descriptionText(Clock& clock, const std::string& sourceName) {
    return fitDescription(clock.timeOfDay().substr(0, 5) + " - " + sourceName);
}

Bytes descriptionFileBytes(const Bytes& body, const std::string& description) {
    Bytes out = body;
    putText(out, fitDescription(description));
    return out;
}

} // namespace snapkin
