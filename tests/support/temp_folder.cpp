/*
 * Gives each test its own folder under the system temp directory, made in the constructor and
 * removed with everything in it by the destructor; write, read and exists take names relative to
 * that folder.
 */
#include "temp_folder.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

namespace snapkin::fake {

TempFolder::TempFolder() {
    // The process-wide counter keeps two folders made in one run apart even if the random number
    // repeats.
    static std::atomic<int> counter{0};
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("snapkin-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}

void TempFolder::write(const std::string& name, const Bytes& bytes) const {
    // trunc makes a second write replace the file rather than extend it.
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes TempFolder::read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    // A file that cannot be opened reads as no bytes.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::exists(const std::string& name) const {
    return std::filesystem::exists(dir_ / name);
}

} // namespace snapkin::fake
