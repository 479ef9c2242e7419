// The link to the CADtools plug-in, driven through the Projection panel's flyout and document changes,
// with a stand-in CADtools loaded into the host beside Quorvane: it reads the message blocks byte by byte
// and answers them at their fixed offsets, well, badly or not at all.

#include "drawn_layout.h"
#include "panels_fixture.h"

#include "cadtools/fake_cadtools.h"

#include "core/drawing_scale.h"
#include "core/prefs.h"
#include "fasteners/fastener_panel_state.h"
#include "objects/objects_state.h"
#include "ui/aux_projection_panel.h"
#include "ui/cad_link.h"
#include "ui/transformations_panel.h"
#include "ui/working_context_ui.h"
#include "tools/drag_keys.h"
#include "platform/framework/current_document.h"
#include "platform/suites/runtime/messages.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>

namespace {

using uitest::PanelsTest;

// ---- the stand-in CADtools ----

using qortest::FakeCad;
using qortest::putDouble;

std::uint64_t get64(const std::vector<unsigned char>& b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b.at(at + i);
    return v;
}

FakeCad* gCad = nullptr;
// The status window as each question came: its text, and whether it was in sight.
std::vector<std::pair<std::string, bool>> gStatus;

QorErr fakeCadMain(const char* caller, const char* selector, void* message) {
    auto* m = static_cast<QorPluginToPluginMessage*>(message);
    if (qor::gPlugin && std::string(caller) == "HDI_CADTOOLS") {
        const qor::CadLinkState& link = qor::gPlugin->cadLink;
        gStatus.emplace_back(link.cadStatusLabel.text(), link.cadStatusWindow.visible());
    }
    return gCad->answer(caller, selector, static_cast<unsigned char*>(m->data), m->size);
}

const std::string kNotFound = "CADtools plugin cannot be found, preferences updated to not sync with CADtools.";
const std::string kCannotExport = "This version of CADtools cannot export its settings";
const std::string kCouldNotRead =
    "Could not read CADtools settings. You may want to change preferences settings to not automatically look for "
    "CADtools data.";
const std::string kNoView = "Could not get CADtools qor settings.";
const std::string kNoScale = "Could not get CADtools scale settings.";

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kQuarter = "CADscale: Quarter, 1in=4ft (1:4), document ruler units";

const char* const kVersion = "PUB_MSG_GET_VERSION";
const char* const kScale = "PUB_MSG_GET_CURR_SCALE";
const char* const kView = "PUB_MSG_GET_CURR_QOR_VIEW";

class CadLinkTest : public PanelsTest {
protected:
    CadLinkTest() {
        gCad = &cad;
        gStatus.clear();
    }
    ~CadLinkTest() override { gCad = nullptr; }

    void loadCad(const std::string& name = "Hot Door CADtools") { session.host().addLinked(&fakeCadMain, name); }
    bool choose(const std::string& title) {
        const bool ok = ui().chooseFlyout(state().projection.window.handle(), title);
        if (!ok) ADD_FAILURE() << ui().lastRefusal();
        return ok;
    }
    qorhost::PeerLinks& links() { return session.host().peerLinks(); }
    // Every block given back and every hold on the plug-in let go.
    void expectClean() {
        EXPECT_EQ(links().liveBlocks(), 0u);
        EXPECT_EQ(links().holds("Hot Door CADtools"), 0);
    }
    // The sync preferences as the next run will read them.
    std::pair<bool, bool> storedSync() {
        mv::gPrefs->loadPrefs();
        return {gGlobals.useCADtoolsQor, gGlobals.useCADtoolsScale};
    }
    void turnSyncOn(bool view, bool scale) {
        gGlobals.useCADtoolsQor = view;
        gGlobals.useCADtoolsScale = scale;
        mv::gPrefs->savePrefs();
    }
    // A transformation object made from a new rectangle, so that the Transformations panel shows the scale too.
    void makeCurrentObject() {
        ASSERT_TRUE(ui().showWindow(state().transformations.window.handle())) << ui().lastRefusal();
        session.host().runEvent([] {
            hdi::core::currentDocument()->deselectAll();
            hdi::core::Art::newRect({0, 0, 100, 50}).select();
        });
        ASSERT_TRUE(click(plugin().xform[qor::xf::Create])) << ui().lastRefusal();
        ASSERT_FALSE(plugin().objects.currentRecord.art.isEmpty());
    }
    // Every label that shows the drawing scale: the Extrude, Auxiliary Projection, Information, Fasteners
    // (its preset) and Transformations panels and the control bar.
    std::vector<std::string> scaleLabels() {
        return {state().extrude[qor::extr::ScaleLabel].text(),     state().auxProjection[qor::auxp::ScaleLabel].text(),
                plugin().context.infoScaleLabel.text(),            plugin().fasteners.presetLabel.text(),
                plugin().xform[qor::xf::SettingsLabel].text(),     state().controlBar[qor::bar::ScaleLabel].text()};
    }

