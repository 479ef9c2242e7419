// Fastener parts and stacks built the way the panel and the tool build them, measured against the size
// table's own numbers, read back through their records, and drawn for a person to look at.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine/art_tree.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "platform/framework/ai_dictionary.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/document_files.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"
#include "tests/support/app_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

// Row 7 (1/4") in points, from the size table's inch values: diameter 0.25 in.
constexpr double kD = 18;
constexpr double kK = kD / 72;
const double kAcrossCorners = 72 * std::sqrt(3.0) * kK;  // 31.18: corners of a regular hex head

class FastenerBuilders : public ::testing::Test {
protected:
    FastenerBuilders() : appData(qortest::freshAppDataForThisTest("fastener-builders")) {
        session = std::make_unique<qorhost::Session>(qortest::hostOptionsFor(appData));
        EXPECT_TRUE(session->loadLinked(&PluginMain, "Quorvane"));
        EXPECT_TRUE(session->start());
        session->newDocument();
        run([] { qor::gPlugin->buildFastenersPanel(); });
        view(35.26439, 45);
    }
    ~FastenerBuilders() override {
        session->stop();
        std::filesystem::remove_all(appData);
    }

    void run(const std::function<void()>& f) { session->host().runEvent(f); }
    void view(double tilt, double turn) {
        run([=] { qor::gPlugin->setProjectionFromTiltTurn(tilt, turn); });
    }
    qor::Plugin& plugin() { return *qor::gPlugin; }
    Art build(const std::function<Art()>& f) {
        Art a;
        run([&] { a = f(); });
        return a;
    }
    std::vector<Art> stack(ArtboardPoint at) {
        std::vector<Art> items;
        run([&] { items = plugin().createFasteners(at); });
        return items;
    }
    // The host keeps art names unique with a number after a space.
    static std::string baseName(const std::string& n) {
        const std::size_t sp = n.find_last_of(' ');
        if (sp == std::string::npos || sp + 1 == n.size()) return n;
        for (std::size_t i = sp + 1; i < n.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return n;
        return n.substr(0, sp);
    }
    static std::vector<Art> named(const Art& root, const std::string& name) {
        std::vector<Art> all, out;
        qor::collectArtTree(root, all);
        for (const Art& a : all)
            if (baseName(a.name()) == name) out.push_back(a);
        return out;
    }
    std::string appData;
    std::unique_ptr<qorhost::Session> session;
};

TEST_F(FastenerBuilders, PartsSpanWhatTheSizeTableSays) {
    // Facing the top plane nothing is turned: widths are the table's diameters at the drawing scale.
    struct Case {
        const char* what;
        std::function<Art(qor::Plugin&)> make;
        double width;
    };
    const std::vector<Case> cases = {
        {"regular hex bolt", [](qor::Plugin& p) { return p.buildHexFastener(kD, 0, 8, false, false); }, kAcrossCorners},
        {"heavy hex bolt", [](qor::Plugin& p) { return p.buildHexFastener(kD, 1, 8, false, false); },
         135.09925 / 72 * kD},
        {"regular nut", [](qor::Plugin& p) { return p.buildHexFastener(kD, 100, 8, false, false); }, kAcrossCorners},
        {"regular washer", [](qor::Plugin& p) { return p.buildWasher(kD, 0, 8, false, false); }, 0.625 * 72},
        {"narrow washer", [](qor::Plugin& p) { return p.buildWasher(kD, 1, 8, false, false); }, 0.46875 * 72},
        {"wide washer", [](qor::Plugin& p) { return p.buildWasher(kD, 2, 8, false, false); }, 0.734 * 72},
        {"lock washer", [](qor::Plugin& p) { return p.buildWasher(kD, 3, 8, false, false); }, 0.46875 * 72},
        {"pan head screw", [](qor::Plugin& p) { return p.buildScrew(kD, 0, 8, false, false); }, 1.5 * kD},
        {"round head screw", [](qor::Plugin& p) { return p.buildScrew(kD, 2, 8, false, false); }, 1.5 * kD},
        {"flat head screw", [](qor::Plugin& p) { return p.buildScrew(kD, 4, 8, false, false); }, 2 * kD},
        {"hole", [](qor::Plugin& p) { return p.buildHole(kD, kD, 8); }, kD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Art a = build([&] { return c.make(plugin()); });
        ASSERT_FALSE(a.isEmpty());
        EXPECT_NEAR(a.bounds().width(), c.width, 0.25);
        // Every part sits on the design origin's axis.
        EXPECT_NEAR(a.bounds().center().x, 0, 0.25);
    }
}

TEST_F(FastenerBuilders, EveryPartCarriesItsRecordFoundFromDeepInside) {
    const Art bolt = build([&] { return plugin().buildHexFastener(kD, 0, 8, false, false); });
    ASSERT_EQ(baseName(bolt.name()), "Qor hex fastener");
    const std::vector<Art> threads = named(bolt, "Qor Thread");
    ASSERT_FALSE(threads.empty()) << "the bolt's shank is threaded";
    std::string name;
    int spec = -1, type = -1, variation = -1;
    double diameter = 0, length = 0;
    ASSERT_TRUE(qor::readFastenerDictionary(threads.front(), name, spec, type, variation, diameter, length));
    EXPECT_EQ(name, "Regular hex");
    EXPECT_EQ(spec, 7);
    EXPECT_EQ(type, qor::kFastenerBolt);
    EXPECT_EQ(variation, 0);
    EXPECT_DOUBLE_EQ(diameter, kD);
    EXPECT_DOUBLE_EQ(length, 288);

    run([&] { plugin().fasteners.nutTypes.setChosenIndex(1); });
    const Art nut = build([&] { return plugin().buildHexFastener(kD, 101, 8, false, false); });
    ASSERT_TRUE(qor::readFastenerDictionary(nut.firstChild(), name, spec, type, variation, diameter, length));
    EXPECT_EQ(baseName(nut.name()), "Qor nut");
    EXPECT_EQ(std::make_tuple(name, type, variation, length), std::make_tuple(std::string("Jam"), 3, 101, 0.0));

    const Art washer2 = build([&] { return plugin().buildWasher(kD, 3, 8, false, false); });
    ASSERT_TRUE(qor::readFastenerDictionary(washer2, name, spec, type, variation, diameter, length));
    EXPECT_EQ(std::make_tuple(baseName(washer2.name()), name, type, variation), std::make_tuple(std::string("Qor washer"), std::string("Lock"), 2, 3));

    // Art outside any fastener climbs to its layer and finds nothing; the outputs stay as they were.
    Art loose = build([] { return Art::newRect({0, 0, 10, 10}); });
    name = "untouched";
    EXPECT_FALSE(qor::readFastenerDictionary(loose, name, spec, type, variation, diameter, length));
    // A record with one mistyped entry reads as absent.
    run([&] {
        qor::writeFastenerDictionary(loose, "x", 1, 2, 3, 4, 5);
        hdi::core::ai::Dictionary record;
        loose.dictionary().getDictionary("mvQorFastenerDict", record);
        record.setString("mvFastenerLength", "5");
    });
    EXPECT_FALSE(qor::readFastenerDictionary(loose, name, spec, type, variation, diameter, length));
    EXPECT_EQ(name, "untouched");
    EXPECT_FALSE(qor::readFastenerDictionary(Art(), name, spec, type, variation, diameter, length));
}

TEST_F(FastenerBuilders, HexHeadsShowTheirChamfersByDirectionAndTilt) {
    struct Case {
        const char* what;
        int index;
        bool reversed;
        double tilt;
        bool topEllipse, topHex, bottomShoulders;
    };
    const std::vector<Case> cases = {
        {"bolt", 0, false, 35.26439, true, false, false},
        {"reversed bolt, low view", 0, true, 20, false, true, true},
        {"nut, low view", 100, false, 20, true, false, true},
        {"nut, high view", 100, false, 40, true, false, false},
        {"torque lock nut", 104, false, 20, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(c.tilt, 45);
        const Art a = build([&] { return plugin().buildHexFastener(kD, c.index, 8, false, c.reversed); });
        ASSERT_FALSE(a.isEmpty());
        EXPECT_EQ(named(a, "Top ellipse").size(), c.topEllipse ? 1u : 0u);
        EXPECT_EQ(named(a, "Top hex").size(), c.topHex ? 1u : 0u);
        EXPECT_EQ(named(a, "Bottom shoulders").size(), c.bottomShoulders ? 1u : 0u);
        if (c.topEllipse) {
            const std::vector<Art> shoulders = named(a, "Shoulders");
            ASSERT_EQ(shoulders.size(), 1u);
            EXPECT_EQ(shoulders.front().childCount(), 6);
        }
    }
    // The separators refuse with their alert and leave nothing behind.
    for (int separator : {2, 105}) {
        const Art none = build([&] { return plugin().buildHexFastener(kD, separator, 8, false, false); });
        EXPECT_TRUE(none.isEmpty());
        ASSERT_FALSE(session->alerts().empty());
        EXPECT_EQ(session->alerts().back().text, "Cannot get symbol data for chosen hex fastener");
    }
}

// Every circle piece of a shoulder (a curve from one point of the chamfer circle to the next) lies on the
// "Top ellipse" and turns one way round it; the pieces along the faces' top edges reach out to the corners.
TEST_F(FastenerBuilders, ShouldersFollowTheChamferEllipseBetweenItsPoints) {
    struct Case {
        int index, plane;
        double tilt;
    };
    for (const Case& c : {Case{0, 8, 35.26439}, Case{0, 9, 35.26439}, Case{0, 10, 20}, Case{1, 8, 20},
                          Case{100, 8, 35.26439}, Case{100, 10, 35.26439}, Case{103, 9, 20}}) {
        SCOPED_TRACE(std::to_string(c.index) + " facing " + std::to_string(c.plane) + " at " + std::to_string(c.tilt));
        view(c.tilt, 45);
        const Art a = build([&] { return plugin().buildHexFastener(kD, c.index, c.plane, false, false); });
        const std::vector<Art> ellipse = named(a, "Top ellipse");
        ASSERT_EQ(ellipse.size(), 1u);
        const hdi::core::ArtboardRect e = ellipse.front().bounds();
        const ArtboardPoint centre = e.center();
        // Normalised radius squared: 1 on the ellipse.
        const auto r2 = [&](ArtboardPoint p) {
            const double x = (p.x - centre.x) / (e.width() / 2), y = (p.y - centre.y) / (e.height() / 2);
            return x * x + y * y;
        };
        const std::vector<Art> group = named(a, "Shoulders");
        ASSERT_EQ(group.size(), 1u);
        std::vector<int> circlePieces;
        for (int n = 1; n <= 6; ++n) {
            // The host numbers repeated names after a space: "Shoulder 2 3" is the third "Shoulder 2".
            const std::string want = "Shoulder " + std::to_string(n);
            std::vector<Art> shoulder;
            for (const Art& child : group.front().children())
                if (child.name() == want || child.name().rfind(want + " ", 0) == 0) shoulder.push_back(child);
            ASSERT_EQ(shoulder.size(), 1u) << want;
            const auto segs = shoulder.front().path().segPoints();
            int pieces = 0;
            for (std::size_t i = 0; i < segs.size(); ++i) {
                const hdi::core::Bezier b = hdi::core::Bezier::fromSegPoints(segs[i], segs[(i + 1) % segs.size()]);
                if (std::fabs(r2(b.p0) - 1) > 0.02 || std::fabs(r2(b.p3) - 1) > 0.02) continue;
                ++pieces;
                // The angle round the centre moves one way only: no loop.
                const auto angle = [&](ArtboardPoint p) {
                    return std::atan2((p.y - centre.y) / e.height(), (p.x - centre.x) / e.width());
                };
                const double way = std::remainder(angle(b.p3) - angle(b.p0), 2 * M_PI);
                for (int k = 0; k < 20; ++k) {
                    const ArtboardPoint p = b.pointAt(k / 20.0), q = b.pointAt((k + 1) / 20.0);
                    EXPECT_NEAR(r2(p), 1, 0.01) << "Shoulder " << n << " piece " << i << " at " << k / 20.0;
                    EXPECT_GT(std::remainder(angle(q) - angle(p), 2 * M_PI) * way, 0)
                        << "Shoulder " << n << " piece " << i << " turns back at " << k / 20.0;
                }
            }
            circlePieces.push_back(pieces);
        }
        EXPECT_EQ(circlePieces, (std::vector<int>{2, 1, 1, 2, 1, 1}));
    }
}

// A pan head's outline is the merged silhouette: filled, 1.5 diameters wide, from the top of its rounded body
// down to the front of the head's bearing ellipse. The top rim shows over it as open, unfilled 0.25 pt arcs
// inside it; with widths applied the heavy stroke runs round the outline, not along a rim.
TEST_F(FastenerBuilders, PanHeadRimsShowAsThinArcsOverTheMergedOutline) {
    const double tilt = 35.26439 * M_PI / 180, c = std::cos(tilt), g = std::sin(tilt);
    const double top = -(25.92 * c + 73.44 * g / 2 + 17.28) * kK, bottom = 54 * g * kK;
    // The rim ellipse: the head's bearing ellipse raised by 31.104 along the axis.
    const auto onRim = [&](const Art& path) {
        for (int i = 0; i < path.path().bezierCount(); ++i)
            for (int k = 0; k <= 8; ++k) {
                const ArtboardPoint p = path.path().bezier(i).pointAt(k / 8.0);
                const double x = p.x / (54 * kK), y = (p.y + 31.104 * c * kK) / (54 * g * kK);
                if (std::fabs(x * x + y * y - 1) > 1e-3) return false;
            }
        return true;
    };
    for (const bool widths : {false, true}) {
        for (const auto& [head, rims] : std::vector<std::pair<int, std::size_t>>{{0, 2}, {1, 1}}) {
            SCOPED_TRACE(std::to_string(head) + (widths ? " with widths" : ""));
            run([=] {
                gGlobals.extrudeApplyWt = widths;
                gGlobals.extrudeOutlineWt = 0.75;
                gGlobals.extrudeDetailWt = 0.25;
            });
            const Art screw = build([&] { return plugin().buildScrew(kD, head, 8, true, false); });
            ASSERT_FALSE(screw.isEmpty());
            const std::vector<Art> children = screw.children();  // top-most first
            std::vector<std::size_t> rimAt, outlineAt, heavyAt;
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (!children[i].isPath()) continue;
                const hdi::core::PathStyle st = children[i].path().style();
                const hdi::core::ArtboardRect b = children[i].bounds();
                if (st.fill.on && std::fabs(b.width() - 1.5 * kD) < 1e-3) {
                    outlineAt.push_back(i);
                    EXPECT_NEAR(b.top, top, 0.01);
                    EXPECT_NEAR(b.bottom, bottom, 0.01);
                    EXPECT_TRUE(children[i].path().isClosed());
                } else if (!st.fill.on && st.stroke.width == 0.25 && !children[i].path().isClosed() &&
                           onRim(children[i])) {
                    rimAt.push_back(i);
                } else if (!st.fill.on && st.stroke.width == 0.75 && std::fabs(b.width() - 1.5 * kD) < 1e-3 &&
                           std::fabs(b.bottom - bottom) < 0.01) {
                    heavyAt.push_back(i);  // the silhouette's heavy stroke (a slot wall may be heavy too)
                }
            }
            ASSERT_EQ(outlineAt.size(), 1u);
            ASSERT_EQ(rimAt.size(), rims);
            const hdi::core::ArtboardRect outline = children[outlineAt.front()].bounds();
            for (std::size_t r : rimAt) {
                EXPECT_LT(r, outlineAt.front()) << "a rim lies above the outline";
                const hdi::core::ArtboardRect b = children[r].bounds();
                EXPECT_TRUE(b.left > outline.left && b.right < outline.right && b.top > outline.top &&
                            b.bottom < outline.bottom);
            }
            EXPECT_EQ(heavyAt.size(), widths ? 1u : 0u);
        }
    }
}

// Recesses stay inside their heads, sampled along every curve: the round head's outline is its front
// half-ellipse and the dome's semicircle behind it, the flat head's its head ellipse (design units, one
// diameter = 72).
TEST_F(FastenerBuilders, RecessesStayInsideTheirHeads) {
    for (const double tiltDeg : {35.26439, 60.0, 15.0}) {
        view(tiltDeg, 45);
        const double g = std::sin(tiltDeg * M_PI / 180);
        const auto roundHead = [g](ArtboardPoint p) {
            return p.y >= 0 ? std::pow(p.x / 54, 2) + std::pow(p.y / (54 * g), 2) : (p.x * p.x + p.y * p.y) / (54 * 54);
        };
        const auto flatHead = [g](ArtboardPoint p) { return std::pow(p.x / 72, 2) + std::pow(p.y / (72 * g), 2); };
        for (int head : {2, 3, 4, 5}) {
            SCOPED_TRACE(std::to_string(head) + " at " + std::to_string(tiltDeg));
            // Seated and without widths: every unfilled path of the screw is its recess.
            const Art screw = build([&] { return plugin().buildScrew(kD, head, 8, true, false); });
            std::vector<Art> all;
            qor::collectArtTree(screw, all);
            int recessCurves = 0;
            double worst = 0;
            for (const Art& a : all) {
                if (!a.isPath() || a.path().style().fill.on) continue;
                for (int i = 0; i < a.path().bezierCount(); ++i, ++recessCurves)
                    for (int k = 0; k <= 32; ++k) {
                        const ArtboardPoint p = a.path().bezier(i).pointAt(k / 32.0);
                        const ArtboardPoint design{p.x / kK, p.y / kK};
                        worst = std::max(worst, head <= 3 ? roundHead(design) : flatHead(design));
                    }
            }
            EXPECT_GE(recessCurves, 2);
            EXPECT_LE(worst, 1 + 1e-3);
        }
    }
}

// A round head's Phillips recess is one clean outline: the two arms merged into one closed path that never
// meets or crosses itself (no curl below an arm's end line, no loop beyond the dome's top), every anchor on
// or inside the dome, and its lowest stretch the straight end line of the arm that ends nearest the viewer.
TEST_F(FastenerBuilders, TheRoundPhillipsRecessIsOneCleanOutline) {
    const auto properlyCross = [](ArtboardPoint a, ArtboardPoint b, ArtboardPoint c, ArtboardPoint d) {
        const auto side = [](ArtboardPoint o, ArtboardPoint p, ArtboardPoint q) {
            return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
        };
        const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    for (const double tiltDeg : {35.26439, 60.0, 15.0, 45.0}) {
        SCOPED_TRACE(tiltDeg);
        view(tiltDeg, 45);
        const double g = std::sin(tiltDeg * M_PI / 180);
        // The dome's outline in design units (one diameter = 72): the front half-ellipse of the head section,
        // the semicircle of radius 54 behind it.
        const auto dome = [g](ArtboardPoint p) {
            return p.y >= 0 ? std::pow(p.x / 54, 2) + std::pow(p.y / (54 * g), 2) : (p.x * p.x + p.y * p.y) / (54 * 54);
        };
        // Seated and without widths: the unfilled paths of the screw are its recess.
        const Art screw = build([&] { return plugin().buildScrew(kD, 3, 8, true, false); });
        std::vector<Art> all, recess;
        qor::collectArtTree(screw, all);
        for (const Art& a : all)
            if (a.isPath() && !a.path().style().fill.on) recess.push_back(a);
        ASSERT_EQ(recess.size(), 1u) << "one outline, not pieces of one";
        const Art::Path outline = recess.front().path();
        EXPECT_TRUE(outline.isClosed());
        // The outline as a polygon, curves in 16 chords; the design frame's origin is the screw's.
        std::vector<ArtboardPoint> poly;
        double worst = 0;
        for (int i = 0; i < outline.bezierCount(); ++i) {
            const hdi::core::Bezier b = outline.bezier(i);
            const bool straight = b.p1 == b.p0 && b.p2 == b.p3;
            worst = std::max(worst, dome({b.p0.x / kK, b.p0.y / kK}));
            for (int k = 0; k < (straight ? 1 : 16); ++k) poly.push_back(b.pointAt(straight ? 0 : k / 16.0));
        }
        EXPECT_LE(worst, 1 + 1e-3) << "an anchor outside the dome";
        const std::size_t n = poly.size();
        ASSERT_GE(n, 8u);
        int crossings = 0, meetings = 0;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j + 1 == n) continue;
                if (properlyCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) ++crossings;
                if (poly[i].distanceTo(poly[j]) < 1e-4 * kK) ++meetings;
            }
        EXPECT_EQ(crossings, 0);
        EXPECT_EQ(meetings, 0);
        // Nothing dips below the near arm's end line: the two lowest corners are its ends, level and an arm's
        // width apart.
        std::vector<ArtboardPoint> byDepth = poly;
        std::sort(byDepth.begin(), byDepth.end(), [](ArtboardPoint a, ArtboardPoint b) { return a.y > b.y; });
        EXPECT_NEAR(byDepth[0].y, byDepth[1].y, 1e-6 * kK);
        EXPECT_GT(byDepth[0].distanceTo(byDepth[1]), 9 * kK);
    }
}

TEST_F(FastenerBuilders, ScrewsAreThreadedAllAlongAndBoltsOnlyNearTheEnd) {
    run([] { gGlobals.makeBolt = false; gGlobals.makeScrew = true; });
    const Art screw = build([&] { return plugin().buildScrew(kD, 1, 8, false, false); });
    run([] { gGlobals.makeBolt = true; gGlobals.makeScrew = false; });
    const Art bolt = build([&] { return plugin().buildHexFastener(kD, 0, 8, false, false); });
    const std::size_t screwThreads = named(screw, "Qor Thread").size(), boltThreads = named(bolt, "Qor Thread").size();
    // 288 pt against 2 x 18 + 18 = 54 pt of thread at one pitch: about 288 / 54 times as many lines.
    EXPECT_GT(boltThreads, 0u);
    EXPECT_NEAR(static_cast<double>(screwThreads) / static_cast<double>(boltThreads), 288.0 / 54, 1.0);
    EXPECT_EQ(baseName(screw.name()), "Qor screw");

    // A seated screw has no shank at all, and reports no shank extent beyond a flat head's countersink.
    const Art seated = build([&] { return plugin().buildScrew(kD, 0, 8, true, false); });
    EXPECT_TRUE(named(seated, "Qor Thread").empty());
    EXPECT_DOUBLE_EQ(plugin().fastenerBuild.shankExtent, 0);
    EXPECT_NEAR(plugin().fastenerBuild.headExtent, 34.56 * kK, 1e-9);
    // Diameter 0 draws nothing.
    EXPECT_TRUE(build([&] { return plugin().buildScrew(0, 0, 8, false, false); }).isEmpty());
}

TEST_F(FastenerBuilders, TheStackSpacesItsPartsAndDrawsFlowLines) {
    run([] {
        gGlobals.makeBolt = true;
        gGlobals.makeScrew = gGlobals.makeWasher = gGlobals.makeWasher2 = gGlobals.makeNut = gGlobals.makeHole = false;
        gGlobals.flowLines = true;
        gGlobals.fastenerSeated = false;
        gGlobals.threadsReversed = false;
        gGlobals.fastenerFacing = 8;
    });
    for (const auto& [spacing, gap] : std::vector<std::pair<int, double>>{{0, 22.5}, {1, 31.5}, {2, 40.5}}) {
        SCOPED_TRACE(spacing);
        run([s = spacing] { gGlobals.fastenerSpacing = s; });
        const std::vector<Art> items = stack({300, 300});
        // The bolt and four coinciding flow lines of one gap's length from the end of its shank.
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(baseName(items[0].name()), "Qor hex fastener");
        for (std::size_t i = 1; i < items.size(); ++i) {
            EXPECT_NEAR(items[i].bounds().height(), gap, 1e-6);
            EXPECT_EQ(items[i].bounds(), items[1].bounds());
        }
        // They start on the axis at the shank's end, the centre of its end ellipse.
        const double endEllipseHalfHeight = kD * std::sin(35.26439 * M_PI / 180) / 2;
        EXPECT_NEAR(items[1].bounds().top, items[0].bounds().bottom - endEllipseHalfHeight, 1e-3);
    }
    // Seated: no gap and no flow lines; reversed or seated never gets a hole.
    run([] { gGlobals.fastenerSeated = true; gGlobals.makeHole = true; });
    EXPECT_EQ(stack({300, 300}).size(), 1u);
    run([] { gGlobals.fastenerSeated = false; gGlobals.threadsReversed = true; });
    for (const Art& a : stack({300, 300})) {
        std::string n;
        int spec = 0, type = -1, variation = 0;
        double d = 0, l = 0;
        if (qor::readFastenerDictionary(a, n, spec, type, variation, d, l)) {
            EXPECT_NE(type, qor::kFastenerHole);
        }
    }
    EXPECT_TRUE(gGlobals.threadsReversed) << "the panel's direction is given back";
}

TEST_F(FastenerBuilders, AThreadedHoleIsAnInvertedExtrusionOneDiameterDeep) {
    run([] { gGlobals.threadedHole = true; });
    const Art threaded = build([&] { return plugin().buildHole(kD, kD, 8); });
    EXPECT_FALSE(named(threaded, "Qor Thread").empty());
    std::string n;
    int spec = 0, type = -1, variation = -1;
    double d = 0, l = 0;
    ASSERT_TRUE(qor::readFastenerDictionary(threaded, n, spec, type, variation, d, l));
    EXPECT_EQ(std::make_tuple(n, type, variation, l), std::make_tuple(std::string(), 4, 0, 0.0));
    // Seen through its opening: the hole's inside stays within the plain hole's ellipse.
    run([] { gGlobals.threadedHole = false; });
    const Art plain = build([&] { return plugin().buildHole(kD, kD, 8); });
    EXPECT_TRUE(named(plain, "Qor Thread").empty());
    EXPECT_NEAR(threaded.bounds().height(), plain.bounds().height(), 1e-6);
    EXPECT_NEAR(plain.bounds().height(), kD * std::sin(35.26439 * M_PI / 180), 1e-4);
    EXPECT_TRUE(gGlobals.extrudeInverted == false) << "the inverted setting is given back";
}

TEST_F(FastenerBuilders, APlainHoleIsItsOpeningDrawnWithTheDrawSettings) {
    // Widths applied: the far half of the opening is the heavy outline, the near half the detail line;
    // the face inside is left unfilled.
    run([] {
        gGlobals.threadedHole = false;
        gGlobals.extrudeApplyWt = true;
        gGlobals.extrudeOutlineWt = 2;
        gGlobals.extrudeDetailWt = 0.3;
    });
    const Art hole = build([&] { return plugin().buildHole(kD, kD, 8); });
    ASSERT_EQ(baseName(hole.name()), "Qor Inversion");
    const std::vector<Art> bases = named(hole, "Qor base");
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_FALSE(bases.front().path().style().fill.on);
    const hdi::core::ArtboardRect opening = bases.front().bounds();
    EXPECT_NEAR(opening.width(), kD, 1e-6);
    EXPECT_NEAR(opening.height(), kD * std::sin(35.26439 * M_PI / 180), 1e-4);
    std::vector<double> heavy, light;
    for (const Art& piece : named(hole, "Qor path")) {
        const auto st = piece.path().style();
        ASSERT_TRUE(st.stroke.on);
        const double mid = piece.bounds().center().y;
        if (st.stroke.width == 2) heavy.push_back(mid);
        else if (st.stroke.width == 0.3) light.push_back(mid);
        else ADD_FAILURE() << "stroke width " << st.stroke.width;
    }
    ASSERT_FALSE(heavy.empty());
    ASSERT_FALSE(light.empty());
    for (double y : heavy) EXPECT_LT(y, opening.center().y) << "the far edge is heavy";
    for (double y : light) EXPECT_GT(y, opening.center().y) << "the near edge is light";
    std::string n;
    int spec = 0, type = -1, variation = -1;
    double d = 0, l = 0;
    ASSERT_TRUE(qor::readFastenerDictionary(hole, n, spec, type, variation, d, l));
    EXPECT_EQ(type, qor::kFastenerHole);
    EXPECT_FALSE(gGlobals.stylizeProjection) << "the projection setting is given back";

    // Without widths the opening stays one outline in the document's stroke.
    run([] { gGlobals.extrudeApplyWt = false; });
    const Art plain = build([&] { return plugin().buildHole(kD, kD, 8); });
    ASSERT_TRUE(plain.isPath());
    EXPECT_FALSE(plain.path().style().fill.on);
    EXPECT_TRUE(plain.path().isClosed());
}

TEST_F(FastenerBuilders, AFlatWasherIsARingExtrudedWithItsHoleOpen) {
    // Facing the top plane at the isometric tilt: the ring is an ellipse of ratio sin(tilt) and its
    // thickness 0.065 in is foreshortened by cos(tilt) below the ring's face.
    const double tilt = 35.26439 * M_PI / 180;
    const double od = 0.625 * 72, id = 0.281 * 72, thick = 0.065 * 72 * std::cos(tilt);
    run([] {
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeInverted = false;
    });
    const Art washer = build([&] { return plugin().buildWasher(kD, 0, 8, false, false); });
    ASSERT_EQ(baseName(washer.name()), "Qor washer");
    EXPECT_NEAR(washer.bounds().width(), od, 1e-3);
    EXPECT_NEAR(washer.bounds().height(), od * std::sin(tilt) + thick, 1e-3);

    // The face is the compound path itself: the outer and the inner outline, so the hole stays open.
    const std::vector<Art> faces = named(washer, "Qor Compound");
    ASSERT_EQ(faces.size(), 1u);
    ASSERT_TRUE(faces.front().isCompoundPath());
    const std::vector<Art> rings = faces.front().children();
    ASSERT_EQ(rings.size(), 2u);
    std::vector<double> widths{rings[0].bounds().width(), rings[1].bounds().width()};
    std::sort(widths.begin(), widths.end());
    EXPECT_NEAR(widths[0], id, 1e-3);
    EXPECT_NEAR(widths[1], od, 1e-3);
    EXPECT_NEAR(faces.front().bounds().top, washer.bounds().top, 1e-3) << "the face is on top, the wall below";
    EXPECT_TRUE(faces.front().path().style().fill.on) << "the face is filled, shaded as flat colour";
    // The hole's own wall is drawn inside the opening, no wider than it.
    const std::vector<Art> walls = named(washer, "Qor Inversion");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_NEAR(walls.front().bounds().width(), id, 1e-3);
    EXPECT_EQ(gGlobals.extrudeFillMode, 3) << "the fill mode is given back";
}

TEST_F(FastenerBuilders, StacksSurvivePartsThatCannotBeBuilt) {
    // The washer separator and a screw separator build nothing; the stack goes on without them.
    run([] {
        gGlobals.makeBolt = false;
        gGlobals.makeScrew = gGlobals.makeWasher = gGlobals.makeNut = true;
        gGlobals.makeWasher2 = gGlobals.makeHole = false;
        gGlobals.washerVariation = 4;
        gGlobals.flowLines = false;
        gGlobals.fastenerSeated = false;
        gGlobals.threadsReversed = false;
        gGlobals.fastenerFacing = 8;
    });
    std::vector<Art> items = stack({200, 200});
    ASSERT_EQ(items.size(), 2u);  // the screw and the nut
    for (const Art& a : items) EXPECT_FALSE(a.isEmpty());
    EXPECT_TRUE(build([&] { return plugin().buildScrew(kD, 6, 8, false, false); }).isEmpty());
    EXPECT_EQ(session->alerts().back().text, "Cannot access fastener symbol art");

    // Shift with every part box off: nothing to align, nothing built.
    run([] { gGlobals.makeScrew = gGlobals.makeWasher = gGlobals.makeNut = false; });
    session->host().modifierKeys = hdi::core::kShiftKey;
    EXPECT_TRUE(stack({200, 200}).empty());
    session->host().modifierKeys = 0;
}

TEST_F(FastenerBuilders, CreateButtonCentresTheStackOnTheView) {
    ArtboardPoint centre;
    run([&] { centre = hdi::core::currentDocument()->currentView().center(); });
    const QorHandle panel = session->ui().window("Quorvane Fasteners");
    session->ui().showWindow(panel);
    ASSERT_TRUE(session->ui().click(session->ui().find(panel, "Create Fastener(s)"))) << session->ui().lastRefusal();
    std::vector<Art> selected;
    hdi::core::ArtboardRect u(centre.x, centre.y, centre.x, centre.y);
    run([&] {
        std::vector<Art> all;
        qor::collectArtTree(hdi::core::currentDocument()->currentLayer(), all);
        for (const Art& a : all)
            if (a.isSelected() && a.parent().isLayerGroup()) u = u.united(a.bounds()), selected.push_back(a);
    });
    ASSERT_FALSE(selected.empty());
    EXPECT_NEAR(u.center().x, centre.x, 1e-6);
    EXPECT_NEAR(u.center().y, centre.y, 1e-6);
    ASSERT_NE(session->host().undoHistory(), nullptr);
    EXPECT_EQ(session->host().undoHistory()->undoText(), "Undo Create Fastener");
}

}  // namespace

