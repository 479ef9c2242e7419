/*
 * Checks how settings travel between the preferences file, the working globals, the preferences
 * object and an open document, across simulated host runs. A typical test writes a file by hand,
 * calls startRun to load it, looks at the loaded values and the messages, then saves or ends the
 * run and parses the file again. Two kinds of message are kept apart: alerts, which add up over
 * the runs of a test, and start-up messages, which are queued in gGlobals and can carry over to
 * the next run through a file. Some tests take their expected values from the key table, while the
 * last one spells the defaults out, so the table is itself checked.
 */
#include "prefs_fixture.h"

#include "core/prefs_keys.h"

#include "platform/framework/current_document.h"
#include "platform/framework/date.h"
#include "platform/framework/preferences.h"

#include <algorithm>
#include <functional>
#include <map>
#include <variant>

using namespace prefstest;
using mv::PrefKeySpec;
using mv::PrefType;

namespace {

using Stored = std::map<std::string, hdi::core::internal::PrefValue>;

// A parse error is recorded as a test failure with the parser's message, but the function still
// returns what it has, so the caller's own checks go on.
Stored parseFile(const std::filesystem::path& p) {
    Stored out;
    std::string error;
    EXPECT_TRUE(hdi::core::Preferences::parseText(readFile(p), out, error)) << error;
    return out;
}

// The working value of a key as the stored type would hold it.
hdi::core::internal::PrefValue workingValue(const PrefKeySpec& s, const mvGlobals& g, const mv::mvPrefs& prefs) {
    // The table holds pointers to members, so one lookup serves every setting of a type. Integers
    // are widened to 64 bits because stored integers are compared as std::int64_t. A string key
    // with a null stringField has no field in the globals: its text is projectionMenuData, in the
    // preferences object.
    switch (s.type) {
        case PrefType::Bool: return g.*s.boolField;
        case PrefType::Integer: return static_cast<std::int64_t>(g.*s.intField);
        case PrefType::Real: return g.*s.realField;
        case PrefType::String: return s.stringField ? g.*s.stringField : prefs.projectionMenuData;
    }
    // Reached only when the type is none of the four cases; it gives the function a value on that
    // path.
    return false;
}

// Gives the default as the table states it, in the same stored type workingValue returns, so the
// two can be compared directly. For "projectionMenuData" this is what the file holds, not the list
// in use.
hdi::core::internal::PrefValue defaultValue(const PrefKeySpec& s) {
    switch (s.type) {
        case PrefType::Bool: return s.boolDefault;
        case PrefType::Integer: return s.intDefault;
        case PrefType::Real: return s.realDefault;
        case PrefType::String: return std::string(s.stringDefault);
    }
    return false;
}

// Every setting holds its default ("projectionMenuData" its built-in list).
void expectDefaults(const mvGlobals& g, const mv::mvPrefs& prefs) {
    // Goes through the table, so a key added there is covered with no change here.
    for (const PrefKeySpec& s : mv::prefKeys()) {
        hdi::core::internal::PrefValue expected = defaultValue(s);
        if (s.key == "projectionMenuData") expected = mv::builtInProjectionPresets();
        EXPECT_EQ(workingValue(s, g, prefs), expected) << s.key;
    }
    // scaleFactor has no key of its own: it is worked out from scaleRatio as 1 / ratio, and the
    // default ratio 1 gives 1.0.
    EXPECT_DOUBLE_EQ(g.scaleFactor, 1.0);
}

}  // namespace

TEST(PrefKeys, TableHasTheStoredKindsAndRoles) {
    int bools = 0, strings = 0, numbers = 0, light = 0, docDraw = 0;
    // Each comparison adds 1 or 0 to its counter. Roles are bit flags, tested with a mask, and are
    // counted apart from the types.
    for (const PrefKeySpec& s : mv::prefKeys()) {
        bools += s.type == PrefType::Bool;
        strings += s.type == PrefType::String;
        numbers += s.type == PrefType::Integer || s.type == PrefType::Real;
        light += (s.roles & mv::kLightKey) != 0;
        docDraw += (s.roles & mv::kDocDrawKey) != 0;
        // The lookup returns one entry for a key. If two entries shared a key, the address of at
        // least one of them would differ from the result.
        EXPECT_EQ(mv::findPrefKey(s.key), &s) << s.key << " appears twice";
    }
    // The three kinds add up to 62 keys: 33 + 8 + 21. Adding or removing a setting means changing
    // these counts on purpose.
    EXPECT_EQ(bools, 33);
    EXPECT_EQ(strings, 8);
    EXPECT_EQ(numbers, 21);
    EXPECT_EQ(light, 5);
    EXPECT_EQ(docDraw, 8);
    const std::string& presets = mv::builtInProjectionPresets();
    // Presets are separated by tabs, and in each a bar parts the two angles from the name. The
    // text before the first tab is therefore the whole first preset; the degree sign is written as
    // its two UTF-8 bytes.
    EXPECT_EQ(presets.substr(0, presets.find('\t')), "30/30|Isometric (30\xC2\xB0/30\xC2\xB0)");
    // Seven separators make eight presets.
    EXPECT_EQ(std::count(presets.begin(), presets.end(), '\t'), 7);
    EXPECT_EQ(presets.substr(presets.rfind('\t') + 1), "-30/-30|Isometric below (-30\xC2\xB0/-30\xC2\xB0)");
}

