#pragma once
#include <windows.h>

#include <array>

#include "platform/pictures.h"

namespace snapkin::win32 {

// The pictures compiled into the exe, each loaded once at its own size and kept for the run.
class Win32Pictures : public Pictures {
public:
    explicit Win32Pictures(HINSTANCE instance) : instance_(instance) {}
    std::uint32_t iconHandle(PictureId id) override;
    HICON icon(PictureId id);

private:
    HINSTANCE instance_;
    std::array<HICON, 11> icons_{};
};

} // namespace snapkin::win32
