// The Fastener tool driven by the host's tool events: clicks, drags along each axis, Alt-clicks on
// fasteners, and the arrow keys' meaning while it drags.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "core/prefs.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "tools/tool_frame_state.h"
#include "platform/framework/ai_dictionary.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"
#include "tests/support/app_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

class FastenerTool : public ::testing::Test {
protected:
    FastenerTool() : appData(qortest::freshAppDataForThisTest("fastener-tool")) {
        session = std::make_unique<qorhost::Session>(qortest::hostOptionsFor(appData));
        EXPECT_TRUE(session->loadLinked(&PluginMain, "Quorvane"));
        EXPECT_TRUE(session->start());
        session->newDocument();
        run([] {
            qor::gPlugin->buildFastenersPanel();
            qor::gPlugin->setProjectionFromTiltTurn(35.26439, 45);
        });
        EXPECT_TRUE(session->selectTool("QorFastenerTool"));
    }
    ~FastenerTool() override {
        session->stop();
        std::filesystem::remove_all(appData);
    }
    void run(const std::function<void()>& f) { session->host().runEvent(f); }
    qor::Plugin& plugin() { return *qor::gPlugin; }
    std::size_t topLevelArt() {
        std::size_t n = 0;
        run([&] { n = static_cast<std::size_t>(hdi::core::currentDocument()->currentLayer().childCount()); });
        return n;
    }

    std::string appData;
    std::unique_ptr<qorhost::Session> session;
};

TEST_F(FastenerTool, DragDirectionChoosesThePlaneAndTheDirection) {
    const qor::Projection p = gGlobals.currentProjection;
    struct Case {
        const char* what;
        double angle;
        int plane;
        bool reversed;
    };
    const std::vector<Case> cases = {
        {"down the Y axis", p.yAxis.asDegrees(), 8, false},      {"up the Y axis", p.yAxis.asDegrees() + 180, 8, true},
        {"along X", p.xAxis.asDegrees(), 10, true},              {"against X", p.xAxis.asDegrees() + 180, 10, false},
        {"along Z", p.zAxis.asDegrees(), 9, false},              {"against Z", p.zAxis.asDegrees() + 180, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtboardPoint start{300, 400};
        const double r = c.angle * M_PI / 180;
        session->mouseDown(start);
        ASSERT_TRUE(session->dragTo({start.x + 120 * std::cos(r), start.y - 120 * std::sin(r)}));
        EXPECT_EQ(gGlobals.fastenerFacing, c.plane);
        EXPECT_EQ(gGlobals.threadsReversed, c.reversed);
        session->mouseUp({start.x + 120 * std::cos(r), start.y - 120 * std::sin(r)});
        EXPECT_EQ(gGlobals.fastenerFacing, c.plane) << "the drag's plane lasts until the panel is read again";
    }
    EXPECT_EQ(plugin().toolFrame.hintText.rfind("Inch series, 1/4\"", 0), 0u);
    EXPECT_NE(plugin().toolFrame.hintText.find("\nLength: 4\"\nShift-drag to reverse order of parts\n"
                                                   "Alt-drag to seat the fastener(s)\n"),
              std::string::npos)
        << plugin().toolFrame.hintText;
}

// With Y seen end-on (tilt 90 or -90) its nominal direction lies on X's line, where it would win: the stack
// would face the top and be seen end-on. A drag along X or Z faces that axis's plane as in any view, and the
// stack drawn runs along the drag. The same for X or Z seen end-on (a level view at turn 0 or 90): a drag up
// or down faces the top.
TEST_F(FastenerTool, AnAxisSeenEndOnIsNeverTheDragsAxis) {
    struct Case {
        double tilt, turn;
        char axis;
        double way;
        int plane;
        bool reversed;
    };
    const Case cases[] = {
        {90, 0, 'X', 0, 10, true},    {90, 0, 'X', 180, 10, false},  {90, 0, 'Z', 0, 9, false},
        {90, 30, 'X', 0, 10, true},   {90, 30, 'Z', 180, 9, true},   {-90, 30, 'X', 0, 10, true},
        {-90, 30, 'X', 180, 10, false}, {-90, 30, 'Z', 0, 9, false},
        {0, 0, 'Y', 0, 8, false},     {0, 0, 'Y', 180, 8, true},     {0, 0, 'Z', 0, 9, false},
        {0, 90, 'Y', 180, 8, true},   {0, 90, 'X', 0, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << ", turn " << c.turn << ", along " << c.axis
                                        << (c.way ? " reversed" : ""));
        run([&] { plugin().setProjectionFromTiltTurn(c.tilt, c.turn); });
        const qor::Projection& p = gGlobals.currentProjection;
        const double angle = (c.axis == 'X' ? p.xAxis : c.axis == 'Y' ? p.yAxis : p.zAxis).asDegrees() + c.way;
        const double r = angle * M_PI / 180;
        const ArtboardPoint start{300, 400}, end{start.x + 120 * std::cos(r), start.y - 120 * std::sin(r)};
        const std::size_t before = topLevelArt();
        session->mouseDown(start);
        ASSERT_TRUE(session->dragTo(end));
        session->mouseUp(end);
        EXPECT_EQ(gGlobals.fastenerFacing, c.plane);
        EXPECT_EQ(gGlobals.threadsReversed, c.reversed);
        ASSERT_GT(topLevelArt(), before);
        // The stack's art spans far more along the drag's line than across it.
        const double ux = std::cos(r), uy = -std::sin(r);
        double lo = 1e300, hi = -1e300, across = 0;
        std::function<void(const Art&)> walk = [&](const Art& a) {
            if (a.isPath())
                for (const auto& sp : a.path().segPoints()) {
                    const double dx = sp.p.x - start.x, dy = sp.p.y - start.y;
                    lo = std::min(lo, dx * ux + dy * uy);
                    hi = std::max(hi, dx * ux + dy * uy);
                    across = std::max(across, std::fabs(dx * uy - dy * ux));
                }
            for (const Art& child : a.children()) walk(child);
        };
        walk(Art(session->document()->currentLayer()));
        EXPECT_GT(hi - lo, 10 * across) << "along " << hi - lo << ", across " << across;
        ASSERT_TRUE(session->undo());
    }
}

// The drag hint writes an inch length with the inch mark and a metric one in millimetres, and its arrow-key
// lines say what the keys do while the tool drags: Up the next preset, Down the previous one, Left shorter,
// Right longer.
TEST_F(FastenerTool, TheDragHintSaysWhatTheArrowKeysDo) {
    const ArtboardPoint start{300, 400};
    const auto hint = [&] { return plugin().toolFrame.hintText; };
    run([&] {
        gGlobals.fastenerLength = 90;
        plugin().applyFastenerPreset();
    });
    session->mouseDown(start);
    ASSERT_TRUE(session->dragTo({start.x, start.y + 60}));
    EXPECT_NE(hint().find("\nLength: 1.25\"\n"), std::string::npos) << hint();
    EXPECT_NE(hint().find("\nCursor Left/Right to make the fastener shorter/longer\n"
                          "Cursor Up/Down to choose the next/previous preset"),
              std::string::npos)
        << hint();
    const int preset = gGlobals.fastenerPresetIndex;
    ASSERT_TRUE(session->pressKey(300));  // Up
    EXPECT_EQ(gGlobals.fastenerPresetIndex, preset + 1);
    ASSERT_TRUE(session->pressKey(310));  // Down
    EXPECT_EQ(gGlobals.fastenerPresetIndex, preset);
    const double length = gGlobals.fastenerLength;
    ASSERT_TRUE(session->pressKey(330));  // Right
    EXPECT_GT(gGlobals.fastenerLength, length);
    ASSERT_TRUE(session->pressKey(320));  // Left
    EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, length);
    session->mouseUp({start.x, start.y + 60});
}