    FakeCad cad;
};

TEST_F(CadLinkTest, LoadingTheProjectionAsksThreeQuestionsAndAdoptsTheAnswers) {
    loadCad();
    ASSERT_TRUE(choose("Load CADtools projection"));
    EXPECT_TRUE(newAlerts().empty());

    ASSERT_EQ(cad.selectors(), (std::vector<std::string>{kVersion, kScale, kView}));
    const std::uint64_t sizes[] = {48, 1240, 1136};
    const auto me = reinterpret_cast<std::uintptr_t>(session.plugin());
    for (std::size_t i = 0; i < 3; ++i) {
        const FakeCad::Seen& s = cad.seen[i];
        EXPECT_EQ(s.caller, "HDI_CADTOOLS");
        EXPECT_EQ(s.size, sizes[i]);
        EXPECT_EQ(get64(s.block, 16), me) << "the sender's own reference";
        // Nothing else is written into a block before it is sent.
        std::vector<unsigned char> rest = s.block;
        std::fill(rest.begin() + 16, rest.begin() + 24, 0);
        if (i == 1) std::fill(rest.begin() + 40, rest.begin() + 48, 0);
        EXPECT_EQ(rest, std::vector<unsigned char>(s.size, 0)) << s.selector;
    }
    EXPECT_EQ(get64(cad.seen[1].block, 40), session.document()->currentLayer());
    expectClean();
    EXPECT_EQ(links().allocatedSizes(), (std::vector<std::uint64_t>{48, 1240, 1136}));

    // The view: angle 60 is a turn of 30.
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 20, 1e-9);
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 30, 1e-9);
    EXPECT_EQ(state().projection[qor::proj::TurnField].text(), "30");
    EXPECT_EQ(state().projection[qor::proj::TiltField].text(), "20");
    EXPECT_TRUE(gGlobals.useCADtoolsQor) << "the view stays in step with CADtools";
    EXPECT_EQ(gGlobals.cadViewName, "Shop view");
    // 1112 is the third factor, 1120 the first, 1128 the second.
    EXPECT_EQ(plugin().cadLink.axisScale1, 0.8);
    EXPECT_EQ(plugin().cadLink.axisScale2, 0.9);
    EXPECT_EQ(plugin().cadLink.axisScale3, 0.7);
    EXPECT_EQ(plugin().cadLink.axisAngle1, 25);
    EXPECT_EQ(plugin().cadLink.flag, 7);
    // An explicit load adopts the scale as well.
    EXPECT_EQ(gGlobals.scaleFactor, 0.25);
    EXPECT_TRUE(gGlobals.cadValid);
    EXPECT_TRUE(storedSync().first);

    // The status window is there, out of sight, with the last step it showed.
    const hdi::core::FloatingDialog& w = plugin().cadLink.cadStatusWindow;
    EXPECT_EQ(record(w).text, "CADtools");
    EXPECT_EQ(w.size().width, 200);
    EXPECT_EQ(w.size().height, 100);
    EXPECT_FALSE(record(w).visible);
    EXPECT_EQ(gStatus, (std::vector<std::pair<std::string, bool>>{{"Connecting with CADtools...", true},
                                                                     {"Getting CADtools settings...", true},
                                                                     {"Applying CADtools settings...", true}}));
}

TEST_F(CadLinkTest, LoadingTheScaleShowsItOnTheControlBarAndTurnsTheViewSyncOn) {
    loadCad(std::string("\tHDICADtools"));
    ASSERT_TRUE(choose("Load CADtools scale"));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_TRUE(gGlobals.useCADtoolsScale);
    EXPECT_TRUE(gGlobals.useCADtoolsQor);
    // The bar's two lines end in an ellipsis where the text goes on; the panels show it whole, and so does the
    // next document, which syncs again.
    EXPECT_EQ(state().controlBar[qor::bar::ScaleLabel].text(), "CADscale: Quarter,\n1in=4ft (1:4), " + kEllipsis);
    EXPECT_EQ(state().extrude[qor::extr::ScaleLabel].text(), kQuarter);
    session.newDocument("Second");
    session.flush();
    EXPECT_EQ(state().extrude[qor::extr::ScaleLabel].text(), kQuarter);
    // Nothing is cut off or drawn over anything, on the bar or on a panel, however long the scale's name.
    std::vector<QorHandle> windows = ui().windows(kQorPanelWindow);
    windows.push_back(state().controlBar.window.handle());
    for (QorHandle w : windows)
        uitest::expectNothingDrawnOverOrOutside(ui(), w, ui().widget(w)->text + ", CADtools scale", true);
    cad.tamper[kScale] = [](unsigned char* b) { qortest::putText(b, 49, "Architectural quarter inch to the foot"); };
    session.newDocument("Third");
    session.flush();
    EXPECT_EQ(state().controlBar[qor::bar::ScaleLabel].text(), "CADscale:\nArchitectural quarte" + kEllipsis);
    for (QorHandle w : windows)
        uitest::expectNothingDrawnOverOrOutside(ui(), w, ui().widget(w)->text + ", a long CADtools scale name", true);
}

