#pragma once
// What the fuzz targets share: a program on the fake desktop in a fresh temp folder (with its
// Data folder) for each input, and a check that turns a broken expectation into a crash, which
// libFuzzer reports and keeps.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "program_on_fake_desktop.h"
#include "util/bytes.h"

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace snapkin::fuzz {

struct FuzzProgram : fake::ProgramOnFakeDesktop {
    FuzzProgram() { std::filesystem::create_directories(program.folders.dataFolder); }
    std::string dataFile(const std::string& name) const {
        return program.folders.dataFolder + name;
    }
    std::string appFile(const std::string& name) const { return program.folders.appFolder + name; }
};

inline std::span<const std::uint8_t> input(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

inline Bytes bytesOf(std::span<const std::uint8_t> s) {
    return Bytes(s.begin(), s.end());
}

// Writes `bytes` to the file `name` of the program's folder ("Data/Clip0.tmb" for one of its
// snapshots).
inline void writeFile(FuzzProgram& f, const std::string& name,
                      std::span<const std::uint8_t> bytes) {
    f.folder.write(name, bytesOf(bytes));
}

} // namespace snapkin::fuzz
