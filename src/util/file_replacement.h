#pragma once
// Rewriting a file whole or not at all.
#include <functional>
#include <string>

#include "util/binary_file.h"

namespace snapkin {

class FileAttributes;

// The temporary file a replacement writes first, beside the file it replaces.
std::string replacementPath(const std::string& path);

// Rewrites `path`: `write` fills a new temporary file beside it, which is flushed to the disk
// and then moved over the old file, so a kill, a power cut or a full disk leaves either the old
// file or the new one, never a part of either. The file's guard applies as with
// openBinaryFile: under the Guarded handle a hidden or system file is not touched. False when
// `write` or any step failed; the old file is then as it was and no temporary file is left.
// With FileBytes::AsStored, `write` writes the bytes as they go on the disk.
bool replaceFile(FileAttributes& attrs, const std::string& path, FileHandle handle,
                 const std::function<bool(BinaryFile&)>& write, FileBytes bytes = FileBytes::Plain);

} // namespace snapkin