// However long the CADtools scale's name, and with its units on a line of their own, the bar and every panel
// that shows the scale keep it within its place.
TEST_F(CadLinkTest, TheScaleStaysWithinItsPlaceOnTheBarAndThePanels) {
    std::vector<QorHandle> windows = ui().windows(kQorPanelWindow);
    windows.push_back(state().controlBar.window.handle());
    loadCad();
    turnSyncOn(false, true);
    int n = 0;
    for (const char* units : {"", "Feet"}) {
        if (*units) {
            ui().onDialog("Quorvane Preferences", [units](qorhost::Interface& u, QorHandle d) {
                u.choose(u.findAt(d, 110, 362), units);
                u.pressOK(d);
            }, true);
            ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
        }
        for (const std::string& name : {std::string("Quarter"), std::string("Architectural quarter inch to the foot"),
                                        std::string(1030, 'N')}) {
            cad.tamper[kScale] = [name](unsigned char* b) { qortest::putText(b, 49, name); };
            session.newDocument("Document " + std::to_string(++n));  // the panels show the scale adopted
            session.flush();
            std::string shown = state().extrude[qor::extr::ScaleLabel].text();
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            EXPECT_EQ(shown.rfind("CADscale: " + name.substr(0, 10), 0), 0u) << shown;
            for (QorHandle w : windows) {
                const std::string what = ui().widget(w)->text + ", scale name of " + std::to_string(name.size()) +
                                         " characters" + (*units ? ", shown in feet" : "");
                uitest::expectNothingDrawnOverOrOutside(ui(), w, what, true);
            }
        }
    }
    EXPECT_TRUE(newAlerts().empty());
}

TEST_F(CadLinkTest, VersionsUpToElevenOneOneAreNotAsked) {
    struct Case {
        std::int16_t minor, patch;
        bool adopted;
        double scale1;  // the first axis scale factor kept
    };
    for (const Case c : {Case{1, 1, false, 0.8165}, Case{1, 2, true, 0.8165}, Case{1, 5, true, 0.8165},
                         Case{1, 6, true, 0.8}, Case{2, 0, true, 0.8}}) {
        SCOPED_TRACE(c.minor * 100 + c.patch);
        cad = FakeCad{};
        cad.minor = c.minor;
        cad.patch = c.patch;
        plugin().cadLink.axisScale1 = 0;
        if (session.host().hasPlugin("Hot Door CADtools") == false) loadCad();
        ASSERT_TRUE(choose("Load CADtools projection"));
        if (c.adopted) {
            EXPECT_TRUE(newAlerts().empty());
            EXPECT_EQ(cad.seen.size(), 3u);
            EXPECT_EQ(plugin().cadLink.axisScale1, c.scale1);
        } else {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{kNoView});
            EXPECT_EQ(cad.selectors(), std::vector<std::string>{kVersion});
        }
        expectClean();
    }
}

TEST_F(CadLinkTest, WithoutCadtoolsBothSyncsAreTurnedOff) {
    turnSyncOn(false, true);
    ASSERT_TRUE(choose("Load CADtools projection"));
    EXPECT_EQ(newAlerts(), (std::vector<std::string>{kNotFound, kNoView}));
    EXPECT_EQ(storedSync(), (std::pair<bool, bool>{false, false}));
    EXPECT_FALSE(record(plugin().cadLink.cadStatusWindow).visible);
    EXPECT_EQ(links().liveBlocks(), 0u);
}

