#pragma once
// A snapshot's whole text, kept beside its slot files ("Clip7.txt", "Test.txt" for the scratch
// set) so that finding a snapshot by its words never parses a clipboard image file. UTF-8:
//
//   Snapkin snapshot text 1
//   description <the description file's last 50 bytes, as 100 lower-case hex digits>
//   <the Unicode text (format 13) as the editor copied it, the caret marker taken out>
//
// A snapshot without Unicode text has an empty text. The description line ties the file to its
// description file, as the slot's Unicode text file does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace snapkin {

class FileAttributes;

inline constexpr std::string_view kSnapshotTextExtension = ".txt";
// The text kept and read, at most: a bigger clipboard text is searched in its first megabyte.
inline constexpr std::size_t kSnapshotTextLimit = 1024 * 1024;

// The user's text from the bytes of a Unicode text record: cut at its first NUL, the first
// caret marker taken out when the snapshot pasted one, at most `limit` bytes of UTF-8 (never
// half a character).
std::string snapshotTextOfUtf16(std::span<const std::uint8_t> utf16, bool markerPasted,
                                std::size_t limit = kSnapshotTextLimit);

std::string encodeSnapshotText(std::string_view text, std::string_view description);
// Nothing when the bytes are no such file or belong to another description.
std::optional<std::string> decodeSnapshotText(std::string_view bytes, std::string_view description);

// False (and no file left) when it could not be written.
bool writeSnapshotTextFile(FileAttributes& attrs, const std::string& path, std::string_view text,
                           std::string_view description);
// Reads no more than the file's header and kSnapshotTextLimit bytes of text.
std::optional<std::string> readSnapshotTextFile(const std::string& path,
                                                std::string_view description);

// The text with every line ended by carriage return and line feed, as a Windows text file.
std::string withWindowsLineEnds(std::string_view text);

} // namespace snapkin