// The arrow keys keep the length within what the panel's box takes and shows: Right stops at the box's range,
// told once a drag, and the stack built is the last length taken; Left never makes a length the box would show as
// 0 (the default length).
TEST_F(FastenerTool, TheArrowKeysKeepTheLengthWithinTheShanksRange) {
    const ArtboardPoint start{300, 400};
    ASSERT_TRUE(session->ui().showWindow(plugin().fasteners.panel.handle())) << session->ui().lastRefusal();
    const auto drag = [&](const std::string& length, int key, int presses) {
        ASSERT_TRUE(session->ui().enterText(plugin().fasteners.shankLengthBox.handle(), length))
            << session->ui().lastRefusal();
        session->mouseDown(start);
        ASSERT_TRUE(session->dragTo({start.x, start.y + 60}));
        for (int i = 0; i < presses; ++i) ASSERT_TRUE(session->pressKey(key));
        session->mouseUp({start.x, start.y + 60});
    };
    const std::size_t alerts = session->alerts().size();
    drag("13888 in", 330, 5);  // Right
    EXPECT_EQ(gGlobals.fastenerLength, 13888.75 * 72);
    ASSERT_EQ(session->alerts().size(), alerts + 1);
    EXPECT_EQ(session->alerts().back().text, "The shank length must be between 0 and 13888.8889 in.");
    EXPECT_EQ(plugin().fasteners.shankLengthBox.text(), "13888.75 in");
    EXPECT_EQ(gGlobals.currentPreset.shankLength, 13888.75 * 72);

    drag("0.25001 in", 320, 1);  // Left: 0.00001 in would show as "0 in"
    EXPECT_NEAR(gGlobals.fastenerLength, 0.25001 * 72, 1e-9);
    drag("0.5 in", 320, 3);
    EXPECT_EQ(gGlobals.fastenerLength, 18);
    EXPECT_EQ(session->alerts().size(), alerts + 1);

    // A drawing scale of 1:0.5 halves the range: the length it puts beyond is brought to the bound, and Left
    // shortens it from there.
    ASSERT_TRUE(session->ui().enterText(plugin().fasteners.shankLengthBox.handle(), "13888 in"));
    session->ui().onDialog("Quorvane Preferences", [](qorhost::Interface& u, QorHandle d) {
        EXPECT_TRUE(u.enterText(mv::gPrefs->scaleRatioField.handle(), "0.5"));
        u.pressOK(d);
    }, true);
    ASSERT_EQ(session->invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
    session->mouseDown(start);
    ASSERT_TRUE(session->dragTo({start.x, start.y + 60}));
    ASSERT_TRUE(session->pressKey(320));
    session->mouseUp({start.x, start.y + 60});
    EXPECT_EQ(gGlobals.fastenerLength, 500000 - 18);
}

TEST_F(FastenerTool, AClickOrAShortDragBuildsThePanelsStackAtThePress) {
    session->hover({100, 100});
    EXPECT_EQ(plugin().toolFrame.hintText,
              "Click and drag to create fasteners\n   at an axonometric angle\nClick to create fasteners as defined in "
              "the panel\nShift-click or drag to reverse order of parts\nAlt-click on a fastener to import its "
              "properties");
    const std::size_t before = topLevelArt();
    session->mouseDown({200, 150});
    session->dragTo({201.5, 151.5});  // under 3 pt: nothing live
    session->mouseUp({201.5, 151.5});
    // The default stack: a bolt and four flow lines, the bolt's bearing face on the press point.
    EXPECT_EQ(topLevelArt(), before + 5);
    ASSERT_NE(session->host().undoHistory(), nullptr);
    EXPECT_EQ(session->host().undoHistory()->undoText(), "Undo Create Fastener");
    EXPECT_EQ(gGlobals.fastenerFacing, 8);
}

// Without a preset nothing is built, and a drag, which builds at every event, says so once.
TEST_F(FastenerTool, WithoutAPresetADragSaysSoOnce) {
    run([&] { plugin().currentFastenerPreset = nullptr; });
    const std::size_t art = topLevelArt(), alerts = session->alerts().size();
    const ArtboardPoint start{300, 400};
    session->mouseDown(start);
    for (double d : {20.0, 40.0, 60.0}) ASSERT_TRUE(session->dragTo({start.x, start.y + d}));
    session->mouseUp({start.x, start.y + 60});
    EXPECT_EQ(topLevelArt(), art);
    ASSERT_EQ(session->alerts().size(), alerts + 1);
    EXPECT_EQ(session->alerts().back().text, "You must choose a preset before creating fasteners.");
}

TEST_F(FastenerTool, AltClickTakesAFastenersSettingsIntoThePanel) {
    Art nut, loose;
    run([&] {
        gGlobals.makeNut = true;
        nut = plugin().buildHexFastener(18, 101, 8, false, false);
        nut.translate(300, 300);
        // The type is the popup's entry the record names.
        qor::writeFastenerDictionary(nut, "Jam", 34, qor::kFastenerNut, 104, 28.35, 0);
        loose = Art::newRect({50, 500, 90, 540});
        qor::writeFastenerDictionary(loose, "Pan head", 40, qor::kFastenerScrew, 99, 18, 72);
    });
    const ArtboardPoint onNut = nut.bounds().center();
    session->mouseDown(onNut, hdi::core::kAltKey);
    session->mouseUp(onNut, hdi::core::kAltKey);
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 34);
    EXPECT_TRUE(gGlobals.makeNut);
    EXPECT_EQ(gGlobals.nutVariation, 1);
    EXPECT_EQ(plugin().fasteners.nutTypes.chosenIndex(), 1);

    // The name wins over a stored type beyond the popup.
    session->mouseDown({50, 520}, hdi::core::kAltKey);  // on its edge
    session->mouseUp({50, 520}, hdi::core::kAltKey);
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 40);
    EXPECT_TRUE(gGlobals.makeScrew);
    EXPECT_FALSE(gGlobals.makeBolt);
    EXPECT_EQ(gGlobals.screwVariation, 0);
    EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, 72);

    // Art without a record changes nothing and builds nothing.
    const std::size_t before = topLevelArt();
    run([] { Art::newRect({400, 600, 440, 640}); });
    session->mouseDown({420, 620}, hdi::core::kAltKey);
    session->mouseUp({420, 620}, hdi::core::kAltKey);
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 40);
    EXPECT_EQ(topLevelArt(), before + 1);

    // A hand that moves while it clicks: 2 to 3 pt at 100 %, 0.5 to 3 pt at 400 % (the host sends drag events
    // past 2 view pixels) is still an Alt-click, and imports. The press is on the nut's face, clear of its bore.
    const hdi::core::ArtboardRect b = nut.bounds();
    const ArtboardPoint onFace{b.left + 0.2 * (b.right - b.left), onNut.y};
    struct Wobble {
        double zoom, by;
    };
    for (const Wobble w : {Wobble{1, 2.5}, Wobble{1, 2.95}, Wobble{4, 0.6}, Wobble{4, 2.9}}) {
        SCOPED_TRACE(std::to_string(w.zoom) + " x, " + std::to_string(w.by) + " pt");
        run([&] { gGlobals.fastenerPresetIndex = 3; });
        session->document()->view().setZoom(w.zoom);
        const std::size_t art = topLevelArt();
        session->mouseDown(onFace, hdi::core::kAltKey);
        ASSERT_TRUE(session->dragTo({onFace.x + w.by, onFace.y}, hdi::core::kAltKey));
        session->mouseUp({onFace.x + w.by, onFace.y}, hdi::core::kAltKey);
        EXPECT_EQ(gGlobals.fastenerPresetIndex, 34);
        EXPECT_EQ(topLevelArt(), art) << "an import builds nothing";
    }
    session->document()->view().setZoom(1);
}