// Starts with no file and checks what one start leaves behind: the folders, the welcome, the
// working values and the complete file.
TEST_F(PrefsHostTest, FirstRunCreatesPrivateFoldersAndWritesEveryDefault) {
    mv::mvPrefs& p = startRun();
    EXPECT_TRUE(p.firstRun);
    EXPECT_TRUE(alerts().empty());
    ASSERT_TRUE(std::filesystem::exists(prefsFile()));
    // Both levels are checked, because a private inner folder alone would leave the outer one open
    // to listing. The mask keeps just the group and others bits, so the owner's own rights don't
    // matter here.
    for (const auto& folder : {appData / "Morvain", prefsFolder()}) {
        const auto perms = std::filesystem::status(folder).permissions();
        EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << folder;
    }
    ASSERT_EQ(gGlobals.startupMessages.size(), 1u);
    // rfind with position 0 can match only at the start, which makes it a prefix test; the rest of
    // the welcome is left free to change.
    EXPECT_EQ(gGlobals.startupMessages[0].rfind("Welcome to Quorvane! \n\n", 0), 0u);

    expectDefaults(*globals, p);
    const Stored stored = parseFile(prefsFile());
    // The three extra entries are vCheckDue, vCheckFreq and autoVCheck, which are written beside
    // the keys of the table.
    EXPECT_EQ(stored.size(), mv::kPrefKeyCount + 3);
    for (const PrefKeySpec& s : mv::prefKeys()) {
        ASSERT_TRUE(stored.count(std::string(s.key))) << s.key;
        // Whole-number reals such as 3, 1, 20, -30 and 288 keep their type in the file.
        EXPECT_EQ(stored.at(std::string(s.key)), defaultValue(s)) << s.key;
    }
    const std::string today = hdi::core::Date::today().format("Y-m-d");
    // The first run makes the check due on the same day, and a check is due from its date on,
    // which is why checkDue is true below.
    EXPECT_EQ(stored.at("vCheckDue"), hdi::core::internal::PrefValue(today));
    EXPECT_EQ(stored.at("vCheckFreq"), hdi::core::internal::PrefValue(std::int64_t{30}));
    EXPECT_EQ(stored.at("autoVCheck"), hdi::core::internal::PrefValue(true));
    EXPECT_TRUE(p.checkDue);
}

// Gives settings of each kind values other than their defaults, so a value that was not stored
// shows up as its default after the restart.
TEST_F(PrefsHostTest, ChangedSettingsSurviveAHostRestart) {
    startRun();
    mvGlobals& g = *globals;
    g.snapDist = 7;
    g.stepDist = 0.25;
    g.useHelpText = false;
    g.extrudeFillMode = 3;
    g.scaleUnits = "mm";
    // Only the ratio is set. The factor expected after the restart, 1 / 4 = 0.25, has to be
    // computed by the load.
    g.scaleRatio = 4;
    // A tab and double quotes inside a value test the escaping: the file keeps one entry to a
    // line, with its text in quotes.
    g.fastenerPreset = "Metric\tM6 \"fine\"";
    g.fastenerLength = 100;
    g.xformPreview = false;
    // Set to true so the restart can show it coming back false; left at its default false, the
    // check would prove nothing.
    g.useClockwiseTurn = true;
    prefs->projectionMenuData = "20/40|Mine (20\xC2\xB0)\t1/2|Other";
    prefs->vCheckFreq = 7;
    prefs->savePrefs();
    endRun();

    mv::mvPrefs& p = startRun();
    // Taken again after the second start, so the checks read what that start loaded.
    const mvGlobals& r = *globals;
    EXPECT_FALSE(p.firstRun);
    // The first run ended before its welcome was shown: the welcome waits for this one, and nothing else does.
    ASSERT_EQ(gGlobals.startupMessages.size(), 1u);
    EXPECT_EQ(gGlobals.startupMessages[0].rfind("Welcome to Quorvane! ", 0), 0u);
    EXPECT_EQ(r.snapDist, 7);
    EXPECT_EQ(r.stepDist, 0.25);
    EXPECT_FALSE(r.useHelpText);
    EXPECT_EQ(r.extrudeFillMode, 3);
    EXPECT_EQ(r.scaleUnits, "mm");
    EXPECT_EQ(r.scaleRatio, 4);
    EXPECT_EQ(r.scaleFactor, 0.25);
    EXPECT_EQ(r.fastenerPreset, "Metric\tM6 \"fine\"");
    EXPECT_EQ(r.fastenerLength, 100);
    EXPECT_FALSE(r.xformPreview);
    // The one value here that is meant not to survive.
    EXPECT_FALSE(r.useClockwiseTurn) << "clockwise turns are never restored";
    EXPECT_EQ(p.projectionMenuData, "20/40|Mine (20\xC2\xB0)\t1/2|Other");
    EXPECT_EQ(p.vCheckFreq, 7);
    EXPECT_TRUE(alerts().empty());
}

