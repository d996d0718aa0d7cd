#pragma once
// Moving, copying and discarding whole files.
#include <string>

namespace snapkin {

class FileAttributes;

// Renames a file; false when the source is missing or a file of the new name exists already,
// on every system alike (POSIX rename would silently replace it).
bool renameFile(const std::string& from, const std::string& to);

// Copies a file over any file of the target name, whole or not at all (see replaceFile, with
// the Unguarded handle); false when the copy failed, and the target is then as it was.
bool copyFile(FileAttributes& attrs, const std::string& from, const std::string& to);

// Deletes a file the way the program always does: it is opened with openBinaryFile (guarded)
// first, which clears a read-only attribute and creates a missing file, and closed again.
// False when the deletion failed.
bool openAndDeleteFile(FileAttributes& attrs, const std::string& path);

} // namespace snapkin