// A record that holds a length or diameter no fastener has (NaN, an infinity, below 0), or no type of any kind,
// cannot be read: the Alt-click says so and takes nothing into the panel. Types are known by name: a name no
// popup entry has (a library symbol not installed here) is told and its type not taken, whatever its stored place,
// while the size, the kind and the length are. The record stays as it was stored either way.
TEST_F(FastenerTool, AnAltClickOnARecordThatCannotBeReadSaysSoAndTakesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    enum Told { Nothing, Unreadable, NotInstalled };
    const struct {
        const char* what;
        const char* name;
        int type, variation;
        double diameter, length;
        Told told;
    } cases[] = {
        {"screw", "Pan head Phillips", qor::kFastenerScrew, 1, 18, 72, Nothing},
        {"bolt", "Heavy hex", qor::kFastenerBolt, 1, 18, 90, Nothing},
        {"washer", "Wide", qor::kFastenerWasher, 2, 18, 0, Nothing},
        {"nut", "Torque lock", qor::kFastenerNut, 104, 18, 0, Nothing},
        {"hole", "", qor::kFastenerHole, 0, 18, 0, Nothing},
        {"screw without a name", "", qor::kFastenerScrew, 1, 18, 72, Nothing},
        {"screw type no popup has", "Cheese head", qor::kFastenerScrew, 1, 18, 72, NotInstalled},
        {"bolt named as a screw", "Pan head", qor::kFastenerBolt, 0, 18, 90, NotInstalled},
        {"washer type no popup has", "Rubber", qor::kFastenerWasher, 1, 18, 0, NotInstalled},
        {"nut type no popup has", "Castle", qor::kFastenerNut, 101, 18, 0, NotInstalled},
        {"screw type beyond the popup", "Cheese head", qor::kFastenerScrew, 40, 18, 72, NotInstalled},
        {"washer type below 0", "Rubber", qor::kFastenerWasher, -1, 18, 0, NotInstalled},
        {"nut type beyond the popup", "Castle", qor::kFastenerNut, 150, 18, 0, NotInstalled},
        {"screw without a name in a library's place", "", qor::kFastenerScrew, 7, 18, 72, NotInstalled},
        {"washer without a name below 0", "", qor::kFastenerWasher, -1, 18, 0, Unreadable},
        {"length NaN", "Pan head", qor::kFastenerScrew, 0, 18, nan, Unreadable},
        {"length infinite", "Regular hex", qor::kFastenerBolt, 0, 18, inf, Unreadable},
        {"length below 0", "Regular hex", qor::kFastenerBolt, 0, 18, -36, Unreadable},
        {"nut's length below 0", "Jam", qor::kFastenerNut, 101, 18, -1, Unreadable},
        {"diameter NaN", "Regular", qor::kFastenerWasher, 0, nan, 0, Unreadable},
        {"diameter below 0", "", qor::kFastenerHole, 0, -18, 0, Unreadable},
    };
    Art part;
    run([&] { part = Art::newRect({100, 100, 140, 140}); });
    const ArtboardPoint onEdge{100, 120};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run([&] {
            gGlobals.fastenerPresetIndex = 3;
            gGlobals.fastenerLength = 288;
            gGlobals.screwVariation = gGlobals.boltVariation = gGlobals.washerVariation = gGlobals.nutVariation = 0;
            qor::writeFastenerDictionary(part, c.name, 34, c.type, c.variation, c.diameter, c.length);
        });
        // What the panel holds as the Alt-click starts.
        const auto panel = [] {
            const mvGlobals& g = gGlobals;
            return std::make_tuple(g.fastenerPresetIndex, g.fastenerLength, g.makeScrew, g.makeBolt, g.makeWasher,
                                   g.makeNut, g.makeHole, g.screwVariation, g.boltVariation, g.washerVariation,
                                   g.nutVariation);
        };
        const std::size_t alertsBefore = session->alerts().size();
        session->mouseDown(onEdge, hdi::core::kAltKey);
        const auto pressed = panel();
        session->mouseUp(onEdge, hdi::core::kAltKey);
        ASSERT_EQ(session->alerts().size(), alertsBefore + (c.told == Nothing ? 0 : 1));
        if (c.told == Unreadable) {
            EXPECT_EQ(session->alerts().back().text,
                      "The settings stored in this fastener cannot be read. Nothing was taken into the Fasteners panel.");
            EXPECT_EQ(panel(), pressed);
            EXPECT_EQ(gGlobals.fastenerPresetIndex, 3);
        } else {
            const char* kind = c.type == qor::kFastenerScrew ? "screw"
                               : c.type == qor::kFastenerBolt ? "bolt"
                               : c.type == qor::kFastenerWasher ? "washer"
                                                                : "nut";
            if (c.told == NotInstalled) {
                EXPECT_EQ(session->alerts().back().text,
                          std::string("The ") + kind + " type " + (*c.name ? "\u201C" + std::string(c.name) + "\u201D " : "") +
                              "of this fastener is not installed: the fastener symbol library \u201CQuorvane "
                              "Fasteners.ai\u201D is missing. Its other settings were taken into the Fasteners panel.");
            }
            EXPECT_EQ(gGlobals.fastenerPresetIndex, 34);
            const int variation = c.told == NotInstalled         ? 0
                                  : c.type == qor::kFastenerNut ? c.variation - 100
                                                                : c.variation;
            switch (c.type) {
            case qor::kFastenerScrew: EXPECT_EQ(gGlobals.screwVariation, variation); EXPECT_TRUE(gGlobals.makeScrew); break;
            case qor::kFastenerBolt: EXPECT_EQ(gGlobals.boltVariation, variation); EXPECT_TRUE(gGlobals.makeBolt); break;
            case qor::kFastenerWasher: EXPECT_EQ(gGlobals.washerVariation, variation); EXPECT_TRUE(gGlobals.makeWasher); break;
            case qor::kFastenerNut: EXPECT_EQ(gGlobals.nutVariation, variation); EXPECT_TRUE(gGlobals.makeNut); break;
            default: EXPECT_TRUE(gGlobals.makeHole); break;
            }
            EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, c.length > 0 ? c.length : 288);
        }
        // The record keeps what it stored.
        std::string name;
        int spec = 0, type = 0, variation = 0;
        double diameter = 0, length = 0;
        run([&] { ASSERT_TRUE(qor::readFastenerDictionary(part, name, spec, type, variation, diameter, length)); });
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(type, c.type);
        if (std::isfinite(c.length)) {
            EXPECT_EQ(length, c.length);
        }
    }
}

