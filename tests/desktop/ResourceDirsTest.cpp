// Where the program finds its assets: the install layout next to its own folder wins alone,
// the build tree's folders serve a program that is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "ResourceDirs.h"
#include "TestEngine.h"

namespace {

TEST(ResourceDirs, BuildTreeFoldersInOrderWithoutAnInstall) {
    const std::string a = testsupport::makeTempDir("zelvane-res-a-");
    const std::string exe = testsupport::makeTempDir("zelvane-exe-");
    std::filesystem::create_directories(exe + "/Resources");
    // Missing folders are dropped, a folder named twice (with or without '/') counts once.
    const auto paths = host::resourceSearchPaths("/no/such/dir:" + a + ":" + a + "/", exe, "../share/zelvane");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], a + "/");
    EXPECT_EQ(paths[1], exe + "/Resources/");
}

TEST(ResourceDirs, InstalledFolderBesideTheProgramIsTheOnlyOne) {
    // A prefix anywhere: <prefix>/bin/zelvane reads <prefix>/share/zelvane, even while the build
    // tree it came from still exists.
    const std::string prefix = testsupport::makeTempDir("zelvane-prefix-");
    const std::string buildTree = testsupport::makeTempDir("zelvane-build-");
    std::filesystem::create_directories(prefix + "/bin");
    std::filesystem::create_directories(prefix + "/share/zelvane");
    const auto paths = host::resourceSearchPaths(buildTree, prefix + "/bin", "../share/zelvane");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], prefix + "/share/zelvane/");

    // Moved elsewhere, the same program follows.
    const std::string moved = prefix + "-moved";
    std::filesystem::rename(prefix, moved);
    const auto after = host::resourceSearchPaths(buildTree, moved + "/bin", "../share/zelvane");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], moved + "/share/zelvane/");
    std::filesystem::remove_all(moved);
}

TEST(ResourceDirs, UnknownProgramFolderFallsBackToTheBuildTree) {
    const std::string a = testsupport::makeTempDir("zelvane-res-b-");
    const auto paths = host::resourceSearchPaths(a, "", "../share/zelvane");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], a + "/");
}

TEST(ResourceDirs, TheBuildTreeProgramReadsTheBuildTree) {
    // The test program sits in the build tree, where nothing is installed beside it.
    const auto paths = host::builtInResourcePaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths[0], std::string(ZELVANE_BINARY_DIR) + "/Resources/");
}

}  // namespace
