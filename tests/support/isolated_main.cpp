// The main of every unit test program: each test runs with an application data folder of its own, made
// empty before it starts and removed after it, whatever the caller's environment names, so that no test
// reads what another (or the person running them) left behind. The folders lie in one private folder for
// the run, which ordinary users may pass through (tests that drop to one need to), but not list.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Removes a tree even where a test took the permissions away.
void removeTree(const fs::path& root) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(root, ec))) return;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
}

class OwnFolders : public ::testing::EmptyTestEventListener {
public:
    explicit OwnFolders(fs::path root) : root_(std::move(root)) {}

    void OnTestStart(const ::testing::TestInfo& info) override {
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests
        folder_ = root_ / name;
        removeTree(folder_);
        fs::create_directories(folder_);
        ::setenv("QORHOST_APPDATA", folder_.c_str(), 1);
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        removeTree(folder_);
        ::unsetenv("QORHOST_APPDATA");
    }

private:
    fs::path root_;
    fs::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // What the caller set for its own runs of the host names nothing here: the tests give their hosts and
    // the programs they start what each needs.
    for (const char* name : {"QORHOST_APPDATA", "QORHOST_PLUGIN", "QORHOST_PEER_PLUGINS"}) ::unsetenv(name);
    std::string pattern = (fs::temp_directory_path() / "qor-tests-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("cannot make the tests' folder");
        return 2;
    }
    const fs::path root = pattern;
    ::chmod(root.c_str(), 0711);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnFolders(root));
    const int result = RUN_ALL_TESTS();
    removeTree(root);
    return result;
}