// The same hand over a stack the tool has just built, where the press snaps onto the stack's lines up to the
// snap distance away from the pointer: a move under 3 pt, in any direction and at any zoom, is still an
// Alt-click and imports; a move past 3 pt from where the button went down is a drag, which imports nothing and
// ends with the seated stack it showed.
TEST_F(FastenerTool, AnAltClickOverAStackImportsThoughTheHandMoves) {
    const ArtboardPoint click{300, 300};
    const int built = gGlobals.fastenerPresetIndex;
    session->mouseDown(click);
    session->mouseUp(click);
    const std::size_t art = topLevelArt();
    ASSERT_GT(art, 0u);
    // Where an Alt press lands: the stack's origin at 100 %; at 400 %, where the snap distance is a quarter,
    // half a point off the line the origin snaps to.
    session->mouseDown(click, hdi::core::kAltKey);
    const ArtboardPoint snapped = plugin().fastenerBuild.startPoint;
    session->mouseUp(click, hdi::core::kAltKey);
    const double off = snapped.distanceTo(click);
    ASSERT_GT(off, 0.6);
    const auto pressAt = [&](double zoom) {
        return zoom == 1 ? click : snapped + (click - snapped) * (0.5 / off);
    };
    struct Wobble {
        double zoom, by;
    };
    int dragged = 0;
    for (const Wobble w : {Wobble{1, 2.5}, Wobble{1, 2.9}, Wobble{4, 0.6}, Wobble{4, 2.9}})
        for (const double degrees : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0}) {
            SCOPED_TRACE(std::to_string(w.zoom) + " x, " + std::to_string(w.by) + " pt at " +
                         std::to_string(degrees) + " degrees");
            session->document()->view().setZoom(w.zoom);
            run([&] { gGlobals.fastenerPresetIndex = built + 1; });
            const ArtboardPoint press = pressAt(w.zoom);
            const double r = degrees * M_PI / 180;
            const ArtboardPoint to{press.x + w.by * std::cos(r), press.y - w.by * std::sin(r)};
            session->mouseDown(press, hdi::core::kAltKey);
            ASSERT_GT(plugin().fastenerBuild.startPoint.distanceTo(press), 0.4) << "the press snaps onto the stack";
            // The host sends a drag event only past 2 view pixels along x or y.
            session->dragTo((press + to) / 2, hdi::core::kAltKey);
            if (session->dragTo(to, hdi::core::kAltKey)) ++dragged;
            session->mouseUp(to, hdi::core::kAltKey);
            EXPECT_EQ(gGlobals.fastenerPresetIndex, built);
            EXPECT_EQ(topLevelArt(), art) << "an import builds nothing";
        }
    EXPECT_GE(dragged, 24) << "all but the shorter diagonal moves reach the tool as drag events";
    for (const double zoom : {1.0, 4.0}) {
        SCOPED_TRACE(zoom);
        session->document()->view().setZoom(zoom);
        run([&] { gGlobals.fastenerPresetIndex = built + 1; });
        const ArtboardPoint press = pressAt(zoom);
        session->mouseDown(press, hdi::core::kAltKey);
        ASSERT_TRUE(session->dragTo({press.x + 3.2, press.y}, hdi::core::kAltKey));
        session->mouseUp({press.x + 3.2, press.y}, hdi::core::kAltKey);
        EXPECT_EQ(gGlobals.fastenerPresetIndex, built + 1) << "a drag imports nothing";
        EXPECT_EQ(topLevelArt(), art + 1) << "the seated bolt: no shank, no flow lines";
        ASSERT_TRUE(session->undo());
        EXPECT_EQ(topLevelArt(), art);
    }
    session->document()->view().setZoom(1);
}

