#include "platform/framework/date.h"
#include "platform/framework/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace {

using hdi::core::BoolPref;
using hdi::core::Date;
using hdi::core::NumberPref;
using hdi::core::Preferences;
using hdi::core::StringPref;

std::filesystem::path tempFile(const std::string& name) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "qor-framework-prefs";
    std::filesystem::create_directories(dir);
    const auto p = dir / name;
    std::filesystem::remove(p);
    std::filesystem::remove(p.string() + ".unreadable");
    return p;
}

TEST(FrameworkPreferences, ValuesBindByTypeAndKeepTheirTypeThroughTheFile) {
    const auto path = tempFile("round-trip");
    Preferences store;
    NumberPref snap, freq, unbound;
    BoolPref flag;
    StringPref text;
    EXPECT_FALSE(store.getRealPref("snapDist", 3.0, snap));  // no file attached yet: nothing binds
    EXPECT_EQ(snap.realValue(), 0.0);
    ASSERT_TRUE(store.load(path.string()));  // a missing file is an empty store
    ASSERT_TRUE(store.getRealPref("snapDist", 3.0, snap));
    ASSERT_TRUE(store.getIntegerPref("vCheckFreq", 30, freq));
    ASSERT_TRUE(store.getBoolPref("autoVCheck", true, flag));
    ASSERT_TRUE(store.getStringPref("units", "mm \"metric\"\n\xC2\xB0", text));
    EXPECT_FALSE(store.getIntegerPref("snapDist", 0, unbound));  // the key holds a real
    unbound.setIntValue(5);
    EXPECT_EQ(unbound.intValue(), 0);
    EXPECT_EQ(snap.realValue(), 3.0);
    snap.setRealValue(2.5);
    snap.setRealValue(std::numeric_limits<double>::quiet_NaN());  // refused
    freq.setRealValue(14.9);  // an integer key stays an integer
    ASSERT_TRUE(store.save(path.string()));

    Preferences again;
    ASSERT_TRUE(again.load(path.string())) << again.lastError();
    NumberPref snap2, freq2, whole;
    StringPref text2;
    ASSERT_TRUE(again.getRealPref("snapDist", 0, snap2));
    ASSERT_TRUE(again.getIntegerPref("vCheckFreq", 0, freq2));
    ASSERT_TRUE(again.getStringPref("units", "", text2));
    EXPECT_EQ(snap2.realValue(), 2.5);
    EXPECT_TRUE(freq2.isInteger());
    EXPECT_EQ(freq2.intValue(), 14);
    EXPECT_EQ(text2.stringValue(), "mm \"metric\"\n\xC2\xB0");
    // A whole real is still a real after the file.
    snap2.setRealValue(4.0);
    ASSERT_TRUE(again.save(path.string()));
    Preferences third;
    ASSERT_TRUE(third.load(path.string()));
    EXPECT_FALSE(third.getIntegerPref("snapDist", 0, whole));
    ASSERT_TRUE(third.getRealPref("snapDist", 0, whole));
    EXPECT_EQ(whole.realValue(), 4.0);
}

