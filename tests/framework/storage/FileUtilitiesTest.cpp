/*
 * Checks the file helpers against a real temporary data folder: relative paths resolve inside it,
 * whole files are replaced in one go, and folders are emptied on request. Results are compared
 * both through the helpers and directly on disk.
 */
#include "framework/storage/FileUtilities.h"

#include "StorageTestFixture.h"

namespace wf {
namespace {

using FileUtilitiesTest = test::StorageTest;

TEST_F(FileUtilitiesTest, RelativePathsStayInsideTheDataFolder) {
    EXPECT_EQ(FileUtilities::SaveTextFile({"a", "b"}, "saves/slot.txt"), dir / "saves/slot.txt");
    EXPECT_EQ(FileUtilities::LoadTextFile("saves/slot.txt"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(FileUtilities::GetFiles("saves").size(), 1u);
    // Climbing above the folder, directly or by way of a subfolder, an absolute path and an empty
    // one are refused alike for saving, loading and looking up.
    for (const char* bad : {"../outside.txt", "saves/../../outside.txt", "/tmp/outside.txt", ""}) {
        EXPECT_FALSE(FileUtilities::SaveFile({'x'}, bad)) << bad;
        EXPECT_FALSE(FileUtilities::LoadFile(bad)) << bad;
        EXPECT_FALSE(FileUtilities::IsFileExist(bad)) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "outside.txt"));
    EXPECT_TRUE(FileUtilities::DeleteFile("saves/slot.txt"));
    EXPECT_FALSE(FileUtilities::DeleteFile("saves/slot.txt"));
}

TEST_F(FileUtilitiesTest, AtomicSaveReplacesTheWholeFileAndLeavesNoTemporary) {
    const auto file = dir / "record.json";
    ASSERT_TRUE(FileUtilities::SaveFileAtomic(file, "first, a longer text"));
    // The second text is shorter, so a file overwritten in place without being cut would still
    // show the end of the first.
    ASSERT_TRUE(FileUtilities::SaveFileAtomic(file, "second"));
    EXPECT_EQ(ReadFileText(file), "second");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    // A folder that cannot be written is a failure reported as one.
    EXPECT_FALSE(FileUtilities::SaveFileAtomic(dir / "record.json" / "below-a-file.json", "x"));
}

TEST_F(FileUtilitiesTest, CreateDirectoryEmptiesAnExistingFolderOnlyWhenAskedTo) {
    FileUtilities::SaveTextFile({"keep"}, "cache/a.txt");
    FileUtilities::CreateDirectory("cache", false);
    EXPECT_TRUE(FileUtilities::IsFileExist("cache/a.txt"));
    FileUtilities::CreateDirectory("cache", true);
    EXPECT_FALSE(FileUtilities::IsFileExist("cache/a.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "cache"));
}

}  // namespace
}  // namespace wf