// A drag begun with Alt held shows the stack seated, as its hint offers, and ends with that stack: the one a
// drag begun without Alt and seated from its first drag event leaves, as one undo step. With Alt let go before
// the release it ends unseated, as a drag without Alt does. The seated bolt is its head alone (no shank, no
// flow lines); unseated it is the bolt and its four flow lines.
TEST_F(FastenerTool, ADragBegunWithAltEndsWithTheStackItShowed) {
    const std::uint32_t alt = hdi::core::kAltKey;
    // Read straight from the document, outside any host event: an event in the middle of the gesture would
    // end its undo step.
    const auto layer = [&] { return Art(session->document()->currentLayer()); };
    const auto count = [&] { return static_cast<std::size_t>(layer().childCount()); };
    // Every path drawn in the layer, its anchors rounded to a thousandth of a point.
    const auto drawn = [&] {
        std::ostringstream out;
        std::function<void(const Art&)> walk = [&](const Art& a) {
            if (a.isPath()) {
                out << a.name() << ":";
                for (const auto& sp : a.path().segPoints())
                    out << " " << std::round(sp.p.x * 1000) / 1000 << "," << std::round(sp.p.y * 1000) / 1000;
                out << "\n";
            }
            for (const Art& c : a.children()) walk(c);
        };
        walk(layer());
        return out.str();
    };
    struct Gesture {
        const char* what;
        std::uint32_t press, drag, release;
        bool seated;
    };
    const Gesture gestures[] = {
        {"begun with Alt", alt, alt, alt, true},
        {"begun without Alt, Alt held from the first drag event", 0, alt, alt, true},
        {"begun with Alt, Alt let go before the release", alt, alt, 0, false},
        {"without Alt", 0, 0, 0, false},
    };
    const ArtboardPoint start{300, 400}, to{300, 460};
    const std::size_t before = count();
    const int preset = gGlobals.fastenerPresetIndex;
    std::string stack[2];
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.what);
        session->mouseDown(start, g.press);
        ASSERT_TRUE(session->dragTo({start.x, start.y + 20}, g.drag));
        ASSERT_TRUE(session->dragTo(to, g.drag));
        const std::string live = drawn();
        EXPECT_EQ(count(), before + (g.drag == alt ? 1 : 5)) << "the live stack is seated while Alt is held";
        session->mouseUp(to, g.release);
        ASSERT_NE(session->host().undoHistory(), nullptr);
        EXPECT_EQ(session->host().undoHistory()->undoText(), "Undo Create Fastener");
        EXPECT_EQ(gGlobals.fastenerPresetIndex, preset) << "a drag imports nothing";
        EXPECT_EQ(count(), before + (g.seated ? 1 : 5));
        const std::string made = drawn();
        if (g.seated) {
            EXPECT_EQ(made, live) << "the stack shown is the one left";
        }
        std::string& same = stack[g.seated ? 1 : 0];
        if (same.empty()) same = made;
        EXPECT_EQ(made, same) << "as the other gesture that ends " << (g.seated ? "seated" : "unseated");
        ASSERT_TRUE(session->undo());
        EXPECT_EQ(count(), before);
    }
}

