/*
 * Tests the folder paths and the binary file helpers. makeFolders gives the program folder exactly
 * one trailing separator and puts the data folder in its Data subfolder. openBinaryFile opens a
 * file, or creates it, for reading and writing at one shared position. With FileHandle::Guarded it
 * refuses files that are hidden or whose attributes cannot be reset, which the fake attribute set
 * simulates. replaceFile writes through a temporary ".new" file and keeps the old file whole when
 * the writer fails.
 */
#include <gtest/gtest.h>

#include "fake_desktop.h"
#include "temp_folder.h"
#include "util/binary_file.h"
#include "util/file_replacement.h"
#include "util/folders.h"

namespace snapkin {
namespace {

TEST(Folders, AppFolderHasExactlyOneTrailingBackslash) {
    EXPECT_EQ(makeFolders("C:\\Programs\\Snapkin", '\\').appFolder, "C:\\Programs\\Snapkin\\");
    EXPECT_EQ(makeFolders("C:\\Programs\\Snapkin\\", '\\').appFolder, "C:\\Programs\\Snapkin\\");
    EXPECT_EQ(makeFolders("C:\\", '\\').appFolder, "C:\\");
    // The root "C:\\" keeps its single backslash, and "Data\\" is appended directly to it.
    EXPECT_EQ(makeFolders("C:\\", '\\').dataFolder, "C:\\Data\\");
    EXPECT_EQ(makeFolders("D:\\Tools", '\\').dataFolder, "D:\\Tools\\Data\\");
}

struct OpenBinaryFileTest : ::testing::Test {
    fake::FakeFileAttributes attrs;
    fake::TempFolder folder;
};

TEST_F(OpenBinaryFileTest, AMissingFileIsCreatedEmptyWithOrWithoutTheGuard) {
    for (FileHandle handle : {FileHandle::Guarded, FileHandle::Unguarded}) {
        // The handle's numeric value keeps the two created file names apart.
        const std::string name = "new" + std::to_string(static_cast<int>(handle)) + ".dat";
        auto f = openBinaryFile(attrs, folder.file(name), handle);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->length(), 0);
        f->close();
        EXPECT_TRUE(folder.exists(name));
    }
}

TEST_F(OpenBinaryFileTest, AHiddenFileIsOpenedOnlyWithoutTheGuard) {
    folder.write("h.dat", {1, 2, 3});
    attrs.hidden.insert(folder.file("h.dat"));
    EXPECT_FALSE(openBinaryFile(attrs, folder.file("h.dat"), FileHandle::Guarded));
    auto f = openBinaryFile(attrs, folder.file("h.dat"), FileHandle::Unguarded);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->read(10), (Bytes{1, 2, 3}));
}

TEST_F(OpenBinaryFileTest, AFileWhoseAttributesCannotBeResetIsOpenedOnlyWithoutTheGuard) {
    folder.write("ro.dat", {7});
    attrs.resetFails.insert(folder.file("ro.dat"));
    EXPECT_FALSE(openBinaryFile(attrs, folder.file("ro.dat"), FileHandle::Guarded));
    EXPECT_TRUE(openBinaryFile(attrs, folder.file("ro.dat"), FileHandle::Unguarded));
}

TEST_F(OpenBinaryFileTest, ReadsAndWritesInPlace) {
    folder.write("f.dat", {1, 2, 3, 4});
    {
        auto f = openBinaryFile(attrs, folder.file("f.dat"), FileHandle::Guarded);
        ASSERT_TRUE(f);
        // Read, write and read share one position. After two bytes are read, the write replaces
        // the third byte, and the next read returns only the fourth byte though five were asked
        // for.
        EXPECT_EQ(f->read(2), (Bytes{1, 2}));
        EXPECT_TRUE(f->write(Bytes{9}));
        EXPECT_EQ(f->read(5), (Bytes{4}));
    }
    EXPECT_EQ(folder.read("f.dat"), (Bytes{1, 2, 9, 4}));
}

TEST_F(OpenBinaryFileTest, AReplacementLeavesTheOldFileOrTheNewOneNeverAPart) {
    const auto replace = [&](const std::string& name, Bytes bytes, bool writerSucceeds,
                             FileHandle handle = FileHandle::Guarded) {
        return replaceFile(attrs, folder.file(name), handle, [&](BinaryFile& f) {
            // A failing writer has written half, as a full disk would leave it.
            if (!writerSucceeds) bytes.resize(bytes.size() / 2);
            return f.write(bytes) && writerSucceeds;
        });
    };
    folder.write("a.dat", {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(replace("a.dat", {9, 8}, true));
    EXPECT_EQ(folder.read("a.dat"), (Bytes{9, 8}));

    EXPECT_FALSE(replace("a.dat", {7, 7, 7, 7}, false));
    EXPECT_EQ(folder.read("a.dat"), (Bytes{9, 8})) << "the old file, whole";

    // A longer temporary file a kill left behind does not leak into the new file.
    folder.write("a.dat.new", Bytes(100, 0xEE));
    // The stale 100-byte ".new" file must not survive under the new content, or its tail would
    // follow the single new byte.
    EXPECT_TRUE(replace("a.dat", {5}, true));
    EXPECT_EQ(folder.read("a.dat"), (Bytes{5}));

    EXPECT_TRUE(replace("b.dat", {1}, true)) << "a missing file is made";
    EXPECT_EQ(folder.read("b.dat"), (Bytes{1}));

    // The guard: a hidden file is not touched, without the guard it is replaced.
    attrs.hidden.insert(folder.file("b.dat"));
    // Under the guard, the hidden b.dat keeps its old byte; the unguarded call below replaces it.
    EXPECT_FALSE(replace("b.dat", {2}, true));
    EXPECT_EQ(folder.read("b.dat"), (Bytes{1}));
    EXPECT_TRUE(replace("b.dat", {3}, true, FileHandle::Unguarded));
    EXPECT_EQ(folder.read("b.dat"), (Bytes{3}));

    // No temporary file may remain after any of the successes or failures above.
    for (const char* leftover : {"a.dat.new", "b.dat.new"})
        EXPECT_FALSE(folder.exists(leftover)) << leftover;
}

} // namespace
} // namespace snapkin
