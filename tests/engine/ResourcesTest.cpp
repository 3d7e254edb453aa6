/*
 * Checks how text resources are found, listed and kept within the content folder. The fixture
 * writes a small content tree into a scratch folder and points the resource loader at it for the
 * length of a test. Names are relative to that root and usually have no extension. The last test
 * instead checks how the root itself is found from an executable's path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.Path().empty());
        // The content root is shared by the whole process, so the old one is kept here for
        // TearDown to put back.
        previousRoot = Resources::ContentRoot();
        scratch.Put("content/Settings/config.xml", "<config/>");
        scratch.Put("content/Settings/config.json", "{}");
        scratch.Put("content/EndlessSagaLevels.json", "[1]");
        scratch.Put("content/Texts/en_US.txt", "HELLO=Hi");
        scratch.Put("content/Levels/normal/Level02.xml", "<level n='2'/>");
        // Level 2 is written before level 1, so a sorted listing can't just come from the order of
        // creation.
        scratch.Put("content/Levels/normal/Level01.xml", "<level n='1'/>");
        scratch.Put("content/Levels/normal/Level01.json", "{}");
        scratch.Put("content/Levels/normal/notes.md", "not a resource");
        scratch.Put("content/Levels/normal/Level03.json", "{}");
        scratch.Put("content/Levels/normal/sub/Level99.xml", "<level/>");
        scratch.Put("content/Data/table.csv", "a,b");
        // This lies beside the content folder, so "../secret" would reach a real file if paths
        // were joined without a check.
        scratch.Put("secret.xml", "outside");
        Resources::SetContentRoot(scratch / "content");
    }
    void TearDown() override { Resources::SetContentRoot(previousRoot); }

    ScratchFolder scratch;
    std::string previousRoot;
};
}  // namespace

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Settings/config"), "<config/>");  // .xml before .json
    EXPECT_EQ(Resources::LoadText("EndlessSagaLevels"), "[1]");
    EXPECT_EQ(Resources::LoadText("Texts/en_US"), "HELLO=Hi");
    EXPECT_EQ(Resources::LoadText("Data/table.csv"), "a,b");  // the exact name comes last
    EXPECT_EQ(Resources::LoadText("Levels/normal/Level07"), std::nullopt);
    // The folder exists on disk, so testing for existence alone would not be enough to refuse it.
    EXPECT_EQ(Resources::LoadText("Levels/normal"), std::nullopt);  // a folder is not a text
    EXPECT_TRUE(Resources::TextExists("Levels/normal/Level01"));
    EXPECT_FALSE(Resources::TextExists("Levels/normal/Level07"));
}

TEST_F(ResourcesTest, RefusesPathsOutsideTheContentFolder) {
    const std::string absolute = scratch / "secret";
    // The second path starts inside the content folder and only climbs out halfway, so looking at
    // the beginning of a path would miss it.
    for (const std::string& path : {std::string("../secret"), std::string("Settings/../../secret"), absolute,
                                    std::string(".."), std::string("")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_FALSE(Resources::TextExists(path));
    }
    EXPECT_TRUE(Resources::ListFolder("..").empty());
    EXPECT_TRUE(Resources::ListFolder(scratch.Path().string()).empty());
}

TEST_F(ResourcesTest, ListsTextResourcesOfOneFolderSorted) {
    // Level01 exists as .xml and .json but is listed once. The .md file and the level in the
    // subfolder are left out.
    EXPECT_EQ(Resources::ListFolder("Levels/normal"),
              (std::vector<std::string>{"Levels/normal/Level01", "Levels/normal/Level02", "Levels/normal/Level03"}));
    EXPECT_EQ(Resources::ListFolder("Levels/normal/"), Resources::ListFolder("Levels/normal"));
    // An empty name means the root folder when listing, although LoadText refuses it. Subfolders
    // are not entries, so one name remains.
    EXPECT_EQ(Resources::ListFolder(""), std::vector<std::string>{"EndlessSagaLevels"});
    EXPECT_TRUE(Resources::ListFolder("Missing").empty());
}

TEST_F(ResourcesTest, FindsContentNextToTheExecutableOrAbove) {
    scratch.Put("game/build/bin/deep/x/glimrise", "");
    scratch.Put("game/content/marker.txt", "");
    const std::string root = scratch / "game/content";
    // The search begins in the executable's own folder and climbs at most three levels. Only the
    // path counts: no file is created at this place.
    EXPECT_EQ(Resources::FindContentRoot(scratch / "game/glimrise"), root);
    EXPECT_EQ(Resources::FindContentRoot(scratch / "game/build/glimrise"), root);
    EXPECT_EQ(Resources::FindContentRoot(scratch / "game/build/bin/deep/glimrise"), root);  // three up
    EXPECT_EQ(Resources::FindContentRoot(scratch / "game/build/bin/deep/x/glimrise"), "");  // four up: too far
    // A file named content is not the folder; the search goes on above it.
    scratch.Put("game/build/bin/content", "");
    EXPECT_EQ(Resources::FindContentRoot(scratch / "game/build/bin/glimrise"), root);
}