// A document another program saved with the whole numbers of its fastener records as integers (the bolt's
// {"integer": 18} for "mvFastenerDiameter" and {"integer": 72} for "mvFastenerLength", the washer's and the
// nut's lengths 0): an Alt-click takes each part's settings as from reals. A whole length beyond the artboard is
// passed over as the real would be; a real with a fraction where a code is stored, a row beyond the size table
// or an unknown kind leaves the record unread, and the Alt-click says so.
TEST_F(FastenerTool, AltClickReadsRecordsHoldingWholeNumbersAsIntegers) {
    std::ifstream in(std::string(QOR_TEST_FIXTURES) + "/documents/integer-records.qor.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty());
    while (session->document()) ASSERT_TRUE(session->closeDocument());
    session->addDocument(qorhost::readNative(text, "integer-records.qor.json"));
    const auto named = [&](const std::string& name) {
        const std::vector<qorhost::ArtId> found = session->document()->findByName(name);
        return found.size() == 1 ? Art(found.front()) : Art();
    };
    const Art bolt = named("Qor hex fastener"), washer = named("Qor washer"), nut = named("Qor nut");
    ASSERT_FALSE(bolt.isEmpty() || washer.isEmpty() || nut.isEmpty());
    qorsuite::DictValue length;
    for (const auto& [key, record] : bolt.dictionary().value().dictionary)
        for (const auto& [k, v] : record.dictionary)
            if (key == "mvQorFastenerDict" && k == "mvFastenerLength") length = v;
    ASSERT_EQ(length, qorsuite::DictValue::ofInteger(72)) << "the fixture holds integers";
    // On a face of each part, clear of bores.
    const auto altClick = [&](const Art& part) {
        const hdi::core::ArtboardRect b = part.bounds();
        const ArtboardPoint at{b.left + 0.2 * (b.right - b.left), (b.top + b.bottom) / 2};
        session->mouseDown(at, hdi::core::kAltKey);
        session->mouseUp(at, hdi::core::kAltKey);
    };
    const auto fresh = [&] {
        run([] {
            gGlobals.fastenerPresetIndex = 3;
            gGlobals.fastenerLength = 288;
            gGlobals.makeNut = gGlobals.makeWasher = false;
        });
    };
    const std::size_t art = topLevelArt();

    fresh();
    altClick(bolt);
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 7);
    EXPECT_TRUE(gGlobals.makeBolt);
    EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, 72);
    fresh();
    altClick(washer);
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 7);
    EXPECT_TRUE(gGlobals.makeWasher);
    fresh();
    altClick(nut);
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 7);
    EXPECT_TRUE(gGlobals.makeNut);
    EXPECT_EQ(topLevelArt(), art) << "imports build nothing";

    // What each Alt-click told.
    std::vector<std::string> told;
    const auto edited = [&](const std::function<void(hdi::core::ai::Dictionary&)>& edit) {
        run([&] {
            hdi::core::ai::Dictionary record;
            ASSERT_TRUE(bolt.dictionary().getDictionary("mvQorFastenerDict", record));
            edit(record);
        });
        fresh();
        const std::size_t before = session->alerts().size();
        altClick(bolt);
        told.clear();
        for (std::size_t i = before; i < session->alerts().size(); ++i) told.push_back(session->alerts()[i].text);
    };
    const std::vector<std::string> unreadable{
        "The settings stored in this fastener cannot be read. Nothing was taken into the Fasteners panel."};
    edited([](hdi::core::ai::Dictionary& d) { d.setInteger("mvFastenerLength", 2000000); });
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 3) << "no length on the artboard";
    EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, 288);
    EXPECT_EQ(told, unreadable);
    edited([](hdi::core::ai::Dictionary& d) {
        d.setInteger("mvFastenerLength", 90);
        d.setReal("mvFastenerSpecNo", 7.5);
    });
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 3) << "a row number that is a real with a fraction";
    EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, 288);
    EXPECT_EQ(told, unreadable);
    // A record naming no size of the table, or no kind of fastener, is no fastener the library makes.
    edited([](hdi::core::ai::Dictionary& d) { d.setInteger("mvFastenerSpecNo", 100000); });
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 3);
    EXPECT_EQ(told, unreadable);
    edited([](hdi::core::ai::Dictionary& d) {
        d.setInteger("mvFastenerSpecNo", 7);
        d.setInteger("mvFastenerType", 9);
    });
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 3);
    EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, 288);
    EXPECT_EQ(told, unreadable);
    // A whole real where a code is stored is that code, as in every record.
    edited([](hdi::core::ai::Dictionary& d) {
        d.setReal("mvFastenerSpecNo", 7);
        d.setReal("mvFastenerType", qor::kFastenerBolt);
    });
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 7) << "a row number that is a whole real";
    EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, 90);
    edited([](hdi::core::ai::Dictionary& d) {
        d.setInteger("mvFastenerSpecNo", 7);
        d.setBool("mvFastenerDiameter", true);
    });
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 3) << "a diameter that is a flag";
    EXPECT_EQ(told, unreadable);
    edited([](hdi::core::ai::Dictionary& d) { d.setInteger("mvFastenerDiameter", 18); });
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 7);
    EXPECT_DOUBLE_EQ(gGlobals.fastenerLength, 90);
    EXPECT_TRUE(told.empty());
}

