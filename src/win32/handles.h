#pragma once
#include <windows.h>

#include <cstdint>

namespace snapkin::win32 {

// Window and icon handles travel through the core as 32-bit numbers, as the shell's records
// carry them. 64-bit Windows keeps such handles 32-bit significant and sign-extended, so the
// round trip is exact on both architectures.
inline std::uint32_t handleNumber(const void* handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(handle));
}

template <typename Handle> Handle handleFromNumber(std::uint32_t number) {
    return reinterpret_cast<Handle>(static_cast<LONG_PTR>(static_cast<std::int32_t>(number)));
}

} // namespace snapkin::win32