// Values a file may hold that must not reach the settings as they are.
TEST_F(PrefsHostTest, LoadFixesAndRepairsStoredValues) {
    // One row is one start with a single stored line. The checks are generic lambdas, so a row
    // names just the argument it needs; both arrive as const references.
    struct Case {
        const char* line;  // one line of the file
        std::function<void(const mvGlobals&, const mv::mvPrefs&)> check;
        const char* repairedLine;  // what the next save writes for the key, or nullptr for "unchanged"
        const char* told = nullptr;  // the line of the message that names the value reset, or nullptr: none
    };
    // The message shows a number that was parsed in short form, such as 1e+300 for 1e300, but one
    // its type can't hold as it was written: 1e400 is beyond a double. In the same way
    // 99999999999999 fits 64 bits and fails the range of its setting, while 99999999999999999999
    // doesn't fit at all. Rows with no message are values taken, converted or replaced silently:
    // int 5 becomes real 5 for snapDist, and useRefPts false turns true without a word.
    const std::vector<Case> cases = {
        {"string \"scaleUnits\" \"\"", [](auto& g, auto&) { EXPECT_EQ(g.scaleUnits, "x"); }, nullptr},
        {"real \"scaleRatio\" 0", [](auto& g, auto&) { EXPECT_EQ(g.scaleRatio, 1); EXPECT_EQ(g.scaleFactor, 1); },
         "real \"scaleRatio\" 1", "\"scaleRatio\" was 0, now 1"},
        {"real \"scaleRatio\" -5", [](auto& g, auto&) { EXPECT_EQ(g.scaleRatio, 1); }, "real \"scaleRatio\" 1", "\"scaleRatio\" was -5, now 1"},
        {"real \"scaleRatio\" 48", [](auto& g, auto&) { EXPECT_DOUBLE_EQ(g.scaleFactor, 1.0 / 48); }, nullptr},
        {"real \"scaleRatio\" 1e300", [](auto& g, auto&) { EXPECT_EQ(g.scaleRatio, 1); EXPECT_EQ(g.scaleFactor, 1); },
         "real \"scaleRatio\" 1", "\"scaleRatio\" was 1e+300, now 1"},
        {"string \"scaleUnits\" \"zz\"", [](auto& g, auto&) { EXPECT_EQ(g.scaleUnits, "x"); },
         "string \"scaleUnits\" \"x\"", "\"scaleUnits\" was \"zz\", now \"x\""},
        // Reals outside what their setting takes load as the default.
        {"real \"defaultWt\" -3", [](auto& g, auto&) { EXPECT_EQ(g.defaultWt, 0.5); }, "real \"defaultWt\" 0.5", "\"defaultWt\" was -3, now 0.5"},
        {"real \"defaultWt\" 0", [](auto& g, auto&) { EXPECT_EQ(g.defaultWt, 0.5); }, "real \"defaultWt\" 0.5", "\"defaultWt\" was 0, now 0.5"},
        {"real \"snapDist\" -4", [](auto& g, auto&) { EXPECT_EQ(g.snapDist, 3); }, "real \"snapDist\" 3", "\"snapDist\" was -4, now 3"},
        {"real \"extrudeOutlineWt\" -1e300", [](auto& g, auto&) { EXPECT_EQ(g.extrudeOutlineWt, 0.75); },
         "real \"extrudeOutlineWt\" 0.75", "\"extrudeOutlineWt\" was -1e+300, now 0.75"},
        {"real \"extrudeDetailWt\" 2e6", [](auto& g, auto&) { EXPECT_EQ(g.extrudeDetailWt, 0.25); },
         "real \"extrudeDetailWt\" 0.25", "\"extrudeDetailWt\" was 2e+06, now 0.25"},
        {"real \"lightTilt\" 1e308", [](auto& g, auto&) { EXPECT_EQ(g.lightTilt, 20); }, "real \"lightTilt\" 20", "\"lightTilt\" was 1e+308, now 20"},
        {"real \"backLightIntensity\" 1.5", [](auto& g, auto&) { EXPECT_EQ(g.backLightIntensity, 0.15); },
         "real \"backLightIntensity\" 0.15", "\"backLightIntensity\" was 1.5, now 0.15"},
        {"real \"stepDist\" 0", [](auto& g, auto&) { EXPECT_EQ(g.stepDist, 0.1); }, "real \"stepDist\" 0.1", "\"stepDist\" was 0, now 0.1"},
        {"real \"fastenerLength\" 1e30", [](auto& g, auto&) { EXPECT_EQ(g.fastenerLength, 288); },
         "real \"fastenerLength\" 288", "\"fastenerLength\" was 1e+30, now 288"},
        {"real \"snapDist\" 1e300", [](auto& g, auto&) { EXPECT_EQ(g.snapDist, 3); }, "real \"snapDist\" 3",
         "\"snapDist\" was 1e+300, now 3"},
        {"int \"fastenerPresetIndex\" 99999999999999", [](auto& g, auto&) { EXPECT_EQ(g.fastenerPresetIndex, 7); },
         "int \"fastenerPresetIndex\" 7", "\"fastenerPresetIndex\" was 99999999999999, now 7"},
        {"int \"extrudeFillMode\" -7", [](auto& g, auto&) { EXPECT_EQ(g.extrudeFillMode, 2); },
         "int \"extrudeFillMode\" 2", "\"extrudeFillMode\" was -7, now 2"},
        {"string \"scaleUnits\" \"furlong\"", [](auto& g, auto&) { EXPECT_EQ(g.scaleUnits, "x"); },
         "string \"scaleUnits\" \"x\"", "\"scaleUnits\" was \"furlong\", now \"x\""},
        {"string \"defaultWt\" \"heavy\"", [](auto& g, auto&) { EXPECT_EQ(g.defaultWt, 0.5); },
         "real \"defaultWt\" 0.5", "\"defaultWt\" was \"heavy\", now 0.5"},
        {"real \"extrudeFillMode\" 2.5", [](auto& g, auto&) { EXPECT_EQ(g.extrudeFillMode, 2); },
         "int \"extrudeFillMode\" 2", "\"extrudeFillMode\" was 2.5, now 2"},
        // Numbers no setting can hold, as a file written by hand or by another program may hold them.
        {"real \"snapDist\" nan", [](auto& g, auto&) { EXPECT_EQ(g.snapDist, 3); }, "real \"snapDist\" 3",
         "\"snapDist\" was nan, now 3"},
        {"real \"lightTurn\" -inf", [](auto& g, auto&) { EXPECT_EQ(g.lightTurn, -30); }, "real \"lightTurn\" -30",
         "\"lightTurn\" was -inf, now -30"},
        {"real \"defaultWt\" 1e400", [](auto& g, auto&) { EXPECT_EQ(g.defaultWt, 0.5); }, "real \"defaultWt\" 0.5",
         "\"defaultWt\" was 1e400, now 0.5"},
        {"int \"fastenerPresetIndex\" 99999999999999999999", [](auto& g, auto&) { EXPECT_EQ(g.fastenerPresetIndex, 7); },
         "int \"fastenerPresetIndex\" 7", "\"fastenerPresetIndex\" was 99999999999999999999, now 7"},
        {"real \"vCheckFreq\" inf", [](auto&, auto& p) { EXPECT_EQ(p.vCheckFreq, 30); }, "int \"vCheckFreq\" 30",
         "\"vCheckFreq\" was inf, now 30"},
        // The edges of a range are in it.
        {"real \"lightTurn\" -90", [](auto& g, auto&) { EXPECT_EQ(g.lightTurn, -90); }, nullptr},
        {"real \"fastenerLength\" 0", [](auto& g, auto&) { EXPECT_EQ(g.fastenerLength, 0); }, nullptr},
        {"string \"projectionMenuData\" \"\"",
         [](auto&, auto& p) { EXPECT_EQ(p.projectionMenuData, mv::builtInProjectionPresets()); }, nullptr},
        {"bool \"useRefPts\" false", [](auto& g, auto&) { EXPECT_TRUE(g.useRefPts); }, "bool \"useRefPts\" true"},
        {"bool \"useClockwiseTurn\" true", [](auto& g, auto&) { EXPECT_FALSE(g.useClockwiseTurn); },
         "bool \"useClockwiseTurn\" false"},
        {"int \"extrudeFillMode\" 9", [](auto& g, auto&) { EXPECT_EQ(g.extrudeFillMode, 2); }, "int \"extrudeFillMode\" 2", "\"extrudeFillMode\" was 9, now 2"},
        {"int \"fastenerSpacing\" -1", [](auto& g, auto&) { EXPECT_EQ(g.fastenerSpacing, 1); }, nullptr, "\"fastenerSpacing\" was -1, now 1"},
        // A key of another type is replaced, by its value when it converts.
        {"int \"snapDist\" 5", [](auto& g, auto&) { EXPECT_EQ(g.snapDist, 5); }, "real \"snapDist\" 5"},
        {"real \"infoPanelMode\" 4", [](auto& g, auto&) { EXPECT_EQ(g.infoPanelMode, 4); }, "int \"infoPanelMode\" 4"},
        {"string \"useHelpText\" \"no\"", [](auto& g, auto&) { EXPECT_TRUE(g.useHelpText); }, "bool \"useHelpText\" true", "\"useHelpText\" was \"no\", now true"},
        {"bool \"vCheckFreq\" true", [](auto&, auto& p) { EXPECT_EQ(p.vCheckFreq, 30); }, "int \"vCheckFreq\" 30", "\"vCheckFreq\" was true, now 30"},
        // The Update dialog takes 1 to 180 days between checks.
        {"int \"vCheckFreq\" 0", [](auto&, auto& p) { EXPECT_EQ(p.vCheckFreq, 30); }, "int \"vCheckFreq\" 30", "\"vCheckFreq\" was 0, now 30"},
        {"int \"vCheckFreq\" 9999", [](auto&, auto& p) { EXPECT_EQ(p.vCheckFreq, 30); }, "int \"vCheckFreq\" 30",
         "\"vCheckFreq\" was 9999, now 30"},
        {"int \"vCheckFreq\" 180", [](auto&, auto& p) { EXPECT_EQ(p.vCheckFreq, 180); }, nullptr},
        {"int \"vCheckFreq\" 1", [](auto&, auto& p) { EXPECT_EQ(p.vCheckFreq, 1); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The file holds the header and the one line. The other keys are absent and take their
        // defaults, which is no reset and must add nothing to the message.
        writeFile(prefsFile(), std::string("qor-preferences 1\n") + c.line + "\n");
        // Each case is a start of its own: the message an earlier case left unshown is not this one's.
        std::filesystem::remove(prefsFolder() / "Start-up messages");
        // Alerts add up over the rows, so the count before the start is what the count after it is
        // compared with.
        const std::size_t alertsBefore = alerts().size();
        mv::mvPrefs& p = startRun();
        // A value reset is told once, naming the setting with what it held and what it holds now: a start-up
        // message, not an alert over the host's start.
        EXPECT_EQ(alerts().size(), alertsBefore);
        const std::vector<std::string>& queued = gGlobals.startupMessages;
        if (c.told) {
            // ASSERT, because the next lines index the first message and an empty queue would make
            // that undefined.
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0].rfind("Quorvane: Some preferences held values that no setting takes", 0), 0u);
            // The leading line break ties the match to the start of a line in the message. The
            // message is streamed so a failure shows its real wording.
            EXPECT_NE(queued[0].find(std::string("\n") + c.told), std::string::npos) << queued[0];
        } else {
            EXPECT_TRUE(queued.empty());
        }
        c.check(*globals, p);
        // Saved explicitly, so the file can be read while the run is still going.
        p.savePrefs();
        const std::string text = readFile(prefsFile());
        // Rows with a null repairedLine check the loaded value and the messages, not the saved
        // text.
        if (c.repairedLine) {
            // The closing line break makes the value match to its end: without it, "real
            // \"snapDist\" 3" would also be found in a line that ends in 30 or 3.5.
            EXPECT_NE(text.find(std::string(c.repairedLine) + "\n"), std::string::npos) << text;
        }
        prefs.reset();
    }
}