namespace {

// One sheet a facing plane with three stacks (a bolt with two washers, a nut and a hole; a flat-head screw
// with a washer; a reversed bolt and nut), and one sheet of every screw head, nut and reversed head facing
// the top plane; written as SVG and, when rsvg-convert is here, PNG, for a person to look at.
TEST_F(FastenerBuilders, PicturesOfEveryFastenerOnThreeFaces) {
    // Into fastener_pictures/ of the folder QOR_PICTURE_DIR names, to keep them (as the checkout keeps them),
    // else of this test's own application data folder, which goes with the test.
    const char* keep = std::getenv("QOR_PICTURE_DIR");
    const std::filesystem::path dir =
        (keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData)) / "fastener_pictures";
    std::filesystem::create_directories(dir);
    const auto save = [&](const std::string& file) {
        const std::filesystem::path svg = dir / (file + ".svg");
        qorhost::exportSvgFile(*session->document(), svg);
        EXPECT_TRUE(std::filesystem::exists(svg));
        if (qorhost::findRsvgConvert()) qorhost::renderPng(svg, dir / (file + ".png"));
    };
    const auto settings = [&](int plane, bool bolt, bool reversed, bool washer2, bool nut, bool hole) {
        run([=] {
            gGlobals.extrudeApplyWt = true;
            gGlobals.fastenerFacing = plane;
            gGlobals.fastenerSeated = false;
            gGlobals.threadsReversed = reversed;
            gGlobals.flowLines = true;
            gGlobals.fastenerSpacing = 0;
            gGlobals.makeBolt = bolt;
            gGlobals.makeScrew = !bolt;
            gGlobals.makeWasher = true;
            gGlobals.makeWasher2 = washer2;
            gGlobals.makeNut = nut;
            gGlobals.makeHole = hole;
            gGlobals.washerVariation = 0;
            gGlobals.washer2Variation = 3;
            gGlobals.fastenerLength = 144;
            qor::gPlugin->applyFastenerPreset();  // 1/4": a thread of 2 x 18 + 18
            qor::gPlugin->fasteners.screwTypes.setChosenIndex(5);
        });
    };
    struct Sheet {
        int plane;
        std::string file;
        ArtboardPoint a, b, c;
    };
    const std::vector<Sheet> sheets = {{8, "fasteners_top", {100, 60}, {300, 60}, {500, 500}},
                                       {9, "fasteners_left", {60, 500}, {60, 760}, {450, 150}},
                                       {10, "fasteners_right", {550, 500}, {550, 760}, {150, 150}}};
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.file);
        session->newDocument(sheet.file);
        view(35.26439, 45);
        settings(sheet.plane, true, false, true, true, true);
        const std::vector<Art> full = stack(sheet.a);
        ASSERT_EQ(full.size(), 9u);  // bolt, line, washer, line, washer, line, nut, line, hole
        // The stack runs along the facing plane's axis: down the page for the top, along Z for the left
        // plane, against X for the right.
        const double axis = sheet.plane == 8 ? -90
                            : sheet.plane == 9 ? gGlobals.currentProjection.zAxis.asDegrees()
                                               : gGlobals.currentProjection.xAxis.asDegrees() - 180;
        ArtboardPoint a0, a1;
        full[1].path().endPoints(a0, a1);
        EXPECT_TRUE(a0.angleTo(a1).equalsWithin(hdi::core::Angle::degrees(axis), hdi::core::Angle::degrees(1e-6)))
            << a0.angleTo(a1).asDegrees() << " against " << axis;
        settings(sheet.plane, false, false, false, false, false);
        EXPECT_EQ(stack(sheet.b).size(), 6u);  // screw, line, washer and a line from each empty slot after it
        settings(sheet.plane, true, true, false, true, true);
        EXPECT_EQ(stack(sheet.c).size(), 7u);  // no hole when reversed
        save(sheet.file);
    }

    session->newDocument("fastener_heads");
    view(35.26439, 45);
    settings(8, false, false, false, false, false);
    std::vector<Art> screws;
    run([&] {
        for (int head = 0; head < 6; ++head) {
            Art s = plugin().buildScrew(kD, head, 8, false, false);
            s.translate(60 + 90 * head, 80);
            screws.push_back(s);
        }
        for (int nut = 0; nut < 5; ++nut) plugin().buildHexFastener(kD, 100 + nut, 8, false, false).translate(60 + 90 * nut, 300);
        plugin().buildHexFastener(kD, 1, 8, false, false).translate(510, 300);
        gGlobals.threadsReversed = true;
        for (int head : {0, 2, 4}) plugin().buildScrew(kD, head, 8, false, true).translate(60 + 90 * (head / 2), 560);
        plugin().buildHexFastener(kD, 0, 8, false, true).translate(330, 560);
        plugin().buildHexFastener(kD, 104, 8, false, true).translate(420, 560);
        gGlobals.threadsReversed = false;
    });
    // Heads keep their table widths wherever they are moved.
    EXPECT_NEAR(screws[4].bounds().width(), 2 * kD, 0.25);
    EXPECT_NEAR(screws[0].bounds().width(), 1.5 * kD, 0.25);
    save("fastener_heads");
}

}  // namespace