// Answers that cannot be used are no answers: the values keep their defaults and the link reports failure.
TEST_F(CadLinkTest, BadAnswersAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(FakeCad&, qorhost::PeerLinks&)> setUp;
        std::vector<std::string> asked;
        std::vector<std::string> alerts;
    };
    auto dbl = [](std::size_t at, double v) { return [at, v](unsigned char* b) { putDouble(b, at, v); }; };
    const std::vector<std::string> one{kVersion}, two{kVersion, kScale}, three{kVersion, kScale, kView};
    const std::vector<Case> cases{
        {"version unanswered", [](FakeCad& f, auto&) { f.tamper[kVersion] = [](unsigned char* b) { b[40] = 0; }; },
         one, {kCannotExport, kNoScale}},
        {"version error", [](FakeCad& f, auto&) { f.errors[kVersion] = kQorBadParameter; }, one,
         {kCannotExport, kNoScale}},
        {"not acquired", [](FakeCad&, qorhost::PeerLinks& l) { l.refuseAcquire("Hot Door CADtools"); }, {},
         {kCannotExport, kNoScale}},
        {"not released", [](FakeCad&, qorhost::PeerLinks& l) { l.refuseRelease("Hot Door CADtools"); }, one,
         {kNoScale}},
        {"scale unanswered", [](FakeCad& f, auto&) { f.tamper[kScale] = [](unsigned char* b) { b[48] = 0; }; }, two,
         {kNoScale}},
        {"scale zero", [&](FakeCad& f, auto&) { f.tamper[kScale] = dbl(1080, 0); }, two, {kNoScale}},
        {"scale negative", [&](FakeCad& f, auto&) { f.tamper[kScale] = dbl(1080, -4); }, two, {kNoScale}},
        {"scale NaN", [&](FakeCad& f, auto&) { f.tamper[kScale] = dbl(1080, nan); }, two, {kNoScale}},
        // Factors beyond the ratio bound: a square moved by one collapses to a point, or its text is "(1:inf)".
        {"scale 1e300", [&](FakeCad& f, auto&) { f.tamper[kScale] = dbl(1080, 1e300); }, two, {kNoScale}},
        {"scale 4.9e-324", [&](FakeCad& f, auto&) { f.tamper[kScale] = dbl(1080, 4.9e-324); }, two, {kNoScale}},
        {"scale 1e-7", [&](FakeCad& f, auto&) { f.tamper[kScale] = dbl(1080, 1e-7); }, two, {kNoScale}},
        {"scale value infinite", [&](FakeCad& f, auto&) { f.tamper[kScale] = dbl(1168, inf); }, two, {kNoScale}},
        {"view unanswered", [](FakeCad& f, auto&) { f.tamper[kView] = [](unsigned char* b) { b[40] = 0; }; }, three,
         {kCouldNotRead, kNoScale}},
        {"view error", [](FakeCad& f, auto&) { f.errors[kView] = kQorUnhandledMsg; }, three,
         {kCouldNotRead, kNoScale}},
        {"tilt NaN", [&](FakeCad& f, auto&) { f.tamper[kView] = dbl(1080, nan); }, three, {kCouldNotRead, kNoScale}},
        {"tilt 95", [&](FakeCad& f, auto&) { f.tamper[kView] = dbl(1080, 95); }, three, {kCouldNotRead, kNoScale}},
        {"angle 200", [&](FakeCad& f, auto&) { f.tamper[kView] = dbl(1072, 200); }, three, {kCouldNotRead, kNoScale}},
        {"axis scale infinite", [&](FakeCad& f, auto&) { f.tamper[kView] = dbl(1120, -inf); }, three,
         {kCouldNotRead, kNoScale}},
    };
    loadCad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cad = FakeCad{};
        links().refuseAcquire("Hot Door CADtools", false);
        links().refuseRelease("Hot Door CADtools", false);
        c.setUp(cad, links());
        isometric();
        gGlobals.scaleRatio = 2;
        ASSERT_TRUE(choose("Load CADtools scale"));
        EXPECT_EQ(newAlerts(), c.alerts);
        EXPECT_EQ(cad.selectors(), c.asked);
        EXPECT_FALSE(gGlobals.cadValid);
        EXPECT_EQ(gGlobals.scaleFactor, 0.5) << "the ratio's factor";
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 45, 1e-9) << "the view is left alone";
        EXPECT_EQ(links().liveBlocks(), 0u);
        EXPECT_FALSE(record(plugin().cadLink.cadStatusWindow).visible);
    }
}