// A number no setting can hold is one value reset, as one out of range is: the rest of the file is the user's.
TEST_F(PrefsHostTest, ANumberNoSettingCanHoldResetsOnlyItsKey) {
    // Two bad numbers stand between good entries, so a load that stopped at the first of them
    // would lose scaleUnits and copyArt.
    writeFile(prefsFile(), "qor-preferences 1\nreal \"snapDist\" 7\nreal \"defaultWt\" 1e400\n"
                           "string \"scaleUnits\" \"ft\"\nreal \"scaleRatio\" nan\nbool \"copyArt\" true\n");
    startRun();
    // The streamed part runs only when the check fails, and then there is an alert to index.
    EXPECT_TRUE(alerts().empty()) << alerts()[0];
    // No copy is put aside here: the lines can be read, and only their numbers are refused. A line
    // that can't be read at all does leave a copy.
    EXPECT_FALSE(std::filesystem::exists(prefsFile().string() + ".unreadable"));
    EXPECT_EQ(globals->snapDist, 7);
    EXPECT_EQ(globals->scaleUnits, "ft");
    EXPECT_TRUE(globals->copyArt);
    EXPECT_EQ(globals->defaultWt, 0.5);
    EXPECT_EQ(globals->scaleRatio, 1);
    ASSERT_EQ(gGlobals.startupMessages.size(), 1u);
    // The whole text is compared, so an extra or missing line fails too. The order isn't that of
    // the file, where defaultWt comes before scaleRatio.
    EXPECT_EQ(gGlobals.startupMessages[0],
              "Quorvane: Some preferences held values that no setting takes and were reset to their defaults:\n"
              "\"scaleRatio\" was nan, now 1\n\"defaultWt\" was 1e400, now 0.5");
    endRun();
    // The test never calls savePrefs itself, so the defaults put in place of the bad values have
    // to be in the file by the end of the run.
    const Stored stored = parseFile(prefsFile());
    EXPECT_EQ(stored.at("snapDist"), hdi::core::internal::PrefValue(7.0));
    EXPECT_EQ(stored.at("defaultWt"), hdi::core::internal::PrefValue(0.5));
    EXPECT_EQ(stored.at("scaleRatio"), hdi::core::internal::PrefValue(1.0));
}

