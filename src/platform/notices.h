#pragma once
#include <string>

namespace snapkin {

// A short notice to the user about something the program could not do, shown without taking
// the keyboard focus from the window the user types in.
class Notices {
public:
    virtual ~Notices() = default;
    // Shows `text` (UTF-8); a notice already showing is replaced.
    virtual void show(const std::string& text) = 0;
};

} // namespace snapkin