// A stack with a washer, a nut and a hole, built by a click and a Shift-click of the tool and by "Create
// Fastener(s)" facing each of the panel's planes, and by drags down and up the Y axis, in views from above, from below (turn 30, 0
// and 90) and level, the auxiliary plane seen from its front and from its back. The hole asked for is drawn at the far end of the stack, where its last flow line ends,
// whichever side the stack is seen from; a reversed stack (the panel's "Reversed", a Shift-click, a drag out of
// the face in view) has none, from below as from above, and neither has a stack without "Hole". A view from below
// is the mirror of the view from above: a stack facing the top plane goes into the face in view, down the page
// from above and up it from below, where the user sees the bottom face.
TEST_F(FastenerTool, TheHoleAskedForIsDrawnOnWhicheverSideTheStackIsSeenFrom) {
    qorhost::Interface& ui = session->ui();
    const QorHandle panel = ui.window("Quorvane Fasteners");
    ui.showWindow(panel);
    const auto click = [&](const std::string& text) {
        ASSERT_TRUE(ui.click(ui.find(panel, text, 0))) << text << ": " << ui.lastRefusal();
    };
    click("Washer 1");
    click("Nut");
    // What a build left selected at the top of the layer: the bolt, the hole and the ends of the flow lines.
    struct Built {
        Art bolt, hole;
        std::vector<ArtboardPoint> flowEnds;
    };
    const auto built = [&] {
        Built b;
        run([&] {
            const Art layer = hdi::core::currentDocument()->currentLayer();
            for (const Art& a : hdi::core::currentDocument()->selectedArt()) {
                if (a.parent() != layer) continue;
                std::string name;
                int spec = 0, type = -1, variation = 0;
                double diameter = 0, length = 0;
                if (qor::readFastenerDictionary(a, name, spec, type, variation, diameter, length)) {
                    if (type == qor::kFastenerHole) b.hole = a;
                    if (type == qor::kFastenerBolt) b.bolt = a;
                } else if (a.isPath() && a.path().segPoints().size() == 2) {
                    for (const auto& sp : a.path().segPoints()) b.flowEnds.push_back(sp.p);
                }
            }
        });
        return b;
    };
    const auto expectHole = [&](bool wanted, bool facingTop = false) {
        const Built b = built();
        ASSERT_FALSE(b.bolt.isEmpty());
        ASSERT_EQ(b.flowEnds.size(), 8u) << "four flow lines";
        EXPECT_EQ(!b.hole.isEmpty(), wanted);
        if (b.hole.isEmpty()) return;
        const ArtboardPoint head = b.bolt.bounds().center();
        ArtboardPoint far = b.flowEnds.front();
        for (const ArtboardPoint& p : b.flowEnds)
            if (p.distanceTo(head) > far.distanceTo(head)) far = p;
        EXPECT_LT(b.hole.bounds().center().distanceTo(far), 1e-6) << "at the end of the last flow line";
        if (facingTop) {
            EXPECT_EQ(far.y < head.y, gGlobals.currentProjection.tilt < 0) << "into the face in view";
        }
    };
    const ArtboardPoint at{300, 400};
    const auto toolClick = [&] {
        session->mouseDown(at);
        session->mouseUp(at);
    };
    const auto createButton = [&] { click("Create Fastener(s)"); };
    struct View {
        double tilt, turn;
    };
    bool hole = false;
    for (const bool asked : {true, false}) {
        if (asked != hole) {
            click("Hole");
            hole = asked;
        }
        for (const View v : {View{35.26439, 45}, View{-30, 30}, View{-30, 0}, View{-30, 90}, View{0, 45}}) {
            run([&] {
                plugin().setProjectionFromTiltTurn(v.tilt, v.turn);
                // The auxiliary plane, seen from its other side (its Z axis tilted away) in the rows from below.
                gGlobals.auxProjection = qor::makeProjection(std::fabs(v.tilt), v.tilt < 0 ? -40 : 40, 0);
            });
            // From the other side the top stacks are turned over, the auxiliary ones built the other way and turned round.
            ASSERT_EQ(gGlobals.currentProjection.tilt < 0, v.tilt < 0);
            ASSERT_EQ(gGlobals.auxProjection.zTilt < 0, v.tilt < 0);
            for (const char* face : {"Left", "Top", "Right", "Aux."})
                for (const bool reversed : {false, true}) {
                    if (!asked && reversed) continue;  // nothing more to see
                    SCOPED_TRACE(testing::Message() << "tilt " << v.tilt << ", turn " << v.turn << ", facing "
                                                    << face << (reversed ? ", reversed" : "")
                                                    << (asked ? "" : ", no hole asked"));
                    click(face);
                    if (plugin().fasteners.reversedBox.checked() != reversed) click("Reversed");
                    for (const auto& build : {std::function<void()>(toolClick), std::function<void()>(createButton)}) {
                        build();
                        expectHole(asked && !reversed, face == std::string("Top"));
                        ASSERT_TRUE(session->undo());
                    }
                    // Shift reverses the order of the parts the panel asks for.
                    session->mouseDown(at, hdi::core::kShiftKey);
                    session->mouseUp(at, hdi::core::kShiftKey);
                    expectHole(asked && reversed, face == std::string("Top"));
                    ASSERT_TRUE(session->undo());
                }
            if (plugin().fasteners.reversedBox.checked()) click("Reversed");
            // A drag into the face in view faces the top plane unreversed: down the Y axis from above, up it from
            // below; the other way, reversed.
            const double y = gGlobals.currentProjection.yAxis.asDegrees() * M_PI / 180;
            for (const bool up : {false, true}) {
                const bool into = up == (v.tilt < 0);
                if (!asked && !into) continue;
                SCOPED_TRACE(testing::Message() << "tilt " << v.tilt << ", turn " << v.turn << ", a drag "
                                                << (up ? "up" : "down") << " the Y axis"
                                                << (asked ? "" : ", no hole asked"));
                const double d = up ? -120 : 120;
                const ArtboardPoint to{at.x + d * std::cos(y), at.y - d * std::sin(y)};
                session->mouseDown(at);
                ASSERT_TRUE(session->dragTo(to));
                session->mouseUp(to);
                EXPECT_EQ(gGlobals.fastenerFacing, 8);
                expectHole(asked && into, true);
                ASSERT_TRUE(session->undo());
            }
        }
    }
}

// A fastener's record keeps its length in single precision: 40 mm, 113.385826771... pt, is kept as 113.385826.
// An Alt-click on the fastener gives the panel and the preferences the length as it was typed, to the last bit,
// so the screw built again is the same screw, thread for thread: M10 x 40 mm draws 32 threads, M8 x 40 40
// and M6 x 30 30, as the originals do; and lengths typed in the other unit come back as typed too.
TEST_F(FastenerTool, AnImportedScrewBuiltAgainIsTheSameScrew) {
    qorhost::Interface& ui = session->ui();
    const QorHandle panel = ui.window("Quorvane Fasteners");
    ui.showWindow(panel);
    ASSERT_TRUE(ui.click(ui.find(panel, "Screw", 0)));
    ASSERT_TRUE(gGlobals.makeScrew && !gGlobals.makeBolt);
    const QorHandle tree = ui.findAt(panel, 100, 380), lengthBox = ui.findAt(panel, 150, 180);
    // The screw built at a point: its paths, named less the host's numbers, with their anchors and handles
    // measured from the point; and its thread lines.
    struct Screw {
        Art at;
        std::vector<std::string> names;
        std::vector<std::vector<ArtboardPoint>> points;
        int threads = 0;
    };
    const auto buildAt = [&](ArtboardPoint p) {
        session->mouseDown(p);
        session->mouseUp(p);
        Screw s;
        Art screw;
        run([&] {
            for (const Art& a : hdi::core::currentDocument()->selectedArt())
                if (a.name().rfind("Qor screw", 0) == 0) screw = a;  // the host numbers a second one
        });
        EXPECT_FALSE(screw.isEmpty());
        s.at = screw;
        std::function<void(const Art&)> walk = [&](const Art& a) {
            if (a.isPath()) {
                std::string name = a.name();
                name = name.substr(0, name.find_first_of("0123456789"));
                while (!name.empty() && name.back() == ' ') name.pop_back();
                s.names.push_back(name);
                if (s.names.back().rfind("Qor Thread", 0) == 0) ++s.threads;
                s.points.emplace_back();
                for (const auto& sp : a.path().segPoints())
                    for (ArtboardPoint q : {sp.p, sp.in, sp.out}) s.points.back().push_back({q.x - p.x, q.y - p.y});
            }
            for (const Art& c : a.children()) walk(c);
        };
        if (!screw.isEmpty()) walk(screw);
        return s;
    };
    struct Case {
        std::vector<std::string> preset;
        const char* length;
        double points;
        int threads;  // 0: not pinned
    };
    const Case cases[] = {
        {{"Metric", "M10"}, "40 mm", 40 * 72 / 25.4, 32}, {{"Metric", "M8"}, "40 mm", 40 * 72 / 25.4, 40},
        // M5's 0.8 mm pitch is spaced out to twice the stroke width here, which leaves it clear of a boundary.
        {{"Metric", "M6"}, "30 mm", 30 * 72 / 25.4, 30},  {{"Metric", "M5"}, "20 mm", 20 * 72 / 25.4, 0},
        {{"Inch", "1/4\""}, "40 mm", 40 * 72 / 25.4, 0},  {{"Metric", "M8"}, "1.3in", 1.3 * 72, 0},
        {{"Inch", "3/8\""}, "1 1/2\"", 108, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset.back() + " x " + c.length);
        ASSERT_TRUE(ui.selectTreePath(tree, c.preset)) << ui.lastRefusal();
        ASSERT_TRUE(ui.enterText(lengthBox, c.length)) << ui.lastRefusal();
        const double typed = gGlobals.fastenerLength;
        ASSERT_NEAR(typed, c.points, 1e-9);
        if (c.threads) {
            ASSERT_NE(static_cast<double>(static_cast<float>(typed)), typed) << "kept inexactly";
        }
        const int preset = gGlobals.fastenerPresetIndex;
        const Screw original = buildAt({200, 300});
        if (c.threads) {
            EXPECT_EQ(original.threads, c.threads);
        }

        // Another preset and length in the panel; then the Alt-click on the screw's shank.
        ASSERT_TRUE(ui.selectTreePath(tree, {"Metric", "M16"}));
        ASSERT_TRUE(ui.enterText(lengthBox, "10 mm"));
        const ArtboardPoint onScrew = original.at.bounds().center();
        session->mouseDown(onScrew, hdi::core::kAltKey);
        session->mouseUp(onScrew, hdi::core::kAltKey);
        EXPECT_EQ(gGlobals.fastenerPresetIndex, preset);
        EXPECT_EQ(gGlobals.fastenerLength, typed) << "as typed, to the last bit";
        ASSERT_NE(mv::gPrefs, nullptr);
        EXPECT_EQ(mv::gPrefs->numberPref("fastenerLength")->realValue(), typed) << "and so in the preferences";

        const Screw again = buildAt({450, 300});
        EXPECT_EQ(again.threads, original.threads);
        ASSERT_EQ(again.names, original.names);
        for (std::size_t i = 0; i < again.points.size(); ++i) {
            ASSERT_EQ(again.points[i].size(), original.points[i].size()) << again.names[i];
            for (std::size_t k = 0; k < again.points[i].size(); ++k)
                ASSERT_LT(again.points[i][k].distanceTo(original.points[i][k]), 1e-9) << again.names[i] << " " << k;
        }
        run([] {
            Art layer = hdi::core::currentDocument()->currentLayer();
            while (layer.childCount() > 0) layer.firstChild().dispose();
        });
    }
}

}  // namespace