// Whatever the kind of the setting and the type the entry is written as, an entry holding a number its type
// cannot hold resets that setting alone, named in the one reset message: the other settings of the file stay
// as the user had them.
TEST_F(PrefsHostTest, AnEntryNoTypeCanHoldResetsItsSettingAloneOfEveryKind) {
    using V = hdi::core::internal::PrefValue;
    // The outcome depends on the kind of the setting, not on the type word in the line. An int
    // entry of 2.5 is taken by extrudeOutlineWt, a real setting, but resets boltVariation, an
    // integer one; 3.0 is whole, so extrudeFillMode takes it as 3. Rows with null in told are the
    // ones whose value was taken.
    const struct {
        const char* line;
        const char* key;
        V loaded;           // the setting after the start, as the next save stores it
        const char* told;   // the line of the reset message, or nullptr: the value was taken
    } cases[] = {
        // Integer settings.
        {"int \"extrudeFillMode\" nan", "extrudeFillMode", V(std::int64_t{2}), "\"extrudeFillMode\" was nan, now 2"},
        {"int \"fastenerPresetIndex\" inf", "fastenerPresetIndex", V(std::int64_t{7}),
         "\"fastenerPresetIndex\" was inf, now 7"},
        {"int \"washer2Variation\" -inf", "washer2Variation", V(std::int64_t{3}), "\"washer2Variation\" was -inf, now 3"},
        {"int \"fastenerSpacing\" 1e400", "fastenerSpacing", V(std::int64_t{1}), "\"fastenerSpacing\" was 1e400, now 1"},
        {"int \"boltVariation\" 2.5", "boltVariation", V(std::int64_t{0}), "\"boltVariation\" was 2.5, now 0"},
        {"int \"extrudeFillMode\" 3.0", "extrudeFillMode", V(std::int64_t{3}), nullptr},
        {"real \"nutVariation\" nan", "nutVariation", V(std::int64_t{0}), "\"nutVariation\" was nan, now 0"},
        // Real settings.
        {"real \"lightTilt\" inf", "lightTilt", V(20.0), "\"lightTilt\" was inf, now 20"},
        {"real \"lightTilt\" -infinity", "lightTilt", V(20.0), "\"lightTilt\" was -infinity, now 20"},
        {"int \"extrudeDetailWt\" nan", "extrudeDetailWt", V(0.25), "\"extrudeDetailWt\" was nan, now 0.25"},
        {"int \"defaultWt\" -inf", "defaultWt", V(0.5), "\"defaultWt\" was -inf, now 0.5"},
        {"int \"fastenerLength\" 1e400", "fastenerLength", V(288.0), "\"fastenerLength\" was 1e400, now 288"},
        {"int \"extrudeOutlineWt\" 2.5", "extrudeOutlineWt", V(2.5), nullptr},
        // Bool settings.
        {"int \"flowLines\" nan", "flowLines", V(true), "\"flowLines\" was nan, now true"},
        {"real \"extrudeBackFaces\" inf", "extrudeBackFaces", V(false), "\"extrudeBackFaces\" was inf, now false"},
        {"bool \"flowLines\" nan", "flowLines", V(true), "\"flowLines\" was nan, now true"},
        {"bool \"extrudeBackFaces\" 1e400", "extrudeBackFaces", V(false), "\"extrudeBackFaces\" was 1e400, now false"},
        // String settings, a choice among them.
        {"real \"scaleUnits\" -inf", "scaleUnits", V(std::string("x")), "\"scaleUnits\" was -inf, now \"x\""},
        {"int \"fastenerPreset\" 1e400", "fastenerPreset", V(std::string("Inch\t1/4\"")),
         "\"fastenerPreset\" was 1e400, now \"Inch\t1/4\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Two good entries stand before the line under test and two after it, so the checks below
        // show that reading goes on past it.
        writeFile(prefsFile(), std::string("qor-preferences 1\nreal \"snapDist\" 7\nbool \"copyArt\" true\n") +
                                   c.line + "\nint \"infoPanelMode\" 2\nstring \"projectionMenuData\" \"30/30|Mine\"\n");
        // A reset message not yet shown is kept for the next start. Without this removal, the
        // message of the row before would be queued again and break the count of one.
        std::filesystem::remove(prefsFolder() / "Start-up messages");
        const std::size_t alertsBefore = alerts().size();
        mv::mvPrefs& p = startRun();
        EXPECT_EQ(alerts().size(), alertsBefore) << alerts().back();
        EXPECT_FALSE(std::filesystem::exists(prefsFile().string() + ".unreadable"));
        EXPECT_EQ(globals->snapDist, 7);
        EXPECT_TRUE(globals->copyArt);
        EXPECT_EQ(globals->infoPanelMode, 2);
        EXPECT_EQ(p.projectionMenuData, "30/30|Mine");
        // Going through the table entry lets one comparison serve every kind of setting, since
        // workingValue picks the field from the type.
        const PrefKeySpec* spec = mv::findPrefKey(c.key);
        // The entry is dereferenced next, so a key misspelt in a row has to stop the test here.
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(workingValue(*spec, *globals, p), c.loaded);
        if (c.told) {
            ASSERT_EQ(gGlobals.startupMessages.size(), 1u);
            // Comparing the full message proves that no neighbouring setting was reset along with
            // this one.
            EXPECT_EQ(gGlobals.startupMessages[0],
                      std::string("Quorvane: Some preferences held values that no setting takes and were reset to "
                                  "their defaults:\n") + c.told);
        } else {
            EXPECT_TRUE(gGlobals.startupMessages.empty());
        }
        endRun();
        const Stored stored = parseFile(prefsFile());
        // Values are compared with their types: nutVariation, read from a real entry, has to be
        // stored as the integer 0, not as 0.0.
        EXPECT_EQ(stored.at(c.key), c.loaded);
        EXPECT_EQ(stored.at("snapDist"), V(7.0));
        EXPECT_EQ(stored.at("copyArt"), V(true));
        EXPECT_EQ(stored.at("infoPanelMode"), V(std::int64_t{2}));
    }
}

// Follows a file with no readable header through two runs: the first reports it, keeps a copy and
// writes defaults, the second finds a good file.
TEST_F(PrefsHostTest, CorruptedFileIsKeptAsideAndEverySettingStartsFromItsDefault) {
    static constexpr char kBytes[] = "\x89PNG\r\n\x1a\n\x00\x01 not preferences at all";
    // The length is given because the bytes contain a zero, where a string built from the pointer
    // alone would end. The 1 taken off is the terminator the literal adds.
    const std::string garbage(kBytes, sizeof kBytes - 1);
    writeFile(prefsFile(), garbage);
    mv::mvPrefs& p = startRun();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].rfind("Quorvane: There was an error loading the preferences file. Please report this as a bug.", 0), 0u);
    EXPECT_NE(alerts()[0].find("Preferences.unreadable"), std::string::npos) << alerts()[0];
    // The copy has to match byte for byte, the zero included, so that what the user had can still
    // be recovered.
    EXPECT_EQ(readFile(prefsFile().string() + ".unreadable"), garbage);
    // A first run means that no file was there, not that none could be read.
    EXPECT_FALSE(p.firstRun);
    expectDefaults(*globals, p);
    EXPECT_TRUE(gGlobals.startupMessages.empty()) << "no welcome for a file that exists";

    // The file is readable again and the next run is quiet.
    endRun();
    const Stored stored = parseFile(prefsFile());
    EXPECT_EQ(stored.size(), mv::kPrefKeyCount + 3);
    startRun();
    // The count is still the one alert of the first start, so the second start added none.
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(readFile(prefsFile().string() + ".unreadable"), garbage);
}