// Texts are read within their fields: a name that fills its field ends one byte short of it, and a text
// in the last field of the block never reads past the block. They are outside input: only well-formed UTF-8
// without control characters is kept, and a character cut by the field's end goes.
TEST_F(CadLinkTest, UnterminatedTextsStayInsideTheirFields) {
    const std::string dash = "\xE2\x80\x94";  // three bytes
    std::string dashes;
    while (dashes.size() + 3 <= 1031) dashes += dash;
    struct Case {
        const char* what;
        std::string scaleName, units, text, viewName;  // written from each field's start, unterminated if full
        std::string wantScaleName, wantUnits, wantText, wantViewName;
    };
    const Case cases[] = {
        {"full fields", std::string(1031, 'N'), std::string(64, 'U'), std::string(64, 'T'), std::string(1031, 'V'),
         std::string(1030, 'N'), std::string(63, 'U'), std::string(63, 'T'), std::string(1030, 'V')},
        {"a character cut by the field's end", dashes + "\xE2\x80", std::string(62, 'U') + "\xC3\xA9",
         "1in=4ft", "Vue \xC3\xA9" "clat\xC3\xA9" "e", dashes, std::string(62, 'U'), "1in=4ft",
         "Vue \xC3\xA9" "clat\xC3\xA9" "e"},
        {"bytes that are not UTF-8", std::string(1031, '\xFF'), "in\xC0\xAF", "\xED\xA0\x80" "ft", "\xF5\x80\x80\x80",
         "", "in", "ft", ""},
        {"control characters", "Quarter\t1\r\n", "in\x7F", "\xC2\x85" "ft\x1B[31m", "Shop\x01 view", "Quarter1",
         "in", "ft[31m", "Shop view"},
    };
    loadCad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cad = FakeCad{};
        auto put = [](unsigned char* b, std::size_t at, std::size_t size, const std::string& t) {
            std::memset(b + at, 0, size);
            std::memcpy(b + at, t.data(), std::min(size, t.size()));
        };
        cad.tamper[kScale] = [&](unsigned char* b) {
            put(b, 49, 1031, c.scaleName);
            put(b, 1096, 64, c.units);
            put(b, 1176, 64, c.text);
        };
        cad.tamper[kView] = [&](unsigned char* b) { put(b, 41, 1031, c.viewName); };
        ASSERT_TRUE(choose("Load CADtools scale"));
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_EQ(gGlobals.cadScaleName, c.wantScaleName);
        EXPECT_EQ(gGlobals.cadScaleUnits1, c.wantUnits);
        EXPECT_EQ(gGlobals.cadScaleUnits2, c.wantText);
        EXPECT_EQ(gGlobals.cadViewName, c.wantViewName);
        EXPECT_EQ(gGlobals.scaleFactor, 0.25) << "the answer is used";
        // The scale shows the name as it was kept; the bar as far as its two lines go.
        const std::string full = qor::describeDrawingScale();
        EXPECT_EQ(full.rfind("CADscale: " + c.wantScaleName, 0), 0u);
        const std::string shown = state().controlBar[qor::bar::ScaleLabel].text();
        const std::size_t ends = shown.find(kEllipsis);
        ASSERT_NE(ends, std::string::npos);
        std::string start = shown.substr(0, ends);
        std::replace(start.begin(), start.end(), '\n', ' ');
        if (start.back() == ' ') start.pop_back();
        EXPECT_EQ(full.substr(0, start.size()), start);
    }
}

// A view set by hand ends the sync with the CADtools view, and the preferences file says so: the next
// document is not given the CADtools view, and the view set by hand is still there when its document comes
// back. Loading the CADtools projection, or turning the sync on in Preferences, starts it again.
TEST_F(CadLinkTest, AViewSetByHandEndsTheViewSyncInThePreferencesFileToo) {
    using qor::proj::TiltField;
    using qor::proj::TurnField;
    using qor::proj::LeftField;
    struct Case {
        const char* how;
        std::function<bool()> set;
    };
    const QorHandle dial = state().projection[qor::proj::TiltDial].handle();
    const Case cases[] = {
        {"Tilt field", [&] { return ui().enterText(state().projection[TiltField].handle(), "25"); }},
        {"Turn field", [&] { return ui().enterText(state().projection[TurnField].handle(), "40"); }},
        {"Left field", [&] { return ui().enterText(state().projection[LeftField].handle(), "20"); }},
        {"tilt dial",
         [&] { return ui().mouseDown(dial, 5, 10) && ui().mouseDrag(dial, 5, 17) && ui().mouseUp(dial, 5, 17); }},
        {"preset", [&] { return ui().choose(state().projection[qor::proj::PresetPopup].handle(), 1); }},
        {"Up key in the Tilt field",
         [&] {
             const auto& field = state().projection[TiltField];
             return ui().setText(field.handle(), field.text()) && session.pressKey(qor::kKeyUp);
         }},
    };
    const std::string kSyncOn = "bool \"useCADtoolsQor\" true", kSyncOff = "bool \"useCADtoolsQor\" false";
    loadCad();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(session.activateDocument("Untitled-1"));
        ASSERT_TRUE(choose("Load CADtools projection"));
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 20, 1e-9);
        EXPECT_EQ(storedPreference("useCADtoolsQor"), kSyncOn);

        ASSERT_TRUE(c.set()) << ui().lastRefusal();
        const double tilt = gGlobals.currentProjection.viewTilt, turn = gGlobals.currentProjection.viewTurn;
        EXPECT_FALSE(std::fabs(tilt - 20) < 1e-6 && std::fabs(turn - 30) < 1e-6) << "a view of the user's own";
        EXPECT_EQ(storedPreference("useCADtoolsQor"), kSyncOff);

        cad.seen.clear();
        session.newDocument("Other " + std::to_string(++n));
        session.flush();
        EXPECT_TRUE(cad.seen.empty()) << "CADtools is not asked";
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 45, 1e-9) << "the new document starts isometric";
        ASSERT_TRUE(session.activateDocument("Untitled-1"));
        session.flush();
        EXPECT_TRUE(cad.seen.empty());
        // As the document keeps it, in single precision.
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, tilt, 1e-4);
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, turn, 1e-4);
    }
    EXPECT_TRUE(newAlerts().empty());

    // Preferences turns it on again: the next document takes the CADtools view.
    ui().onDialog("Quorvane Preferences", [](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "Use CADtools axonometric view"));
        u.pressOK(d);
    }, true);
    ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
    EXPECT_EQ(storedPreference("useCADtoolsQor"), kSyncOn);
    session.newDocument("Synced");
    session.flush();
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 20, 1e-9);
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 30, 1e-9);
}

