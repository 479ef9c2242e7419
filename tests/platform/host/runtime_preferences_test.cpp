/*
 * Checks that settings outlive a session and that a settings file which can't be used is set
 * aside, not lost. Two stores are covered: the plug-in's own text file under QorTest and the
 * host's JSON file under qorhost, both inside the fixture's appData directory. A restart is played
 * by destroying the session and building another with the same options, so the new one finds what
 * the old one left on disk. A rejected file is expected under the same name with ".unreadable"
 * added, while the settings fall back to defaults or to none.
 */
#include "tests/platform/host/runtime_fixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace runtime_test {
namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(RuntimeTest, PreferencesSurviveAHostRestart) {
    start();
    EXPECT_EQ(probe().runsBefore, -1);
    EXPECT_TRUE(probe().prefsLoaded);
    session.reset();  // the host quits

    // The probe outlives the session, so without this the values of the first run could pass for
    // those of the second.
    probe().clear();
    session = std::make_unique<qorhost::Session>(options());
    start();
    EXPECT_EQ(probe().runsBefore, 1);  // host preference
    EXPECT_DOUBLE_EQ(probe().snapDistRead, 3.0);
    EXPECT_TRUE(probe().snapDistWasReal);  // a whole real stays a real
    session->stop();
    const std::string text = readFile(appData / "QorTest" / "Preferences");
    EXPECT_NE(text.find("real \"snapDist\" 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("int \"runs\" 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("string \"units\" \"x\"\n"), std::string::npos) << text;
}

TEST_F(RuntimeTest, AnUnreadablePreferencesFileIsReportedAndKept) {
    std::filesystem::create_directories(appData / "QorTest");
    // The second line is a well-formed entry on purpose: reading back 3 and not 9 shows that
    // nothing is salvaged from a rejected file.
    const std::string garbage = "\x01\x02 not preferences at all\nreal \"snapDist\" 9\n";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // start() reads them.
    std::ofstream(appData / "QorTest" / "Preferences", std::ios::binary) << garbage;
    start();
    EXPECT_FALSE(probe().prefsLoaded);
    EXPECT_NE(probe().prefsError.find("Preferences"), std::string::npos);
    EXPECT_DOUBLE_EQ(probe().snapDistRead, 3.0);  // the default, not zero
    EXPECT_EQ(readFile(appData / "QorTest" / "Preferences.unreadable"), garbage);
}

TEST_F(RuntimeTest, HostPreferencesKeepTheirTypesAndAnUnreadableFileIsSetAside) {
    host().preferences().put("Mv", "baseT", std::int32_t{12});
    // A whole number stored as a real is the hard case, since a reader that went by the digits
    // alone could bring 1.0 back as an integer.
    host().preferences().put("Mv", "HelpColorR", 1.0);
    host().preferences().put("Mv", "HelpColorDim", true);
    // Ends the old session first; assignment alone would build the new one while the old one was
    // still alive.
    session.reset();
    session = std::make_unique<qorhost::Session>(options());
    EXPECT_EQ(std::get<std::int32_t>(*host().preferences().get("Mv", "baseT")), 12);
    EXPECT_EQ(std::get<double>(*host().preferences().get("Mv", "HelpColorR")), 1.0);
    EXPECT_TRUE(std::get<bool>(*host().preferences().get("Mv", "HelpColorDim")));

    const auto file = appData / "qorhost" / "host-preferences.json";
    session.reset();
    std::ofstream(file, std::ios::trunc) << "{ not json";
    session = std::make_unique<qorhost::Session>(options());
    // No start() was needed: building the session already reads the file.
    EXPECT_TRUE(host().preferences().empty());
    EXPECT_EQ(readFile(file.string() + ".unreadable"), "{ not json");
    ASSERT_FALSE(host().hostLog().empty());
}

// The host's own settings file read at every start: a FIFO in its place would hang the start, a link to a
// device would read until memory ran out. Either is told in the host's log and set aside (a link as a link,
// its target never read), and the settings are written afresh.
TEST_F(RuntimeTest, HostPreferencesThatAreNoFileAreToldAndSetAside) {
    const auto file = appData / "qorhost" / "host-preferences.json";
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* told;
        std::filesystem::file_type keptAs;
    };
    // The padding in the last case is 5 << 20 = 5,242,880 bytes, which puts the file over the
    // 4,194,304 limit although its JSON is well formed.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is a FIFO, not a file",
         std::filesystem::file_type::fifo},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "is a device, not a file",
         std::filesystem::file_type::symlink},
        {"a file beyond the bound", [&] { std::ofstream(file) << "{\"Mv\": {}, \"pad\": \"" << std::string(5u << 20, 'x') << "\"}"; },
         "is larger than 4,194,304 bytes", std::filesystem::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.reset();
        // Clears the previous case's leftovers, including its ".unreadable" entry. A symbolic link
        // is removed as a link, so its target is not touched.
        std::filesystem::remove_all(appData / "qorhost");
        std::filesystem::create_directories(appData / "qorhost");
        c.put();
        session = std::make_unique<qorhost::Session>(options());
        EXPECT_TRUE(host().preferences().empty());
        ASSERT_FALSE(host().hostLog().empty());
        EXPECT_NE(host().hostLog().front().find(c.told), std::string::npos) << host().hostLog().front();
        // symlink_status looks at the entry itself; status would follow the link and report the
        // device behind it.
        EXPECT_EQ(std::filesystem::symlink_status(file.string() + ".unreadable").type(), c.keptAs);
        host().preferences().put("Mv", "baseT", std::int32_t{12});
        // Checked while the session is still alive, so put() itself must have written the file,
        // and as a real file in place of the entry set aside.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        session.reset();
        session = std::make_unique<qorhost::Session>(options());
        EXPECT_EQ(std::get<std::int32_t>(*host().preferences().get("Mv", "baseT")), 12);
    }
}

}  // namespace
}  // namespace runtime_test