// Every unreadable file is kept under a name of its own: a second one does not write over the copy of the
// first, and the same content met again finds its copy rather than making another.
TEST_F(PrefsHostTest, EveryUnreadableFileIsKeptUnderANameOfItsOwn) {
    // Two different contents, so the second can't be taken for the copy of the first.
    const std::string first = "PK\x03\x04 not preferences\n";
    const std::string second = "not preferences\n";
    const std::string kept = prefsFile().string() + ".unreadable";
    writeFile(prefsFile(), first);
    startRun();
    endRun();
    writeFile(prefsFile(), second);
    startRun();
    ASSERT_EQ(alerts().size(), 2u);
    // The closing quote of the name is part of the search. It tells "unreadable 2" from a longer
    // number, and in the third run the plain name from a numbered one.
    EXPECT_NE(alerts()[1].find("Preferences.unreadable 2\""), std::string::npos) << alerts()[1];
    EXPECT_EQ(readFile(kept), first);
    EXPECT_EQ(readFile(kept + " 2"), second);
    // With the unreadable content kept under a name of its own, the file may be written over, and
    // the end of the run does so.
    EXPECT_TRUE(prefs->canWritePrefsFile());
    endRun();
    EXPECT_EQ(parseFile(prefsFile()).size(), mv::kPrefKeyCount + 3) << "the defaults were written";

    // The first content comes back while both copies exist. It is matched with its old copy by
    // content, so the alert names that one and no third copy appears.
    writeFile(prefsFile(), first);
    startRun();
    ASSERT_EQ(alerts().size(), 3u);
    EXPECT_NE(alerts()[2].find("Preferences.unreadable\""), std::string::npos) << alerts()[2];
    EXPECT_FALSE(std::filesystem::exists(kept + " 3"));
    EXPECT_EQ(readFile(kept), first);
    EXPECT_EQ(readFile(kept + " 2"), second);
}