// A view set by hand that changes nothing keeps the sync, whichever way it is set again: the text a field
// shows typed again, the preset in force chosen, a dial pressed and let go or dragged back to where it began,
// "Apply to Projection panel" of the same view, an arrow key with no room left. The next document still takes
// the CADtools view.
TEST_F(CadLinkTest, AViewSetAgainUnchangedKeepsTheViewSync) {
    using qor::proj::LeftField;
    using qor::proj::TiltField;
    using qor::proj::TurnField;
    struct Case {
        const char* how;
        double angle, tilt;  // the CADtools view: turn 90 - angle
        std::function<bool()> set;
    };
    const auto again = [&](std::size_t row) {
        return [this, row] { return ui().enterText(state().projection[row].handle(), state().projection[row].text()); };
    };
    const auto key = [&](std::size_t row, int code) {
        return [this, row, code] {
            state().projection[row].focus();
            const bool taken = session.pressKey(code);
            hdi::core::Widget::giveFocusToHost();
            return taken;
        };
    };
    const QorHandle tiltDial = state().projection[qor::proj::TiltDial].handle();
    const QorHandle turnDial = state().projection[qor::proj::TurnDial].handle();
    const Case cases[] = {
        {"Tilt field, its own text", 60, 20, again(TiltField)},
        {"Turn field, the turn typed", 60, 20, [&] { return ui().enterText(state().projection[TurnField].handle(), "30"); }},
        {"Left field, its own text", 60, 20, again(LeftField)},
        {"the preset in force", 45, 35.26439,
         [&] { return ui().choose(state().projection[qor::proj::PresetPopup].handle(), 0); }},
        {"tilt dial pressed and let go",  60, 20,
         [&] { return ui().mouseDown(tiltDial, 5, 10) && ui().mouseDrag(tiltDial, 5, 10) && ui().mouseUp(tiltDial, 5, 10); }},
        {"turn dial dragged back", 60, 20,
         [&] {
             return ui().mouseDown(turnDial, 30, 5) && ui().mouseDrag(turnDial, 38, 5) &&
                    ui().mouseDrag(turnDial, 30, 5) && ui().mouseUp(turnDial, 30, 5);
         }},
        {"Apply to Projection panel of the same view", 60, 20,
         [&] {
             gGlobals.auxProjection = gGlobals.currentProjection;
             return ui().showWindow(state().auxProjection.window.handle()) &&
                    ui().chooseFlyout(state().auxProjection.window.handle(), "Apply to Projection panel");
         }},
        {"Up in the Tilt field at 89", 60, 89, key(TiltField, qor::kKeyUp)},
        {"Up in the Turn field at 90", 0, 20, key(TurnField, qor::kKeyUp)},
        {"Up in an empty axis field", 0, 20, key(LeftField, qor::kKeyUp)},
    };
    const std::string kSyncOn = "bool \"useCADtoolsQor\" true";
    loadCad();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        cad.angle = c.angle;
        cad.tilt = c.tilt;
        ASSERT_TRUE(choose("Load CADtools projection"));
        const qor::Projection synced = gGlobals.currentProjection;
        EXPECT_NEAR(synced.viewTurn, 90 - c.angle, 1e-9);
        ASSERT_EQ(storedPreference("useCADtoolsQor"), kSyncOn);

        ASSERT_TRUE(c.set()) << ui().lastRefusal();
        EXPECT_TRUE(gGlobals.currentProjection == synced) << "nothing changed";
        EXPECT_TRUE(gGlobals.useCADtoolsQor);
        EXPECT_EQ(storedPreference("useCADtoolsQor"), kSyncOn);

        // The next document is given the CADtools view.
        cad.seen.clear();
        session.newDocument("Other " + std::to_string(++n));
        session.flush();
        EXPECT_EQ(cad.seen.size(), 3u);
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 90 - c.angle, 1e-9);
        ASSERT_TRUE(session.activateDocument("Untitled-1"));
        session.flush();
    }
    EXPECT_TRUE(newAlerts().empty());
}

