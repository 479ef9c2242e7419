#include "tests/platform/host/runtime_fixture.h"

#include <fstream>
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
    const std::string garbage = "\x01\x02 not preferences at all\nreal \"snapDist\" 9\n";
    std::ofstream(appData / "QorTest" / "Preferences", std::ios::binary) << garbage;
    start();
    EXPECT_FALSE(probe().prefsLoaded);
    EXPECT_NE(probe().prefsError.find("Preferences"), std::string::npos);
    EXPECT_DOUBLE_EQ(probe().snapDistRead, 3.0);  // the default, not zero
    EXPECT_EQ(readFile(appData / "QorTest" / "Preferences.unreadable"), garbage);
}

TEST_F(RuntimeTest, HostPreferencesKeepTheirTypesAndAnUnreadableFileIsSetAside) {
    host().preferences().put("Mv", "baseT", std::int32_t{12});
    host().preferences().put("Mv", "HelpColorR", 1.0);
    host().preferences().put("Mv", "HelpColorDim", true);
    session.reset();
    session = std::make_unique<qorhost::Session>(options());
    EXPECT_EQ(std::get<std::int32_t>(*host().preferences().get("Mv", "baseT")), 12);
    EXPECT_EQ(std::get<double>(*host().preferences().get("Mv", "HelpColorR")), 1.0);
    EXPECT_TRUE(std::get<bool>(*host().preferences().get("Mv", "HelpColorDim")));

    const auto file = appData / "qorhost" / "host-preferences.json";
    session.reset();
    std::ofstream(file, std::ios::trunc) << "{ not json";
    session = std::make_unique<qorhost::Session>(options());
    EXPECT_TRUE(host().preferences().empty());
    EXPECT_EQ(readFile(file.string() + ".unreadable"), "{ not json");
    ASSERT_FALSE(host().hostLog().empty());
}

}  // namespace
}  // namespace runtime_test