// A file cut short in the middle of a line: the line cut loads no half value, its key starts from its default
// and is told, the keys before it keep their values and those cut off take their defaults; the file as it was
// is kept aside.
TEST_F(PrefsHostTest, TruncatedFileLosesNothingAndLoadsNoHalfValue) {
    // This run produces a real, complete file to cut, with two values that differ from their
    // defaults of 288 and 3.
    startRun();
    globals->fastenerLength = 123.5;
    globals->snapDist = 9;
    prefs->savePrefs();
    endRun();
    const std::string full = readFile(prefsFile());
    // Cut inside a quoted text so the last line cannot be read.
    const std::size_t cut = full.find("\"fastenerPreset\" \"Inch") + 20;
    // Makes sure that something is really cut off; otherwise substr would return the whole file.
    ASSERT_LT(cut, full.size());
    writeFile(prefsFile(), full.substr(0, cut));

    startRun();
    EXPECT_TRUE(alerts().empty()) << "told with the start-up messages";
    EXPECT_EQ(readFile(prefsFile().string() + ".unreadable"), full.substr(0, cut));
    // These checks rest on the order of the lines in the file: fastenerLength comes before
    // fastenerPreset, and snapDist after it.
    EXPECT_EQ(globals->fastenerLength, 123.5) << "a key before the cut keeps its value";
    EXPECT_EQ(globals->fastenerPreset, "Inch\t1/4\"") << "the key cut in half takes its default";
    EXPECT_EQ(globals->snapDist, 3) << "a key cut off takes its default";
    // The next check calls back(), which needs at least one message.
    ASSERT_FALSE(gGlobals.startupMessages.empty());
    // Only the last message is looked at, because the welcome of the first run was not shown and
    // may stand before it.
    EXPECT_NE(gGlobals.startupMessages.back().find("\"fastenerPreset\" starts from its default"), std::string::npos)
        << gGlobals.startupMessages.back();
}

// With a document open and both of its flags on, one save splits the settings: drawing and light
// values go into the document's record, the others into the preferences file.
TEST_F(PrefsHostTest, DocumentKeepsItsDrawAndLightSettingsOutOfThePreferences) {
    startRun();
    openDocument();
    mvGlobals& g = *globals;
    // Both flags are on by default. They are asserted because everything below depends on the
    // split they switch on.
    ASSERT_TRUE(g.useDocDrawSettings);
    ASSERT_TRUE(g.useDocLightSettings);
    // One drawing number, one light number and one drawing flag are changed, and then defaultWt,
    // which belongs to the preferences even with a document open.
    g.extrudeOutlineWt = 2;
    g.lightTilt = 45;
    g.autoConcatLines = false;
    g.defaultWt = 1.5;
    prefs->savePrefs();

    Stored stored = parseFile(prefsFile());
    // The file keeps the default 0.75 although the working value is 2, so one document's look
    // doesn't become the default for others.
    EXPECT_EQ(stored.at("extrudeOutlineWt"), hdi::core::internal::PrefValue(0.75));
    EXPECT_EQ(stored.at("lightTilt"), hdi::core::internal::PrefValue(20.0));
    EXPECT_EQ(stored.at("autoConcatLines"), hdi::core::internal::PrefValue(true)) << "the document's value stays in it";
    EXPECT_EQ(stored.at("defaultWt"), hdi::core::internal::PrefValue(1.5)) << "always written";
    hdi::core::ai::Dictionary record;
    // The same save has put the record into the document's dictionary. It must exist before its
    // entries can be read.
    ASSERT_TRUE(hdi::core::currentDocument()->dictionary().getDictionary(mv::kDocumentSettingsKey, record));
    double outline = 0, tilt = 0;
    // getReal reports whether the entry was there, so a missing key is told apart from a value of
    // 0.
    EXPECT_TRUE(record.getReal("extrudeOutlineWt", outline));
    EXPECT_TRUE(record.getReal("lightTilt", tilt));
    EXPECT_EQ(outline, 2);
    EXPECT_EQ(tilt, 45);

    // With no document open the same settings go to the preferences.
    closeAll();
    // The working values still hold 2 and 45 after the document is closed, and with no document to
    // take them this save writes them to the file.
    prefs->savePrefs();
    stored = parseFile(prefsFile());
    EXPECT_EQ(stored.at("extrudeOutlineWt"), hdi::core::internal::PrefValue(2.0));
    EXPECT_EQ(stored.at("lightTilt"), hdi::core::internal::PrefValue(45.0));
}

