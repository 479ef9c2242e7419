// The framework's folder services: a folder is a folder, not a file of its name, and a folder counts as
// writable only when a file can really be made in it, with nothing of the user's touched by the check.

#include "platform/framework/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("qor-framework-files-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(FrameworkFiles, AFileOfTheNameIsNoFolderAndNothingCanBeMadeThere) {
    const fs::path dir = freshFolder("file");
    const fs::path file = dir / "Quorvane 23";
    std::ofstream(file) << "mine";
    EXPECT_TRUE(hdi::core::pathExists(file.string()));
    EXPECT_FALSE(hdi::core::isFolder(file.string()));
    EXPECT_FALSE(hdi::core::isWritableFolder(file.string()));
    EXPECT_FALSE(hdi::core::createFolder(file.string(), 0700));
    EXPECT_FALSE(hdi::core::createFolder((file / "Inner").string(), 0700));
    EXPECT_TRUE(fs::is_regular_file(file)) << "left as it is";
    EXPECT_FALSE(hdi::core::isFolder((dir / "missing").string()));
    EXPECT_FALSE(hdi::core::isWritableFolder((dir / "missing").string()));
    EXPECT_FALSE(hdi::core::isFolder(""));
    // A file this process may write is one; a folder or nothing at all is none.
    EXPECT_TRUE(hdi::core::isWritableFile(file.string()));
    EXPECT_FALSE(hdi::core::isWritableFile(dir.string()));
    EXPECT_FALSE(hdi::core::isWritableFile((dir / "missing").string()));
    EXPECT_FALSE(hdi::core::isWritableFile(""));
    fs::remove_all(dir);
}

TEST(FrameworkFiles, TheWriteCheckLeavesNoFileAndTouchesNoneOfTheUsers) {
    const fs::path dir = freshFolder("writable");
    // A file that happens to have the name the check tries first.
    const fs::path taken = dir / (".write-check-" + std::to_string(::getpid()) + "-0");
    std::ofstream(taken) << "mine";
    EXPECT_TRUE(hdi::core::isFolder(dir.string()));
    EXPECT_TRUE(hdi::core::isWritableFolder(dir.string()));
    std::ifstream in(taken);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

}  // namespace
