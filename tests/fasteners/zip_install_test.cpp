// Unpacking the symbol library's archive: what may be written where, and what is refused before anything
// already installed is touched.

#include "fasteners/zip_install.h"
#include "tests/fasteners/zip_archives.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cerrno>
#include <map>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Renames fail on demand, as a full disk, a file in use or a lost volume makes them fail: the one `gFailRename`
// counts down to (0: the next), once. Every rename of this program passes here.
namespace {
int gFailRename = -1;
}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    if (gFailRename == 0) {
        gFailRename = -1;
        errno = EIO;
        return -1;
    }
    if (gFailRename > 0) --gFailRename;
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

const std::string kLibrary = "Quorvane Fasteners.ai";

class ZipInstall : public ::testing::Test {
protected:
    ZipInstall() {
        root = fs::temp_directory_path() / ("qor-zip-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Symbols");
        target = root / "Symbols" / "Quorvane Symbols";
    }
    ~ZipInstall() override { fs::remove_all(root); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every file under the test's root, relative to it.
    std::vector<std::string> filesUnderRoot() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (!e.is_directory()) out.push_back(fs::relative(e.path(), root).generic_string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path root, target;
};

TEST_F(ZipInstall, EntryNamesThatLeaveTheFolderAreRefused) {
    struct Case {
        std::string name;
        bool refused;
        std::string writtenAs;  // inside the library folder
    };
    const std::vector<Case> cases = {
        {"../x", true, ""},       {"a/../../x", true, ""}, {"./a/x", false, "a/x"}, {"/abs/x", true, ""},
        {"a\\..\\x", true, ""},   {"C:x", true, ""},       {"sub/dir/f.ai", false, "sub/dir/f.ai"},
        {"a/./b", false, "a/b"},  {"a/../x", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(target);
        const std::string zip = ziptest::makeZip({{kLibrary, "library"}, {c.name, "payload"}});
        const std::string error = qor::installZipArchive(zip, target.string(), kLibrary);
        if (c.refused) {
            EXPECT_NE(error, "");
            EXPECT_FALSE(fs::exists(target)) << "nothing is installed from a refused archive";
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(read(target / c.writtenAs), "payload");
            EXPECT_EQ(read(target / kLibrary), "library");
        }
        // Never anything beside the library folder (the staging folder is gone too).
        for (const std::string& f : filesUnderRoot()) EXPECT_EQ(f.rfind("Symbols/Quorvane Symbols/", 0), 0u) << f;
        EXPECT_FALSE(fs::exists(root / "x"));
        EXPECT_FALSE(fs::exists("/abs/x"));
    }
}

TEST_F(ZipInstall, LinksFoldersAndMacMetadataAreNotWritten) {
    const std::string zip = ziptest::makeZip({{kLibrary, "library"},
                                              {"link", "/etc/passwd", ziptest::Item::Link},
                                              {"empty/", "", ziptest::Item::Folder},
                                              {"__MACOSX/._x", "junk"}});
    ASSERT_EQ(qor::installZipArchive(zip, target.string(), kLibrary), "");
    EXPECT_EQ(read(target / kLibrary), "library");
    EXPECT_FALSE(fs::exists(fs::symlink_status(target / "link")));
    EXPECT_FALSE(fs::exists(target / "__MACOSX"));
}

TEST_F(ZipInstall, ALinkPlantedInTheFolderIsReplacedNotFollowed) {
    fs::create_directories(target);
    const fs::path outside = root / "outside.txt";
    { std::ofstream(outside) << "keep"; }
    fs::create_symlink(outside, target / kLibrary);
    ASSERT_EQ(qor::installZipArchive(ziptest::makeZip({{kLibrary, "new library"}}), target.string(), kLibrary), "");
    EXPECT_EQ(read(outside), "keep");
    EXPECT_FALSE(fs::is_symlink(target / kLibrary));
    EXPECT_EQ(read(target / kLibrary), "new library");
}

TEST_F(ZipInstall, BadArchivesLeaveTheInstalledLibraryAlone) {
    fs::create_directories(target);
    { std::ofstream(target / kLibrary) << "installed"; }
    qor::ZipInstallLimits small;
    small.maxUnpackedBytes = 1 << 20;
    const std::string zeros(8u << 20, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        qor::ZipInstallLimits limits;
    };
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"an error page", "<html><body>Not here</body></html>", {}},
        {"a truncated zip", ziptest::makeZip({{kLibrary, "x"}}).substr(0, 30), {}},
        {"no library in it", ziptest::makeZip({{"other.ai", "x"}}), {}},
        {"far more unpacked than packed", ziptest::makeZip({{kLibrary, zeros}}), small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(qor::installZipArchive(c.bytes, target.string(), kLibrary, c.limits), "");
        EXPECT_EQ(read(target / kLibrary), "installed");
        EXPECT_EQ(filesUnderRoot(), std::vector<std::string>{"Symbols/Quorvane Symbols/" + kLibrary});
    }
    // The zip bomb really was small on the wire.
    EXPECT_LT(cases.back().bytes.size(), 64u * 1024);
}

// An update replaces the installed library, a folder of it and a file beside it, and keeps the user's own
// file: all of that, or, when any one move fails on the way, none of it.
TEST_F(ZipInstall, AnUpdateIsAllOrNothingWhereverAMoveFails) {
    const auto tree = [&] {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            out[fs::relative(e.path(), root).generic_string()] = e.is_directory() ? "<folder>" : read(e.path());
        return out;
    };
    const std::string zip = ziptest::makeZip({{kLibrary, "new library"}, {"parts/bolts.ai", "new bolts"}, {"notes.txt", "new notes"}});
    bool failedOnce = false, succeeded = false;
    for (int failing = 0; failing < 12; ++failing) {
        SCOPED_TRACE("rename " + std::to_string(failing) + " fails");
        fs::remove_all(target);
        fs::create_directories(target / "parts");
        { std::ofstream(target / kLibrary) << "old library"; }
        { std::ofstream(target / "parts" / "nuts.ai") << "old nuts"; }
        { std::ofstream(target / "Mine.ai") << "my own symbols"; }
        const auto before = tree();
        gFailRename = failing;
        const std::string error = qor::installZipArchive(zip, target.string(), kLibrary);
        const bool failed = gFailRename == -1;  // the failing rename was reached
        gFailRename = -1;
        if (failed) {
            failedOnce = true;
            EXPECT_EQ(error, "the symbol folder cannot be updated");
            EXPECT_EQ(tree(), before) << "the folder is as it was, and nothing is left beside it";
        } else {
            succeeded = true;
            EXPECT_EQ(error, "");
            EXPECT_EQ(tree(), (std::map<std::string, std::string>{
                                  {"Symbols", "<folder>"},
                                  {"Symbols/Quorvane Symbols", "<folder>"},
                                  {"Symbols/Quorvane Symbols/" + kLibrary, "new library"},
                                  {"Symbols/Quorvane Symbols/Mine.ai", "my own symbols"},
                                  {"Symbols/Quorvane Symbols/notes.txt", "new notes"},
                                  {"Symbols/Quorvane Symbols/parts", "<folder>"},
                                  {"Symbols/Quorvane Symbols/parts/bolts.ai", "new bolts"}}));
        }
    }
    EXPECT_TRUE(failedOnce);
    EXPECT_TRUE(succeeded);

    // With no folder yet, the unpacked one takes its place in one move: failing, nothing is there.
    fs::remove_all(target);
    gFailRename = 0;
    EXPECT_EQ(qor::installZipArchive(zip, target.string(), kLibrary), "the symbol folder cannot be made");
    gFailRename = -1;
    EXPECT_EQ(tree(), (std::map<std::string, std::string>{{"Symbols", "<folder>"}}));
}

TEST_F(ZipInstall, TheUnpackedLimitCountsAllEntriesTogether) {
    // Each entry alone is under the limit; together they are over it.
    qor::ZipInstallLimits limits;
    limits.maxUnpackedBytes = 1000;
    const std::string zip = ziptest::makeZip({{kLibrary, std::string(900, 'a')}, {"b", std::string(900, 'b')}});
    EXPECT_NE(qor::installZipArchive(zip, target.string(), kLibrary, limits), "");
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