// A file that is no preferences file is refused whole and kept aside. In a preferences file, a line that cannot
// be used as it stands leaves its key alone out (or, given again, the earlier line) and is listed: the other
// lines are read, and the file as it was is kept aside before a save could drop the line.
TEST(FrameworkPreferences, ABadLineLeavesItsKeyAloneOutAndIsListed) {
    using Kind = hdi::core::PrefLineProblem::Kind;
    struct Problem {
        Kind kind;
        int line;
        const char* key;
        const char* why;  // Unreadable: the reason; Repeated: nullptr
        int usedLine;
    };
    struct Case {
        const char* name;
        const char* text;
        bool loads;
        double snap;  // what snapDist binds to (default 3)
        std::vector<Problem> problems;
    };
    const Case cases[] = {
        {"not-ours", "PK\x03\x04 zip bytes\n", false, 3, {}},
        {"bad-line", "qor-preferences 1\nreal \"snapDist\" 7\nint \"runs\" lots\nbool \"flag\" true\n", true, 7,
         {{Kind::Unreadable, 3, "runs", "its value is not a whole number", 0}}},
        {"bool-word", "qor-preferences 1\nbool \"useRefPts\" yes\nreal \"snapDist\" 7\n", true, 7,
         {{Kind::Unreadable, 2, "useRefPts", "its value is not true or false", 0}}},
        {"unknown-type", "qor-preferences 1\ncolour \"c\" red\nreal \"snapDist\" 7\n", true, 7,
         {{Kind::Unreadable, 2, "c", "its type \"colour\" is none a preferences file holds", 0}}},
        {"unquoted-text", "qor-preferences 1\nstring \"units\" mm\nreal \"snapDist\" 7\n", true, 7,
         {{Kind::Unreadable, 2, "units", "its text cannot be read", 0}}},
        {"unterminated", "qor-preferences 1\nstring \"units\" \"mm\nreal \"snapDist\" 7\n", true, 7,
         {{Kind::Unreadable, 2, "units", "its text cannot be read", 0}}},
        {"no-key", "qor-preferences 1\nreal snapDist 5\nreal \"snapDist\" 7\n", true, 7,
         {{Kind::Unreadable, 2, "", "its key cannot be read", 0}}},
        {"given-twice", "qor-preferences 1\nreal \"snapDist\" 5\nreal \"snapDist\" 7\n", true, 7,
         {{Kind::Repeated, 2, "snapDist", nullptr, 3}}},
        // The last line of a key counts, also when it cannot be read: the key starts from its default.
        {"given-twice-last-bad", "qor-preferences 1\nreal \"snapDist\" 5\nreal \"snapDist\" five\n", true, 3,
         {{Kind::Repeated, 2, "snapDist", nullptr, 3}, {Kind::Unreadable, 3, "snapDist", "its value is not a number", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = tempFile(c.name);
        std::ofstream(path, std::ios::binary) << c.text;
        Preferences store;
        EXPECT_EQ(store.load(path.string()), c.loads);
        EXPECT_EQ(store.lastError().empty(), c.loads);
        std::ifstream kept(path.string() + ".unreadable", std::ios::binary);
        std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptText, c.text);
        EXPECT_EQ(store.keptCopy(), path.string() + ".unreadable");
        ASSERT_EQ(store.lineProblems().size(), c.problems.size());
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            const auto& p = store.lineProblems()[i];
            EXPECT_EQ(p.kind, c.problems[i].kind) << i;
            EXPECT_EQ(p.line, c.problems[i].line) << i;
            EXPECT_EQ(p.key, c.problems[i].key) << i;
            if (c.problems[i].why) {
                EXPECT_EQ(p.why, c.problems[i].why) << i;
            }
            EXPECT_EQ(p.usedLine, c.problems[i].usedLine) << i;
        }
        // The store is usable: defaults can be created.
        NumberPref snap, ratio;
        ASSERT_TRUE(store.getRealPref("snapDist", 3.0, snap));
        EXPECT_EQ(snap.realValue(), c.snap);
        ASSERT_TRUE(store.getRealPref("scaleRatio", 1.0, ratio));
        EXPECT_EQ(ratio.realValue(), 1.0);
        std::filesystem::remove(path.string() + ".unreadable");
    }
}

// A file of damage line after line (a hostile one) lists the first lines and counts the others; a long line is
// quoted cut.
TEST(FrameworkPreferences, ManyBadLinesAreCountedAndLongOnesCut) {
    std::string text = "qor-preferences 1\n";
    for (int i = 0; i < 5000; ++i) text += "bool \"k" + std::to_string(i) + "\" maybe\n";
    text += "string \"long\" " + std::string(10000, 'x') + "\n";
    std::map<std::string, hdi::core::internal::PrefValue> values;
    std::string error;
    std::vector<hdi::core::PrefLineProblem> problems;
    std::size_t more = 0;
    ASSERT_TRUE(Preferences::parseText(text, values, error, &problems, &more));
    EXPECT_TRUE(values.empty());
    ASSERT_EQ(problems.size(), Preferences::kMostLineProblems);
    EXPECT_EQ(more, 5001 - Preferences::kMostLineProblems);
    EXPECT_EQ(problems[0].text, "bool \"k0\" maybe");
    std::vector<hdi::core::PrefLineProblem> last;
    ASSERT_TRUE(Preferences::parseText("qor-preferences 1\nstring \"long\" " + std::string(10000, 'x') + "\n", values,
                                       error, &last));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].text, "string \"long\" " + std::string(80 - 14, 'x') + "...");
}

