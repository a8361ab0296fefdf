/*
 * Checks how the content folder is located, either by searching around the program's path or by
 * taking a folder given by the caller. Each search case builds its own small directory tree, so no
 * case can find another's folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/ContentFolder.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

using platform::ContentFolder;

TEST(ContentFolderTest, FoundBesideTheProgramInTheInstalledLayoutOrAboveItInTheBuildTree) {
    // In the build tree the content lies two levels above the program's folder and is found; in
    // the "too far up" case it lies five levels above and the search must give up.
    const struct {
        const char* name;
        const char* program;   // relative to the temporary folder
        const char* content;   // the folder holding levels/, or nullptr for none
        const char* expected;  // nullptr: not found
    } cases[] = {
        {"beside", "app/dollclub", "app/content", "app/content"},
        {"installed", "usr/bin/dollclub", "usr/share/dollclub/content", "usr/share/dollclub/content"},
        {"build tree", "build/dev/src/app/dollclub", "build/dev/content", "build/dev/content"},
        {"too far up", "a/b/c/d/e/dollclub", "content", nullptr},
        {"a content folder without levels", "x/dollclub", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::TempFolder folder;
        // Only the program's folder is made: the search works from the path, without a program
        // file there.
        std::filesystem::create_directories((folder / c.program).parent_path());
        // The marker folder is what makes a folder count as content. The case without one gets a
        // bare x/content right beside its program, which must be passed over.
        if (c.content)
            std::filesystem::create_directories(folder / c.content / ContentFolder::MARKER);
        else
            std::filesystem::create_directories(folder.Path() / "x" / "content");
        std::string error;
        // The empty first argument means that no folder was given, which starts the search.
        const auto found = ContentFolder::Locate({}, error, folder / c.program);
        if (c.expected) {
            ASSERT_TRUE(found) << error;
            EXPECT_EQ(*found, (folder / c.expected).lexically_normal());
        } else {
            EXPECT_FALSE(found);
            EXPECT_NE(error.find("--content-dir"), std::string::npos) << error;
        }
    }
}

TEST(ContentFolderTest, TheGivenFolderMustExist) {
    platform::testing::TempFolder folder;
    std::string error;
    const auto found = ContentFolder::Locate(folder.Path(), error);
    // A given folder is accepted without the marker; it only has to exist.
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, folder.Path());

    EXPECT_FALSE(ContentFolder::Locate(folder / "missing", error));
    EXPECT_EQ(error, "the content folder " + (folder / "missing").string() + " does not exist");
}

}  // namespace
