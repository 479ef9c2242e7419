// The fastener symbol library: downloaded through the host's HTTP from a server on 127.0.0.1 when it is
// missing or when the user asks, unpacked safely, loaded into the type popups, and its symbols drawn.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/host/net/network.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"
#include "tests/fasteners/zip_archives.h"
#include "tests/platform/host/net_loopback_server.h"
#include "tests/platform/host/symbols_fixture.h"
#include "tests/support/app_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace fs = std::filesystem;

namespace {

const char* const kArchivePath = "/software/plugins/support_files/QuorvaneFasteners.zip";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string fixtureLibrary() { return readFile(fs::path(QOR_TEST_FIXTURES) / "symbols" / "Quorvane Fasteners.ai"); }

std::string updatedLibrary() { return readFile(symbols_test::updatedFixtureLibraryPath()); }
std::string damagedLibrary() { return readFile(symbols_test::damagedFixtureLibraryPath()); }

class SymbolLibrary : public ::testing::Test {
protected:
    SymbolLibrary() : appData(qortest::freshAppDataForThisTest("fastener-library")) {}
    ~SymbolLibrary() override {
        if (session) session->stop();
        fs::remove_all(appData);
    }

    // A host run whose maker site is the local server; building the panel checks for the library.
    void startHost() {
        session = std::make_unique<qorhost::Session>(qortest::hostOptionsFor(appData));
        session->network().settings().siteBase = server.base();
        ASSERT_TRUE(session->loadLinked(&PluginMain, "Quorvane"));
        ASSERT_TRUE(session->start());
        session->newDocument();
        session->host().runEvent([] { qor::gPlugin->buildFastenersPanel(); });
        panel = session->ui().window("Quorvane Fasteners");
        session->ui().showWindow(panel);
        ASSERT_TRUE(settle());
    }
    // The plug-in stopped and started again in the same host, which keeps the libraries it opened.
    void restartPlugin() {
        session->stop();
        ASSERT_TRUE(session->loadLinked(&PluginMain, "Quorvane"));
        ASSERT_TRUE(session->start());
        session->host().runEvent([] { qor::gPlugin->buildFastenersPanel(); });
        panel = session->ui().window("Quorvane Fasteners");
        session->ui().showWindow(panel);
        ASSERT_TRUE(settle());
    }
    // A request ends within the host's own connect and transfer limits; waiting beyond them only guards
    // against a hang, so no reply is ever cut short by the test's clock.
    bool settle() {
        const qorhost::NetworkSettings& s = session->network().settings();
        return session->network().waitForCompletions(2 * (s.connectTimeoutSeconds + s.timeoutSeconds));
    }
    fs::path libraryFolder() {
        return fs::path(session->host().folder(qorhost::Host::Folder::SymbolsPresets)) / "Quorvane Symbols";
    }
    std::vector<std::string> titles(const hdi::core::PopupMenu& p) {
        std::vector<std::string> out;
        for (const auto& e : p.entries()) out.push_back(e.title);
        return out;
    }
    // The first start stays quiet about the library (other start-up messages aside).
    bool anyLibraryAlert() {
        for (const auto& a : session->alerts())
            if (a.text.find("ymbol") != std::string::npos || a.text.find("Fastener") != std::string::npos) return true;
        return false;
    }
    void askForUpdate() {
        session->queueAlertAnswer(3);  // Yes
        ASSERT_TRUE(session->ui().chooseFlyout(panel, "Update \u201cQuorvane Fasteners.ai\u201d file"));
        ASSERT_TRUE(settle());
    }