// A number its type cannot hold is a value of the file, not damage: the file loads, the key binds as no type
// (so whoever binds it takes the default), and the text stays as written until the key gets a value.
TEST(FrameworkPreferences, NumbersNoTypeCanHoldAreKeptAsWritten) {
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"real \"v\" nan", "nan"},       {"real \"v\" -inf", "-inf"},     {"real \"v\" 1e400", "1e400"},
        {"real \"v\" -1e400", "-1e400"}, {"real \"v\" 1e-400", "1e-400"}, {"int \"v\" 99999999999999999999", "99999999999999999999"},
        {"int \"v\" nan", "nan"},       {"int \"v\" -inf", "-inf"},      {"int \"v\" 1e400", "1e400"},
        {"int \"v\" 2.5", "2.5"},
        {"bool \"v\" nan", "nan"},     {"bool \"v\" -inf", "-inf"},   {"bool \"v\" 1e400", "1e400"},
        // A number a real could hold is still not a bool: it must not come back as a real.
        {"bool \"v\" 3", "3"},         {"bool \"v\" 0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto path = tempFile("unheld");
        const std::string text = std::string("qor-preferences 1\nreal \"snapDist\" 7\n") + c.line + "\nbool \"b\" true\n";
        std::ofstream(path, std::ios::binary) << text;
        Preferences store;
        ASSERT_TRUE(store.load(path.string())) << store.lastError();
        EXPECT_TRUE(store.keptCopy().empty());
        EXPECT_EQ(store.unheldNumberText("v"), c.text);
        EXPECT_EQ(store.unheldNumberText("snapDist"), "");
        NumberPref snap, v;
        BoolPref asBool;
        StringPref asText;
        ASSERT_TRUE(store.getRealPref("snapDist", 3, snap));
        EXPECT_EQ(snap.realValue(), 7);
        EXPECT_FALSE(store.getRealPref("v", 1, v));
        EXPECT_FALSE(store.getIntegerPref("v", 1, v));
        EXPECT_FALSE(store.getBoolPref("v", true, asBool));
        EXPECT_FALSE(store.getStringPref("v", "", asText));
        // Written back as it was; once removed, the key takes a value like any other.
        ASSERT_TRUE(store.save(path.string()));
        Preferences again;
        ASSERT_TRUE(again.load(path.string()));
        EXPECT_EQ(again.unheldNumberText("v"), c.text);
        ASSERT_TRUE(again.remove("v"));
        ASSERT_TRUE(again.getRealPref("v", 2, v));
        EXPECT_EQ(v.realValue(), 2);
    }
}

// The file written in place of another keeps the permissions it had: a file the user made private, or read-only
// for everyone, is not replaced by one open to all.
TEST(FrameworkPreferences, AFileSavedOverKeepsItsPermissions) {
    namespace fs = std::filesystem;
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
        const auto path = tempFile("kept-permissions");
        std::ofstream(path, std::ios::binary) << "qor-preferences 1\nreal \"snapDist\" 7\n";
        fs::permissions(path, mode);
        Preferences store;
        ASSERT_TRUE(store.load(path.string())) << store.lastError();
        NumberPref snap;
        ASSERT_TRUE(store.getRealPref("snapDist", 3.0, snap));
        snap.setRealValue(9);
        ASSERT_TRUE(store.save(path.string()));
        EXPECT_EQ(fs::status(path).permissions(), mode);
        Preferences again;
        NumberPref saved;
        ASSERT_TRUE(again.load(path.string()));
        ASSERT_TRUE(again.getRealPref("snapDist", 0, saved));
        EXPECT_EQ(saved.realValue(), 9);
        fs::permissions(path, fs::perms::owner_all);
    }
}

TEST(FrameworkDate, CalendarArithmeticAndText) {
    EXPECT_EQ(Date(2024, 2, 28).plusDays(1).format(), "2024-02-29");
    EXPECT_EQ(Date(2025, 2, 28).plusDays(1).format(), "2025-03-01");
    EXPECT_EQ(Date(2025, 12, 31).plusDays(30).format("d/m/Y"), "30/01/2026");
    EXPECT_TRUE(Date(2025, 6, 2).isOnOrAfter(Date(2025, 6, 2)));
    EXPECT_FALSE(Date(2025, 6, 1).isOnOrAfter(Date(2025, 6, 2)));
    const auto d = Date::fromText("2031-07-09");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->format(), "2031-07-09");
    for (const char* bad : {"", "2025-02-30", "2025-13-01", "2025-1-1x", "soon", "-2025-01-01", "2025--01-01"})
        EXPECT_FALSE(Date::fromText(bad).has_value()) << bad;
    EXPECT_EQ(Date::fromText("garbage", Date(2025, 1, 1)).format(), "2025-01-01");
}

}  // namespace
