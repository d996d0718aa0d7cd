#include "win32/picture_resources.h"

#include "win32/handles.h"
#include "win32/resource_ids.h"

namespace snapkin::win32 {

HICON Win32Pictures::icon(PictureId id) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= icons_.size()) return nullptr;
    if (!icons_[index]) {
        int resource = IDI_PROGRAM;
        int size = 32;
        if (id != PictureId::ProgramIcon) {
            resource = IDI_FACE_FIRST + static_cast<int>(index);
            size = id >= PictureId::BlueFrown20 ? 20 : 16;
        }
        icons_[index] = static_cast<HICON>(
            LoadImageA(instance_, MAKEINTRESOURCEA(resource), IMAGE_ICON, size, size, 0));
    }
    return icons_[index];
}

std::uint32_t Win32Pictures::iconHandle(PictureId id) {
    return handleNumber(icon(id));
}

} // namespace snapkin::win32