    nettest::LoopbackServer server;
    std::string appData;
    std::unique_ptr<qorhost::Session> session;
    QorHandle panel = 0;
};

TEST_F(SymbolLibrary, FirstStartDownloadsInstallsAndListsTheSymbols) {
    ASSERT_TRUE(server.ready());
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", fixtureLibrary()}, {"sub/dir/readme.txt", "x"}})});
    startHost();
    EXPECT_EQ(readFile(libraryFolder() / "Quorvane Fasteners.ai"), fixtureLibrary());
    EXPECT_TRUE(fs::exists(libraryFolder() / "sub" / "dir" / "readme.txt"));
    qor::FastenerLibraryState& f = qor::gPlugin->fasteners;
    EXPECT_EQ(titles(f.screwTypes), (std::vector<std::string>{"Pan head", "Pan head Phillips", "Round head",
                                                               "Round head Phillips", "Flat head", "Flat head Phillips",
                                                               "-", "Cap Screw"}));
    EXPECT_EQ(titles(f.washer1Types).back(), "Flat Washer");
    EXPECT_EQ(titles(f.washer2Types).back(), "Flat Washer");
    EXPECT_EQ(titles(f.nutTypes).back(), "Hex Nut");
    EXPECT_FALSE(anyLibraryAlert());

    // The library's head replaces the built-in one; the separator refuses with its alert.
    hdi::core::Art screw, none;
    session->host().runEvent([&] {
        gGlobals.makeBolt = false;
        qor::gPlugin->fasteners.screwTypes.setChosenIndex(7);
        screw = qor::gPlugin->buildScrew(18, 7, 8, false, false);
        qor::gPlugin->fasteners.screwTypes.setChosenIndex(6);
        none = qor::gPlugin->buildScrew(18, 6, 8, false, false);
    });
    ASSERT_FALSE(screw.isEmpty());
    EXPECT_NEAR(screw.bounds().width(), 18, 0.5) << "the symbol is scaled to the diameter";
    EXPECT_TRUE(none.isEmpty());
    ASSERT_FALSE(session->alerts().empty());
    EXPECT_EQ(session->alerts().back().text, "Cannot access fastener symbol art");

    // A library washer: the symbol placed and its part extruded; the record names the library's entry.
    hdi::core::Art washer;
    session->host().runEvent([&] { washer = qor::gPlugin->buildWasher(18, 5, 8, false, false); });
    ASSERT_FALSE(washer.isEmpty());
    // The symbol holds more than its extruded part, so the symbol's art stays the washer, the solid inside.
    EXPECT_EQ(washer.name(), "Qor washer");
    ASSERT_TRUE(washer.isGroup());
    bool solidInside = false;
    for (const auto& child : washer.children()) solidInside = solidInside || child.name().rfind("Qor Extrusion", 0) == 0;
    EXPECT_TRUE(solidInside);
    EXPECT_GE(washer.childCount(), 2);
    std::string name;
    int spec = -1, type = -1, variation = -1;
    double diameter = 0, length = -1;
    ASSERT_TRUE(qor::readFastenerDictionary(washer, name, spec, type, variation, diameter, length));
    EXPECT_EQ(std::make_tuple(name, type, variation, diameter), std::make_tuple(std::string("Flat Washer"), 2, 5, 18.0));

    // A second start finds the library and loads it without asking the server again.
    const std::size_t asked = server.received().size();
    session->stop();
    session.reset();
    startHost();
    EXPECT_EQ(server.received().size(), asked);
    EXPECT_EQ(titles(qor::gPlugin->fasteners.screwTypes).back(), "Cap Screw");
}

TEST_F(SymbolLibrary, BadDownloadsInstallNothingAndTheFirstStartStaysQuiet) {
    const std::string bomb = ziptest::makeZip({{"Quorvane Fasteners.ai", std::string(300u << 20, '\0')}});
    ASSERT_LT(bomb.size(), 1u << 20) << "a small archive that unpacks to far more than its size";
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {{"garbage", 200, "<html>captive portal</html>"},
                                     {"not found", 404, "no such file"},
                                     {"zip bomb", 200, bomb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on(kArchivePath, {c.status, c.body});
        startHost();
        EXPECT_FALSE(fs::exists(libraryFolder() / "Quorvane Fasteners.ai"));
        EXPECT_FALSE(anyLibraryAlert());
        EXPECT_EQ(titles(qor::gPlugin->fasteners.screwTypes).size(), 6u);
        // Nothing half-unpacked stays beside the library folder.
        for (const auto& e : fs::directory_iterator(libraryFolder().parent_path()))
            EXPECT_EQ(e.path().filename().string().find(".installing"), std::string::npos) << e.path();
        session->stop();
        session.reset();
    }
}

TEST_F(SymbolLibrary, AnUpdateTheUserAskedForReportsFailuresAndKeepsTheLibrary) {
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", fixtureLibrary()}})});
    startHost();
    ASSERT_TRUE(fs::exists(libraryFolder() / "Quorvane Fasteners.ai"));

    // Not found: the manual-install help and the archive's address in the browser.
    server.on(kArchivePath, {404, ""});
    askForUpdate();
    ASSERT_FALSE(session->alerts().empty());
    EXPECT_EQ(session->alerts().back().text,
              "The Quorvane Fasteners symbol file will now be downloaded to your Downloads folder. Please unzip it, "
              "then move it to your Illustrator Symbols folder, into a folder named \u201CQuorvane Symbols\u201D");
    ASSERT_FALSE(session->host().openedURLs.empty());
    EXPECT_EQ(session->host().openedURLs.back(), "https://www.morvain.com/software/plugins/support_files/QuorvaneFasteners.zip");

    // Garbage: said so, and the installed library is left as it was.
    server.on(kArchivePath, {200, "<html>not a zip</html>"});
    askForUpdate();
    EXPECT_NE(session->alerts().back().text.find("could not be installed"), std::string::npos);
    EXPECT_EQ(readFile(libraryFolder() / "Quorvane Fasteners.ai"), fixtureLibrary());

    // A good update is read, not the library the host opened before, now and after the plug-in starts again: its
    // new symbol is listed and the one it no longer has is not, each once, and its nut is drawn as it is now. The
    // choice of the screw gone goes back to its default, told with the symbol's name; the nut's keeps its symbol.
    qor::FastenerLibraryState& f = qor::gPlugin->fasteners;
    ASSERT_TRUE(session->ui().choose(f.screwTypes.handle(), "Cap Screw"));
    ASSERT_TRUE(session->ui().choose(f.nutTypes.handle(), "Hex Nut"));
    const auto nutWidth = [this] {
        double width = 0;
        session->host().runEvent([&] {
            hdi::core::Art nut = qor::gPlugin->buildHexFastener(18, 106, 8, false, false);
            width = nut.bounds().width();
            nut.dispose();
        });
        return width;
    };
    const double width = nutWidth();
    ASSERT_GT(width, 0);
    session->advanceClock(31);  // past the start-up messages: told at once
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", updatedLibrary()}})});
    askForUpdate();
    const std::vector<std::string> screws = {"Pan head", "Pan head Phillips", "Round head", "Round head Phillips",
                                             "Flat head", "Flat head Phillips", "-", "Socket Screw"};
    EXPECT_EQ(titles(f.screwTypes), screws);
    EXPECT_EQ(titles(f.nutTypes), (std::vector<std::string>{"Regular", "Jam", "Tall", "Heavy", "Torque lock", "-", "Hex Nut"}));
    EXPECT_EQ(titles(f.washer1Types).back(), "Flat Washer");
    EXPECT_EQ(gGlobals.nutVariation, 6);
    EXPECT_EQ(gGlobals.screwVariation, 0);
    EXPECT_EQ(f.screwTypes.chosenEntry().title, "Pan head");
    EXPECT_EQ(session->alerts().back().text,
              "Quorvane: Some preferences held values that no setting takes and were reset to their defaults:\n"
              "\"screwVariation\" was 7, now 0: the fastener symbol library \u201CQuorvane Fasteners.ai\u201D has no "
              "symbol \u201CCap Screw\u201D");
    EXPECT_NEAR(nutWidth(), width * 92 / 72, 1e-6);

    restartPlugin();
    EXPECT_EQ(titles(qor::gPlugin->fasteners.screwTypes), screws);
    EXPECT_NEAR(nutWidth(), width * 92 / 72, 1e-6);
}

}  // namespace

TEST_F(SymbolLibrary, ALibraryChoiceIsRestoredAtTheNextStart) {
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", fixtureLibrary()}})});
    startHost();
    struct Choice {
        hdi::core::PopupMenu qor::FastenerLibraryState::*popup;
        int mvGlobals::*variation;
        const char* title;
        int index;  // after the built-in entries and the separator
    };
    const Choice choices[] = {{&qor::FastenerLibraryState::screwTypes, &mvGlobals::screwVariation, "Cap Screw", 7},
                              {&qor::FastenerLibraryState::washer2Types, &mvGlobals::washer2Variation, "Flat Washer", 5},
                              {&qor::FastenerLibraryState::nutTypes, &mvGlobals::nutVariation, "Hex Nut", 6}};
    for (const Choice& c : choices)
        ASSERT_TRUE(session->ui().choose((qor::gPlugin->fasteners.*c.popup).handle(), c.title)) << c.title;

    session->stop();
    session.reset();
    startHost();
    for (const Choice& c : choices) {
        EXPECT_EQ(gGlobals.*c.variation, c.index) << c.title;
        EXPECT_EQ(session->ui().widget((qor::gPlugin->fasteners.*c.popup).handle())->chosen, c.index) << c.title;
    }
}

// A library changed by hand while the host is stopped (another library file beside it, a symbol gone, a symbol
// renamed) is matched by name at the next start: a chosen type is chosen wherever it now stands, and one no longer
// installed goes back to its default, the start-up messages naming the type and the library.
TEST_F(SymbolLibrary, ALibraryChangedWhileTheHostIsStoppedIsMatchedByName) {
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", fixtureLibrary()}})});
    startHost();
    struct Choice {
        hdi::core::PopupMenu qor::FastenerLibraryState::*popup;
        int mvGlobals::*variation;
        const char* title;
    };
    const Choice screw{&qor::FastenerLibraryState::screwTypes, &mvGlobals::screwVariation, "Cap Screw"};
    const Choice washer{&qor::FastenerLibraryState::washer2Types, &mvGlobals::washer2Variation, "Flat Washer"};
    const Choice nut{&qor::FastenerLibraryState::nutTypes, &mvGlobals::nutVariation, "Hex Nut"};
    for (const Choice& c : {screw, washer, nut})
        ASSERT_TRUE(session->ui().choose((qor::gPlugin->fasteners.*c.popup).handle(), c.title)) << c.title;
    const fs::path library = libraryFolder() / "Quorvane Fasteners.ai";
    const fs::path damaged = libraryFolder() / "Damaged.ai";
    // The host stopped, the library folder changed, the host started again; what the start-up messages say.
    const auto restartWith = [&](const std::function<void()>& change) {
        session->stop();
        session.reset();
        change();
        startHost();
        session->advanceClock(31);
        const QorHandle messages = session->ui().window("Quorvane");
        const qorhost::WidgetRecord* shown = session->ui().widget(messages);
        return shown && shown->visible ? session->ui().widget(session->ui().findAt(messages, 30, 30))->text
                                       : std::string();
    };
    const auto chosen = [&](const Choice& c) {
        const hdi::core::PopupMenu& popup = qor::gPlugin->fasteners.*c.popup;
        EXPECT_EQ(session->ui().widget(popup.handle())->chosen, gGlobals.*c.variation) << c.title;
        return popup.entryAt(gGlobals.*c.variation).title;
    };
    const auto writeLibrary = [](const fs::path& to, const std::string& bytes) {
        std::ofstream(to, std::ios::binary | std::ios::trunc) << bytes;
    };

    // A library file sorted before it puts its symbols first: each type chosen is found further down.
    std::string told = restartWith([&] { writeLibrary(damaged, damagedLibrary()); });
    EXPECT_EQ(told.find("Variation"), std::string::npos) << told;
    for (const Choice& c : {screw, washer, nut}) EXPECT_EQ(chosen(c), c.title);
    EXPECT_EQ(gGlobals.screwVariation, 8);
    EXPECT_EQ(gGlobals.nutVariation, 7);

    // The cap screw gone: not the symbol now in its place, but the default, told.
    told = restartWith([&] { writeLibrary(library, updatedLibrary()); });
    EXPECT_NE(told.find("\"screwVariation\" was 8, now 0: the fastener symbol libraries \u201CDamaged.ai\u201D and "
                        "\u201CQuorvane Fasteners.ai\u201D have no symbol \u201CCap Screw\u201D"),
              std::string::npos)
        << told;
    EXPECT_EQ(chosen(screw), "Pan head");
    for (const Choice& c : {washer, nut}) EXPECT_EQ(chosen(c), c.title);

    // The hex nut renamed, in its place: the name is not installed, so the default, told.
    told = restartWith([&] {
        fs::remove(damaged);
        std::string text = fixtureLibrary();
        const std::size_t at = text.find("\"Qor Hex Nut\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 13, "\"Qor Jam Nut\"");
        writeLibrary(library, text);
    });
    EXPECT_NE(told.find("\"nutVariation\" was 7, now 0: the fastener symbol library \u201CQuorvane Fasteners.ai\u201D "
                        "has no symbol \u201CHex Nut\u201D"),
              std::string::npos)
        << told;
    EXPECT_EQ(chosen(nut), "Regular");
    EXPECT_EQ(chosen(washer), "Flat Washer");

    // The library removed: the type named, and the library missing.
    server.on(kArchivePath, {404, ""});
    told = restartWith([&] { fs::remove(library); });
    EXPECT_NE(told.find("\"washer2Variation\" was 5, now 3: the washer type \u201CFlat Washer\u201D is not installed: "
                        "the fastener symbol library \u201CQuorvane Fasteners.ai\u201D is missing"),
              std::string::npos)
        << told;
}

// With the library loaded, a saved type on one of its symbols is kept; one on the separator between the
// built-in types and the symbols, or beyond the symbols, goes back to its default and is told.
TEST_F(SymbolLibrary, SavedTypesAreCheckedAgainstTheLoadedLibrary) {
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", fixtureLibrary()}})});
    startHost();
    session->stop();
    session.reset();
    const fs::path folder = fs::path(appData) / "Morvain" / "Quorvane 23";
    std::ofstream(folder / "Preferences", std::ios::binary | std::ios::trunc)
        << "qor-preferences 1\nint \"screwVariation\" 7\nint \"washerVariation\" 4\nint \"washer2Variation\" 5\n"
           "int \"nutVariation\" 99\n";
    fs::remove(folder / "Start-up messages");  // the first start's welcome, never shown
    startHost();
    const qor::FastenerLibraryState& f = qor::gPlugin->fasteners;
    EXPECT_EQ(gGlobals.screwVariation, 7);
    EXPECT_EQ(f.screwTypes.chosenEntry().title, "Cap Screw");
    EXPECT_EQ(gGlobals.washer2Variation, 5);
    EXPECT_EQ(f.washer2Types.chosenEntry().title, "Flat Washer");
    EXPECT_EQ(gGlobals.washerVariation, 0);
    EXPECT_EQ(f.washer1Types.chosenEntry().title, "Regular");
    EXPECT_EQ(gGlobals.nutVariation, 0);

    session->advanceClock(31);
    const QorHandle messages = session->ui().window("Quorvane");
    ASSERT_TRUE(session->ui().widget(messages)->visible);
    EXPECT_EQ(session->ui().widget(session->ui().findAt(messages, 30, 30))->text,
              "Quorvane: Some preferences held values that no setting takes and were reset to their defaults:\n"
              "\"nutVariation\" was 99, now 0: the fastener symbol library has fewer nut symbols\n"
              "\"washerVariation\" was 4, now 0");
}

// A fastener made with a library symbol that is not installed here any more (an update that dropped it, the
// library removed): an Alt-click says so and takes the size, the kind and the length, never another type in the
// symbol's place. Saved types on the removed library go back to their defaults, told with the library's name.
TEST_F(SymbolLibrary, AFastenerWhoseTypeIsNotInstalledGivesTheRestOfItsSettings) {
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", fixtureLibrary()}})});
    startHost();
    session->advanceClock(31);
    qor::FastenerLibraryState& f = qor::gPlugin->fasteners;
    ASSERT_TRUE(session->ui().choose(f.screwTypes.handle(), "Cap Screw"));
    session->host().runEvent([] { qor::gPlugin->selectFastenerPreset(34); });  // M10
    ASSERT_TRUE(session->ui().enterText(f.shankLengthBox.handle(), "50"));
    ASSERT_TRUE(session->selectTool("QorFastenerTool"));
    session->mouseDown({300, 300});
    session->mouseUp({300, 300});
    hdi::core::ArtboardPoint onScrew;
    session->host().runEvent([&] {
        for (hdi::core::Art a : hdi::core::currentDocument()->currentLayer().children())
            if (a.name() == "Qor screw") onScrew = a.bounds().center();
    });
    const auto otherSettings = [&] {
        session->host().runEvent([] { qor::gPlugin->selectFastenerPreset(7); });
        ASSERT_TRUE(session->ui().choose(f.boltTypes.handle(), "Heavy hex"));
        ASSERT_TRUE(session->ui().enterText(f.shankLengthBox.handle(), "1"));
    };
    const auto altClick = [&](const std::string& told) {
        const std::size_t alerts = session->alerts().size();
        session->mouseDown(onScrew, hdi::core::kAltKey);
        session->mouseUp(onScrew, hdi::core::kAltKey);
        ASSERT_EQ(session->alerts().size(), alerts + 1);
        EXPECT_EQ(session->alerts().back().text, "The screw type \u201CCap Screw\u201D of this fastener is not installed: " +
                                                     told + ". Its other settings were taken into the Fasteners panel.");
        EXPECT_EQ(gGlobals.fastenerPresetIndex, 34);
        EXPECT_NEAR(gGlobals.fastenerLength, 50 * 72 / 25.4, 1e-9);
        EXPECT_TRUE(gGlobals.makeScrew);
        EXPECT_FALSE(gGlobals.makeBolt);
    };

    // The update puts the socket screw where the cap screw was.
    otherSettings();
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", updatedLibrary()}})});
    askForUpdate();
    ASSERT_EQ(f.screwTypes.entryAt(7).title, "Socket Screw");
    altClick("the fastener symbol library \u201CQuorvane Fasteners.ai\u201D has no symbol \u201CCap Screw\u201D");
    EXPECT_EQ(gGlobals.screwVariation, 0);
    EXPECT_EQ(f.screwTypes.chosenEntry().title, "Pan head");

    // The library removed (and not downloaded again): the socket screw chosen goes back to its default.
    ASSERT_TRUE(session->ui().choose(f.screwTypes.handle(), "Socket Screw"));
    otherSettings();
    server.on(kArchivePath, {404, ""});
    fs::remove_all(libraryFolder());
    restartPlugin();
    EXPECT_EQ(gGlobals.screwVariation, 0);
    session->advanceClock(31);
    const QorHandle messages = session->ui().window("Quorvane");
    ASSERT_TRUE(session->ui().widget(messages)->visible);
    EXPECT_NE(session->ui().widget(session->ui().findAt(messages, 30, 30))->text.find(
                  "\n\"screwVariation\" was 7, now 0: the screw type \u201CSocket Screw\u201D is not installed: the "
                  "fastener symbol library \u201CQuorvane Fasteners.ai\u201D is missing"),
              std::string::npos)
        << session->ui().widget(session->ui().findAt(messages, 30, 30))->text;
    ASSERT_TRUE(session->selectTool("QorFastenerTool"));
    altClick("the fastener symbol library \u201CQuorvane Fasteners.ai\u201D is missing");
}

// A library symbol with nothing to draw is damaged: Create Fastener(s) says "Cannot access fastener symbol art" and
// builds no part from it, the rest of the stack lying as it lies without that part.
TEST_F(SymbolLibrary, ADamagedSymbolBuildsNoPart) {
    server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", fixtureLibrary()},
                                                    {"Damaged.ai", damagedLibrary()}})});
    startHost();
    session->advanceClock(31);
    qor::FastenerLibraryState& f = qor::gPlugin->fasteners;
    const struct Row {
        const char* what;
        hdi::core::PopupMenu& popup;
        hdi::core::Checkbox& box;
        const char* type;
    } rows[] = {
        {"an empty group", f.screwTypes, f.screwBox, "Empty Screw"},
        {"parts with neither stroke nor fill", f.washer1Types, f.washer1Box, "Blank Washer"},
        {"a lone anchor", f.nutTypes, f.nutBox, "Dot Nut"},
        {"both", f.boltTypes, f.boltBox, "Bare Bolt"},
    };
    // What one press of Create Fastener(s) made (the art it leaves selected): how many, and where.
    struct Made {
        std::size_t count = 0;
        hdi::core::ArtboardRect bounds;
    };
    const auto create = [&] {
        EXPECT_TRUE(session->ui().click(f.createButton.handle())) << session->ui().lastRefusal();
        Made made;
        session->host().runEvent([&] {
            for (const hdi::core::Art& a : hdi::core::currentDocument()->currentLayer().children()) {
                if (!a.isSelected()) continue;
                made.bounds = made.count++ ? made.bounds.united(a.bounds()) : a.bounds();
            }
        });
        return made;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        session->host().runEvent([&] {
            for (hdi::core::Checkbox* b : {&f.screwBox, &f.boltBox, &f.washer1Box, &f.washer2Box, &f.nutBox, &f.holeBox})
                b->setChecked(false);
        });
        ASSERT_TRUE(session->ui().click(f.washer2Box.handle()));  // a lock washer the stack keeps
        ASSERT_TRUE(session->ui().choose(row.popup.handle(), row.type));
        const std::size_t alerts = session->alerts().size();
        const Made damaged = create();
        ASSERT_EQ(session->alerts().size(), alerts + 1);
        EXPECT_EQ(session->alerts().back().text, "Cannot access fastener symbol art");
        ASSERT_TRUE(session->ui().click(row.box.handle()));  // the damaged part off
        const Made without = create();
        EXPECT_EQ(session->alerts().size(), alerts + 1);
        EXPECT_EQ(damaged.count, without.count);
        EXPECT_EQ(damaged.bounds, without.bounds);
    }
}
