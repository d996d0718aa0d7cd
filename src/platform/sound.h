#pragma once
#include <string>

namespace snapkin {

class Sound {
public:
    virtual ~Sound() = default;
    // Starts playing a wave file and returns at once; a new sound cuts off one still playing.
    // A missing file or no sound device is silently ignored.
    virtual void playAsync(const std::string& path) = 0;
};

} // namespace snapkin