TEST_F(CadLinkTest, ADocumentBecomingCurrentSyncsQuietly) {
    loadCad();
    turnSyncOn(true, true);
    session.newDocument("Second");
    session.flush();
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(cad.seen.size(), 3u);
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 30, 1e-9);
    EXPECT_EQ(gGlobals.scaleFactor, 0.25);
    EXPECT_EQ(state().extrude[qor::extr::ScaleLabel].text(), kQuarter);
    // The rebuild of the view after the link does not end it.
    EXPECT_TRUE(gGlobals.useCADtoolsQor);
    EXPECT_EQ(storedSync(), (std::pair<bool, bool>{true, true}));

    // A version that cannot answer is not announced at every document change; the syncs stay on.
    cad = FakeCad{};
    cad.errors[kVersion] = kQorBadParameter;
    session.newDocument("Third");
    session.flush();
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(storedSync(), (std::pair<bool, bool>{true, true}));

    // An unanswered view with nothing in the document turns both syncs off, quietly.
    cad = FakeCad{};
    cad.tamper[kView] = [](unsigned char* b) { b[40] = 0; };
    session.newDocument("Fourth");
    session.flush();
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(storedSync(), (std::pair<bool, bool>{false, false}));
    EXPECT_EQ(links().liveBlocks(), 0u);
}

// Whichever flyout entry runs the link, the scale it applies shows at once on the bar and on every panel
// that shows the drawing scale, the current transformation object's too; a link that fails shows the ratio
// again everywhere.
TEST_F(CadLinkTest, EveryScaleLabelShowsTheScaleTheLinkHasJustApplied) {
    loadCad();
    turnSyncOn(false, true);
    makeCurrentObject();
    const std::string half = "CADscale: Half, 1in=2ft (1:2), document ruler units";
    const std::string ratio = "Ratio 1:1, document ruler units";
    struct Case {
        const char* entry;
        bool answersScale;
        std::vector<std::string> labels;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"Load CADtools projection", true,
         {kQuarter, kQuarter, kQuarter, "Inch series, 1/4\"; Scale 1:4", kQuarter,
          "CADscale: Quarter,\n1in=4ft (1:4), " + kEllipsis},
         {}},
        {"Load CADtools scale", true,
         {half, half, half, "Inch series, 1/4\"; Scale 1:2", half, "CADscale: Half,\n1in=2ft (1:2), " + kEllipsis},
         {}},
        {"Load CADtools scale", false,
         {ratio, ratio, ratio, "Inch series, 1/4\"; Scale 1:1", ratio, ratio},
         {kNoScale}},
    };
    for (const Case& c : cases) {
        if (!c.answersScale) cad.errors[kScale] = kQorBadParameter;
        ASSERT_TRUE(choose(c.entry));
        EXPECT_EQ(newAlerts(), c.alerts) << c.entry;
        EXPECT_EQ(scaleLabels(), c.labels) << c.entry;
        // The next answer is another scale.
        cad.factor = 0.5;
        cad.tamper[kScale] = [](unsigned char* b) {
            qortest::putText(b, 49, "Half");
            putDouble(b, 1168, 2);
        };
    }
}

// A CADtools scale that draws twice as large as life halves the shank's range: the Fasteners panel's length beyond
// it is told and brought to the bound, as a ratio set in the Preferences dialog does.
TEST_F(CadLinkTest, ACadScaleThatPutsTheShankLengthBeyondItsRangeTellsIt) {
    loadCad();
    ASSERT_TRUE(ui().showWindow(plugin().fasteners.panel.handle())) << ui().lastRefusal();
    ASSERT_TRUE(ui().enterText(plugin().fasteners.shankLengthBox.handle(), "13888 in")) << ui().lastRefusal();
    session.advanceClock(31);  // past the start-up messages: told at once
    newAlerts();
    cad.factor = 2;
    ASSERT_TRUE(choose("Load CADtools scale"));
    EXPECT_EQ(gGlobals.scaleFactor, 2);
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"The shank length must be between 0 and 6944.4444 in at this drawing "
                                                    "scale: 13888 in is now 6944.4444 in."});
    EXPECT_EQ(gGlobals.fastenerLength, 500000);
    EXPECT_EQ(plugin().fasteners.shankLengthBox.text(), "6944.4444 in");
}

// "Load CADtools projection" adopts CADtools' scale as well, even while "Use CADtools scale" is off: every label
// then says so, as it says the ratio again once a document change takes the ratio back.
TEST_F(CadLinkTest, TheScaleLabelsDescribeTheScaleInForceWhateverThePreferenceSays) {
    loadCad();
    makeCurrentObject();
    const std::string ratio = "Ratio 1:1, document ruler units";
    ASSERT_EQ(scaleLabels(), (std::vector<std::string>{ratio, ratio, ratio, "Inch series, 1/4\"; Scale 1:1", ratio, ratio}));
    ASSERT_TRUE(choose("Load CADtools projection"));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_FALSE(gGlobals.useCADtoolsScale);
    EXPECT_EQ(gGlobals.scaleFactor, 0.25);
    EXPECT_EQ(scaleLabels(), (std::vector<std::string>{kQuarter, kQuarter, kQuarter, "Inch series, 1/4\"; Scale 1:4",
                                                       kQuarter, "CADscale: Quarter,\n1in=4ft (1:4), " + kEllipsis}));
    // The next document keeps the CADtools view in step but, with the preference off, not its scale.
    session.newDocument("Second");
    session.flush();
    EXPECT_EQ(gGlobals.scaleFactor, 1);
    EXPECT_EQ(state().extrude[qor::extr::ScaleLabel].text(), ratio);
    EXPECT_EQ(state().controlBar[qor::bar::ScaleLabel].text(), ratio);
    EXPECT_EQ(plugin().fasteners.presetLabel.text(), "Inch series, 1/4\"; Scale 1:1");
}