// Each start reads a file with just the due date in it, moved by whole days from today.
TEST_F(PrefsHostTest, UpdateCheckIsDueOnAndAfterItsDate) {
    const hdi::core::Date today = hdi::core::Date::today();
    // Yesterday and today are due, tomorrow is not: the day itself counts.
    const struct {
        int offset;
        bool due;
    } cases[] = {{-1, true}, {0, true}, {1, false}};
    for (const auto& c : cases) {
        writeFile(prefsFile(), "qor-preferences 1\nstring \"vCheckDue\" \"" + today.plusDays(c.offset).format("Y-m-d") + "\"\n");
        EXPECT_EQ(startRun().checkDue, c.due) << c.offset;
    }
    // Text that is no date falls back to today, and today is due, so a damaged date can't put the
    // check off for ever.
    writeFile(prefsFile(), "qor-preferences 1\nstring \"vCheckDue\" \"soon\"\n");
    EXPECT_TRUE(startRun().checkDue) << "a date that cannot be read counts as today";
}

TEST_F(PrefsHostTest, MissingApplicationFolderLeavesDefaultsAndWritesNothing) {
    // The host has no application folder to give, so there is no place for a preferences file.
    // This has to be set before the start, which looks for the folder.
    hostState().appData.clear();
    mv::mvPrefs& p = startRun();
    EXPECT_FALSE(p.hasPrefsFile());
    EXPECT_TRUE(alerts().empty());
    expectDefaults(*globals, p);
    // A save without a file must do nothing: no crash, no folder made on the way.
    p.savePrefs();
    EXPECT_FALSE(std::filesystem::exists(prefsFolder()));
}

// The defaults as the product defines them, written out here rather than read from the key table, so a wrong
// default in the table fails.
TEST_F(PrefsHostTest, FirstRunWritesTheProductDefaults) {
    using V = hdi::core::internal::PrefValue;
    using I = std::int64_t;
    // The type of each value matters as much as the value: 3.0 is a real, I{0} an integer, and the
    // two are different stored values. A new setting has to be added here as well, or the size
    // check below fails.
    const std::vector<std::pair<std::string, V>> defaults = {
        {"useHelpText", true},          {"useHelpTextPanel", false},     {"snapDist", 3.0},
        {"stepDist", 0.1},              {"useDraggingHotKeys", true},    {"useRefPts", true},
        {"rotateEllipses", true},       {"copyArt", false},              {"compactProjPanel", false},
        {"useXhairCursor", false},      {"projectionMenuData", std::string()}, {"useMetricStrokes", false},
        {"stylizeProjection", false},   {"alwaysShowRefPts", true},      {"infoPanelMode", I{0}},
        {"showLightOptions", true},     {"useCADtoolsQor", false},       {"useCADtoolsScale", false},
        {"useClockwiseTurn", false},    {"useDocDrawSettings", true},    {"useDocLightSettings", true},
        {"scaleUnits", std::string("x")}, {"scaleRatio", 1.0},           {"lightTilt", 20.0},
        {"lightTurn", -30.0},           {"lightIntensity", 0.9},         {"ambientIntensity", 0.9},
        {"backLightIntensity", 0.15},   {"extrudeFillMode", I{2}},       {"extrudeBackFaces", false},
        {"extrudeSeparateSegments", false}, {"defaultWt", 0.5},          {"extrudeApplyWt", false},
        {"extrudeOutlineWt", 0.75},     {"extrudeDetailWt", 0.25},       {"useVariedWidth", true},
        {"autoConcatLines", true},      {"makeBolt", true},              {"makeScrew", false},
        {"makeNut", false},             {"makeWasher", false},           {"makeWasher2", false},
        {"makeHole", false},            {"threadedHole", false},         {"threadCoarse", false},
        {"fastenerPreset", std::string("Inch\t1/4\"")}, {"fastenerPresetIndex", I{7}}, {"boltVariation", I{0}},
        {"screwVariation", I{0}},       {"nutVariation", I{0}},          {"washerVariation", I{0}},
        {"washer2Variation", I{3}},     {"boltVariationName", std::string()}, {"screwVariationName", std::string()},
        {"nutVariationName", std::string()}, {"washerVariationName", std::string()},
        {"washer2VariationName", std::string()}, {"fastenerLength", 288.0}, {"flowLines", true},
        {"lockFastenerSymbolAspectRatio", true}, {"fastenerSpacing", I{1}}, {"livePreview", true},
        {"vCheckFreq", I{30}},          {"autoVCheck", true},
    };
    startRun();
    const Stored stored = parseFile(prefsFile());
    // The due date is left out of the list because it changes from day to day; it makes up the one
    // extra entry.
    EXPECT_EQ(stored.size(), defaults.size() + 1) << "and vCheckDue";
    for (const auto& [key, value] : defaults) {
        // Asserted first, because at() throws for a missing key and would hide which one it was.
        ASSERT_TRUE(stored.count(key)) << key;
        EXPECT_EQ(stored.at(key), value) << key;
    }
    // A sample of the working values, since a right file doesn't prove that the running settings
    // were given the same defaults.
    const mvGlobals& g = *globals;
    EXPECT_EQ(g.snapDist, 3);
    EXPECT_EQ(g.stepDist, 0.1);
    EXPECT_EQ(g.lightTurn, -30);
    EXPECT_EQ(g.washer2Variation, 3);
    EXPECT_EQ(g.fastenerPreset, "Inch\t1/4\"");
    // No key in the list has the name of this field, so the file alone wouldn't show its default.
    EXPECT_TRUE(g.xformPreview);
    EXPECT_EQ(g.scaleUnits, "x");
    // The file stores the table's default for this key, while the list in use is the built-in one.
    // Its first preset and the start of the second are enough to recognise it.
    EXPECT_EQ(prefs->projectionMenuData.rfind("30/30|Isometric (30\xC2\xB0/30\xC2\xB0)\t15/15|", 0), 0u);
}