// A fastener's art does not depend on where it is placed: the same stack (bolt, washer, nut and threaded hole,
// each with thread lines) built by the tool at several points, negative ones among them, facing each plane and
// seen from above and from below, is the same art moved, thread lines and all.
TEST_F(FastenerTool, AStackIsTheSameArtWhereverItIsBuilt) {
    const QorHandle panel = session->ui().window("Quorvane Fasteners");
    session->ui().showWindow(panel);
    for (const char* box : {"Washer 1", "Nut", "Hole", "Threaded"})
        ASSERT_TRUE(session->ui().click(session->ui().find(panel, box, 0))) << box;
    // Every path of the stack, in paint order: its name less the host's number, and its anchors and
    // handles measured from the build point.
    struct Drawn {
        std::vector<std::string> names;
        std::vector<std::vector<ArtboardPoint>> points;
    };
    const auto drawnFrom = [&](ArtboardPoint at) {
        Drawn d;
        std::function<void(const Art&)> walk = [&](const Art& a) {
            if (a.isPath()) {
                std::string name = a.name();
                name = name.substr(0, name.find_first_of("0123456789"));
                d.names.push_back(name);
                d.points.emplace_back();
                for (const auto& sp : a.path().segPoints())
                    for (ArtboardPoint q : {sp.p, sp.in, sp.out}) d.points.back().push_back({q.x - at.x, q.y - at.y});
            }
            for (const Art& c : a.children()) walk(c);
        };
        walk(Art(session->document()->currentLayer()));
        return d;
    };
    struct View {
        double tilt, turn;
    };
    for (const View v : {View{35.26439, 45}, View{-25, 40}}) {
        run([&] { plugin().setProjectionFromTiltTurn(v.tilt, v.turn); });
        const qor::Projection p = gGlobals.currentProjection;
        // A click faces the panel's plane (top); drags along Z and X face the left and right planes.
        for (const double angle : {-1.0, p.zAxis.asDegrees(), p.xAxis.asDegrees() + 180}) {
            SCOPED_TRACE(testing::Message() << "tilt " << v.tilt << ", drag at " << angle);
            std::optional<Drawn> first;
            for (const ArtboardPoint at : {ArtboardPoint{250, 300}, ArtboardPoint{400, 300}, ArtboardPoint{-300.37, -120.11}}) {
                const double r = angle * M_PI / 180;
                const ArtboardPoint to = angle < 0 ? at : ArtboardPoint{at.x + 120 * std::cos(r), at.y - 120 * std::sin(r)};
                session->mouseDown(at);
                if (angle >= 0) {
                    ASSERT_TRUE(session->dragTo(to));
                }
                session->mouseUp(to);
                const Drawn d = drawnFrom(at);
                ASSERT_TRUE(session->undo());
                ASSERT_GT(std::count(d.names.begin(), d.names.end(), "Qor Thread "), 0);
                if (!first) {
                    first = d;
                    continue;
                }
                ASSERT_EQ(d.names, first->names) << "at " << at.x << ", " << at.y;
                for (std::size_t i = 0; i < d.points.size(); ++i) {
                    ASSERT_EQ(d.points[i].size(), first->points[i].size()) << d.names[i];
                    for (std::size_t k = 0; k < d.points[i].size(); ++k)
                        ASSERT_LT(d.points[i][k].distanceTo(first->points[i][k]), 1e-6)
                            << d.names[i] << " point " << k << " at " << at.x << ", " << at.y;
                }
            }
        }
    }
}