// A load that took nothing leaves "Use CADtools projection" or "Use CADtools scale" as it was, in the settings
// in force, in the Preferences dialog and in the file alike.
TEST_F(CadLinkTest, ALoadThatTookNothingLeavesTheChoiceAsItWas) {
    loadCad();
    cad.tamper[kView] = [](unsigned char* b) { putDouble(b, 1080, std::numeric_limits<double>::quiet_NaN()); };
    for (const bool view : {true, false}) {
        for (const bool before : {false, true}) {
            SCOPED_TRACE(std::string(view ? "projection" : "scale") + (before ? ", on before" : ", off before"));
            turnSyncOn(view && before, !view && before);
            newAlerts();
            ASSERT_TRUE(choose(view ? "Load CADtools projection" : "Load CADtools scale"));
            EXPECT_EQ(newAlerts(), (std::vector<std::string>{kCouldNotRead, view ? kNoView : kNoScale}));
            EXPECT_EQ(view ? gGlobals.useCADtoolsQor : gGlobals.useCADtoolsScale, before);
            mv::gPrefs->updatePrefsDialog();
            EXPECT_EQ((view ? mv::gPrefs->cadViewBox : mv::gPrefs->cadScaleBox).checked(), before);
            EXPECT_EQ(view ? storedSync().first : storedSync().second, before);
            EXPECT_FALSE(qor::cadScaleInForce()) << qor::describeDrawingScale();
        }
    }
}

// "Use CADtools scale" takes no scale before CADtools has answered: ticked with no CADtools, the link is asked,
// the user is told, and the ratio stays in force; after a start with the box saved on, the ratio is in force
// until the link answers; with CADtools there, its answer is the scale.
TEST_F(CadLinkTest, NoScaleIsTakenBeforeCadtoolsHasAnswered) {
    const auto preferences = [&](const std::function<void(qorhost::Interface&, QorHandle)>& act) {
        ui().onDialog("Quorvane Preferences", [act](qorhost::Interface& u, QorHandle d) {
            act(u, d);
            u.pressOK(d);
        }, true);
        ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
    };
    preferences([](qorhost::Interface& u, QorHandle d) {
        for (QorHandle c : u.widget(d)->children)
            if (u.widget(c)->kind == kQorTextFieldWidget && u.widget(c)->text == "1") u.enterText(c, "48");
    });
    const std::string ratio = "Ratio 1:48, document ruler units";
    ASSERT_EQ(state().extrude[qor::extr::ScaleLabel].text(), ratio);
    newAlerts();

    preferences([](qorhost::Interface& u, QorHandle d) { u.click(u.find(d, "Use CADtools scale (overrides ratio)")); });
    EXPECT_EQ(newAlerts(), std::vector<std::string>{kNotFound});
    EXPECT_FALSE(gGlobals.useCADtoolsScale);
    EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1.0 / 48);
    EXPECT_EQ(state().extrude[qor::extr::ScaleLabel].text(), ratio);
    EXPECT_EQ(state().controlBar[qor::bar::ScaleLabel].text(), ratio);

    // Saved on, then the next run: the ratio, until CADtools answers.
    turnSyncOn(false, true);
    ASSERT_TRUE(session.closeDocument());
    session.stop();
    ASSERT_TRUE(session.loadLinked(&PluginMain, "Quorvane"));
    ASSERT_TRUE(session.start());
    EXPECT_TRUE(gGlobals.useCADtoolsScale);
    EXPECT_FALSE(gGlobals.cadValid);
    EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1.0 / 48);
    EXPECT_EQ(qor::describeDrawingScale(), ratio);
    loadCad();
    session.newDocument("With CADtools");
    session.flush();
    EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 0.25);
    EXPECT_EQ(state().extrude[qor::extr::ScaleLabel].text(), kQuarter);
}

TEST_F(CadLinkTest, NoSyncRunsWhileBothPreferencesAreOff) {
    loadCad();
    session.newDocument("Second");
    session.flush();
    EXPECT_TRUE(cad.seen.empty());
}

}  // namespace
