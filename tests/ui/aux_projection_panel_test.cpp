// The Auxiliary Projection panel driven through its widgets: the information text and its copy, Project,
// Flatten, Extrude and Move with the auxiliary projection, the flyout's turns and "Apply to Projection
// panel", the axis preview, and Evaluate finding a projection from tags and from straight edges.

#include "panels_fixture.h"

#include "platform/host/document/path_geometry.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"

#include "core/measurement_format.h"
#include "engine/projection_tag.h"
#include "geometry/projection.h"
#include "ui/aux_projection_panel.h"
#include "ui/interface_state.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/drawer.h"
#include "platform/values/segpoint.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace uitest {
namespace {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using qor::Projection;
namespace auxp = qor::auxp;

const std::string kDeg = "\xC2\xB0";
constexpr std::uint32_t kShift = hdi::core::kShiftKey, kAlt = hdi::core::kAltKey;

class AuxPanelTest : public PanelsTest {
protected:
    AuxPanelTest() {
        EXPECT_TRUE(ui().showWindow(plugin().ui.auxProjection.window.handle())) << ui().lastRefusal();
        run([&] { gGlobals.auxProjection = gGlobals.currentProjection; });
        newAlerts();
    }
    hdi::core::Widget& A(std::size_t row) { return plugin().ui.auxProjection[row]; }
    void run(const std::function<void()>& f) { session.host().runEvent(f); }
    Projection& aux() { return gGlobals.auxProjection; }
    bool flyout(const std::string& title) {
        return ui().chooseFlyout(plugin().ui.auxProjection.window.handle(), title);
    }

    // A selected path through the points, alone in the selection.
    Art path(const std::vector<ArtboardPoint>& points, bool closed = true) {
        std::vector<hdi::core::ArtboardSegPoint> segs;
        for (ArtboardPoint p : points) segs.emplace_back(p);
        qorhost::Document& doc = *session.document();
        const qorhost::ArtId id = doc.newPath(segs, closed, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
        doc.deselectAll();
        doc.select(id);
        return Art(id);
    }
    Art square(ArtboardPoint c, double side) {
        const double h = side / 2;
        return path({{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}});
    }
    // A parallelogram at c with a long side along a and a short side along b (screen directions).
    Art parallelogram(ArtboardPoint c, Angle a, Angle b, double la = 120, double lb = 70) {
        const ArtboardPoint p0 = c, p1 = c.moved(la, a), p2 = p1.moved(lb, b), p3 = c.moved(lb, b);
        return path({p0, p1, p2, p3});
    }
    std::vector<ArtboardPoint> anchors(const Art& a) {
        std::vector<ArtboardPoint> out;
        for (const auto& s : a.path().segPoints()) out.push_back(s.p);
        return out;
    }
    ArtboardPoint centre(const Art& a) {
        const hdi::core::ArtboardRect r = a.bounds();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    qor::ArtProjectionTag tag(const Art& a) { return qor::readArtProjectionTag(a, gGlobals.currentProjection); }
    int artCount() {
        int n = 0;
        for (qorhost::ArtId id : session.document()->allArt())
            if (!session.document()->isLayer(id)) ++n;
        return n;
    }
    std::string info() { return record(A(auxp::InfoLabel)).text; }
};

void expectSameView(const Projection& a, const Projection& b, double tol) {
    EXPECT_NEAR(a.viewTilt, b.viewTilt, tol);
    EXPECT_NEAR(a.viewTurn, b.viewTurn, tol);
    EXPECT_NEAR(a.viewSpin, b.viewSpin, tol);
    for (auto axis : {&Projection::xAxis, &Projection::yAxis, &Projection::zAxis})
        EXPECT_NEAR((a.*axis).smallestDifference(b.*axis).asDegrees(), 0, tol);
    EXPECT_NEAR(a.xScale, b.xScale, tol);
    EXPECT_NEAR(a.yScale, b.yScale, tol);
    EXPECT_NEAR(a.zScale, b.zScale, tol);
}

// ---- layout and text --------------------------------------------------------------------------------------

TEST_F(AuxPanelTest, LaidOutWithItsFlyout) {
    const auto table = qor::auxProjectionPanelTable();
    ASSERT_EQ(table.size(), auxp::Count);
    struct Row {
        std::size_t row;
        double x, y, w;
        const char* text;
    };
    const Row rows[] = {{auxp::Evaluate, 98, 6, 130, "Evaluate"}, {auxp::Project, 98, 30, 130, "Project"},
                        {auxp::Flatten, 98, 54, 130, "Flatten"},   {auxp::DistanceField, 6, 128, 80, nullptr},
                        {auxp::Extrude, 98, 128, 130, "Extrude"},  {auxp::Foreshorten, 6, 152, 80, "Foreshorten"},
                        {auxp::Move, 98, 152, 130, "Move"},        {auxp::InfoLabel, 6, 208, 228, nullptr},
                        // Below the information text's six lines.
                        {auxp::PresetPopup, 6, 284, 176, nullptr}};
    for (const Row& r : rows) {
        const QorFrame f = record(A(r.row)).frame;
        EXPECT_EQ(f.x, r.x) << r.row;
        EXPECT_EQ(f.y, r.y) << r.row;
        EXPECT_EQ(f.width, r.w) << r.row;
        if (r.text) {
            EXPECT_EQ(record(A(r.row)).text, r.text);
        }
    }
    EXPECT_EQ(record(A(auxp::Evaluate)).tooltip,
              "Determine a selected path's orientation\nAlt click to apply current projection tag to selected art\n"
              "Shift click to override projection tag when evaluating");
    EXPECT_EQ(record(A(auxp::Move)).tooltip, "Move selected art at this projection, Alt click to move a copy");
    EXPECT_EQ(record(plugin().ui.auxProjection.window).frame.width, 240);
    EXPECT_EQ(record(plugin().ui.auxProjection.window).frame.height, 318);

    std::vector<std::string> titles;
    for (const auto& e : ui().openFlyout(plugin().ui.auxProjection.window.handle())) titles.push_back(e.title);
    const std::vector<std::string> expected{"Apply to Projection panel", "-", "Reverse all axes", "-",
                                            "Rotate 90" + kDeg + " on Z axis", "Rotate -90" + kDeg + " on Z axis",
                                            "Rotate 180" + kDeg + " on Z axis", "-",
                                            "Rotate 90" + kDeg + " on Y axis", "Rotate -90" + kDeg + " on Y axis",
                                            "Rotate 180" + kDeg + " on Y axis", "-",
                                            "Rotate 90" + kDeg + " on X axis", "Rotate -90" + kDeg + " on X axis",
                                            "Rotate 180" + kDeg + " on X axis"};
    EXPECT_EQ(titles, expected);
}

TEST_F(AuxPanelTest, InformationTextShowsTheAxesAndIsCopiedOnDoubleClick) {
    run([&] { plugin().updateAuxProjectionInfo(); });
    // Isometric: X drawn at -30 degrees, Y straight down, Z at 30.
    const std::string text = "\nX: -30" + kDeg + ", Y: -90" + kDeg + ", Z: 30" + kDeg + "\nTilt: 35.26439" + kDeg +
                             ", Turn: 45" + kDeg + ", Spin: 0" + kDeg;
    EXPECT_EQ(info(), text);
    ASSERT_TRUE(ui().doubleClick(A(auxp::InfoLabel).handle()));
    EXPECT_EQ(ui().clipboard(), text);
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"This text has been copied to the clipboard"});
    // A single click copies nothing.
    ui().setClipboard("");
    ASSERT_TRUE(click(A(auxp::InfoLabel)));
    EXPECT_EQ(ui().clipboard(), "");
}

TEST_F(AuxPanelTest, WithoutADocumentTheTextEmptiesAndThePreviewDrawsNothing) {
    run([&] { plugin().updateAuxProjectionInfo(); });
    EXPECT_FALSE(ui().render(A(auxp::Preview).handle()).empty());
    ASSERT_TRUE(session.closeDocument());
    session.flush();
    EXPECT_EQ(info(), "");
    EXPECT_TRUE(ui().render(A(auxp::Preview).handle()).empty());
    for (const auto& e : ui().openFlyout(plugin().ui.auxProjection.window.handle())) EXPECT_FALSE(e.enabled) << e.title;
}

TEST_F(AuxPanelTest, PreviewDrawsTheFaceAndAxesInOrder) {
    const auto ops = ui().render(A(auxp::Preview).handle());
    // Isometric: X at -30, Y at -90, Z at 30, all foreshortened by sqrt(2/3).
    const double k = std::sqrt(2.0 / 3.0);
    auto at = [&](hdi::core::Point p, double d, double deg) {
        const double r = deg * M_PI / 180;
        return hdi::core::Point{p.x + d * std::cos(r), p.y - d * std::sin(r)};
    };
    const hdi::core::Point o{40, 32};
    const hdi::core::Point f1 = at(at(o, -15 * k, -90), -15 * k, -30);
    const hdi::core::Point f3 = at(at(f1, 30 * k, -90), 30 * k, -30);
    std::vector<const qorhost::WidgetDrawOp*> polygons;
    for (const auto& op : ops)
        if (op.points.size() == 5) polygons.push_back(&op);
    ASSERT_EQ(polygons.size(), 2u);  // the face filled, then outlined
    EXPECT_TRUE(polygons[0]->filled);
    EXPECT_FALSE(polygons[1]->filled);
    EXPECT_NEAR(polygons[0]->points[0].first, f1.x, 1e-9);
    EXPECT_NEAR(polygons[0]->points[0].second, f1.y, 1e-9);
    EXPECT_NEAR(polygons[0]->points[2].first, f3.x, 1e-9);
    EXPECT_NEAR(polygons[0]->points[2].second, f3.y, 1e-9);
    EXPECT_NEAR(polygons[0]->color.opacity, 0.5, 1e-12);
    EXPECT_NEAR(polygons[1]->color.r, 0.25, 1e-12);  // the light theme's outline
    // Red first (the front of Z) and last (its back), blue at half strength for X.
    EXPECT_EQ(ops.front().color.r, 1);
    EXPECT_EQ(ops.back().color.r, 1);
    EXPECT_NEAR(ops.back().points.back().first, at(o, -32 * k, 30).x, 1e-9);
    bool blueHalf = false;
    for (const auto& op : ops) blueHalf |= op.color.b == 1 && op.color.opacity == 0.5;
    EXPECT_TRUE(blueHalf);
}

// ---- the four commands ------------------------------------------------------------------------------------

TEST_F(AuxPanelTest, ProjectThenFlattenReturnsTheArtAndCopiesOnlyWithAlt) {
    run([&] { aux() = qor::rotateProjection(aux(), qor::kAxisX, 25, hdi::core::kUnsetPoint); });
    gGlobals.copyArt = true;  // the panel ignores it
    const Art a = square({300, 300}, 80);
    const std::vector<ArtboardPoint> before = anchors(a);
    const int count = artCount();
    ASSERT_TRUE(click(A(auxp::Project)));
    EXPECT_EQ(artCount(), count);
    EXPECT_TRUE(gGlobals.copyArt);
    const qor::ArtProjectionTag t = tag(a);
    ASSERT_TRUE(t.valid);
    EXPECT_NEAR(t.tilt, aux().viewTilt, 1e-4);
    EXPECT_NEAR(t.spin, aux().viewSpin, 1e-4);
    EXPECT_EQ(t.depth, 0);
    // Projected onto the left plane of the auxiliary view: the edge from the first corner runs along its X.
    const std::vector<ArtboardPoint> projected = anchors(a);
    const Angle edge = projected[0].angleTo(projected[1]);
    EXPECT_NEAR(edge.smallestDifference(aux().xAxis).asDegrees(), 0, 1e-6);

    ASSERT_TRUE(click(A(auxp::Flatten)));
    const std::vector<ArtboardPoint> back = anchors(a);
    ASSERT_EQ(back.size(), before.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_NEAR(back[i].x, before[i].x, 1e-6);
        EXPECT_NEAR(back[i].y, before[i].y, 1e-6);
    }
    EXPECT_FALSE(tag(a).valid);

    ASSERT_TRUE(click(A(auxp::Project), kAlt));
    EXPECT_EQ(artCount(), count + 1);
}

TEST_F(AuxPanelTest, ExtrudeAndMoveReadTheFieldAndRefuseWhatDoesNotRead) {
    const Art a = square({300, 300}, 60);
    const int count = artCount();
    for (std::size_t button : {auxp::Extrude, auxp::Move}) {
        // 0 does nothing, and so does a length too small to show ("0 pt").
        for (const char* none : {"0", "1e-7"}) {
            ASSERT_TRUE(enter(A(auxp::DistanceField), none));
            ASSERT_TRUE(click(A(button)));
            EXPECT_TRUE(newAlerts().empty());
            EXPECT_EQ(artCount(), count) << none;
            EXPECT_NEAR(centre(a).x, 300, 1e-9) << none;
        }
        ASSERT_TRUE(ui().setText(A(auxp::DistanceField).handle(), "north"));
        ASSERT_TRUE(click(A(button)));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{button == auxp::Extrude ? "Please enter a valid distance to extrude."
                                                                                 : "Please enter a valid distance to move."});
    }
    EXPECT_EQ(artCount(), count);
    EXPECT_NEAR(centre(a).x, 300, 1e-9);
    // The field rewrites what is typed; what does not read, or lies beyond the artboard's bound, is told and
    // the distance in force shows again.
    ASSERT_TRUE(enter(A(auxp::DistanceField), "20"));
    EXPECT_EQ(A(auxp::DistanceField).text(), "20 pt");
    newAlerts();
    const std::string range = "The distance must be between -1000000 pt and 1000000 pt.";
    for (const auto& [wrong, told] : {std::pair<std::string, std::string>{"north", "Please enter a valid distance."},
                                      {"inf", "Please enter a valid distance."},
                                      {"1e300", range}, {"2000000", range}, {"1000001", range}, {"1e13", range}}) {
        SCOPED_TRACE(wrong);
        ASSERT_TRUE(enter(A(auxp::DistanceField), wrong));
        EXPECT_EQ(A(auxp::DistanceField).text(), "20 pt");
        EXPECT_EQ(newAlerts(), std::vector<std::string>{told});
    }
}

// Move goes the way Extrude builds depth, as far: the moved art lies on the far face of the solid the same
// distance extrudes, with the drawing scale and foreshortening, in the view from above, its mirror from below,
// the view spun upside down and one whose Z axis leans into the screen.
TEST_F(AuxPanelTest, MoveLaysTheArtOnTheFarFaceOfTheSameExtrusion) {
    struct View {
        const char* what;
        Projection view;
    };
    const View views[] = {
        {"from above", qor::makeProjection(35.26439, 45, 0)},
        {"from below", qor::makeProjection(-35.26439, 45, 0)},
        {"spun upside down", qor::makeProjection(35.26439, 45, 180)},
        {"Z into the screen", qor::rotateProjection(qor::makeProjection(30, 30, 0), qor::kAxisY, 180, hdi::core::kUnsetPoint)},
    };
    struct Case {
        double scaleFactor;
        bool foreshorten;
    };
    qorhost::Document& doc = *session.document();
    const auto allAnchors = [&] {
        std::vector<ArtboardPoint> out;
        for (const qorhost::ArtId id : doc.allArt())
            if (doc.kind(id) == qorhost::ArtKind::Path)
                for (const auto& s : doc.segments(id)) out.push_back(s.p);
        return out;
    };
    for (const View& v : views)
        for (const Case c : {Case{1, false}, Case{0.5, false}, Case{0.5, true}}) {
            SCOPED_TRACE(std::string(v.what) + ", scale " + std::to_string(c.scaleFactor) +
                         (c.foreshorten ? ", foreshortened" : ""));
            run([&] {
                aux() = v.view;
                gGlobals.scaleFactor = c.scaleFactor;
            });
            qor::as<hdi::core::Checkbox>(A(auxp::Foreshorten)).setChecked(c.foreshorten);
            ASSERT_TRUE(enter(A(auxp::DistanceField), "40"));
            const auto clear = [&] {
                run([&] {
                    for (const qorhost::ArtId id : doc.allArt()) doc.dispose(id);
                });
            };
            const std::vector<ArtboardPoint> drawn = anchors(square({300, 300}, 40));
            ASSERT_TRUE(click(A(auxp::Move)));
            const std::vector<ArtboardPoint> moved = allAnchors();
            ASSERT_EQ(moved.size(), 4u);
            const double far = 40 * c.scaleFactor * (c.foreshorten ? v.view.zScale : 1);
            EXPECT_NEAR(moved[0].distanceTo(drawn[0]), far, 1e-6);
            clear();
            square({300, 300}, 40);
            ASSERT_TRUE(click(A(auxp::Extrude)));
            // The solid shows the square and the corners of its far face that are not hidden: each one a corner
            // of the square or of the moved square, and some of the moved square.
            std::size_t farCorners = 0;
            for (const ArtboardPoint p : allAnchors()) {
                const auto near = [&](ArtboardPoint q) { return q.equalsWithin(p, 1e-6); };
                const bool onFar = std::any_of(moved.begin(), moved.end(), near);
                EXPECT_TRUE(onFar || std::any_of(drawn.begin(), drawn.end(), near))
                    << "(" << p.x << ", " << p.y << ") is a corner of neither square";
                if (onFar) ++farCorners;
            }
            EXPECT_GE(farCorners, 2u);
            clear();
        }
    gGlobals.scaleFactor = 1;
}

TEST_F(AuxPanelTest, ExtrudeMakesASolidAlongTheAuxiliaryDepthAxis) {
    run([&] { aux() = qor::rotateProjection(aux(), qor::kAxisY, 40, hdi::core::kUnsetPoint); });
    square({300, 300}, 60);
    ASSERT_TRUE(click(A(auxp::Project)));
    const int count = artCount();
    ASSERT_TRUE(enter(A(auxp::DistanceField), "50"));
    ASSERT_TRUE(click(A(auxp::Extrude)));
    EXPECT_GT(artCount(), count);
    qorhost::UndoHistory* h = session.host().undoHistory();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->undoText(), "Undo Extrude");
}

// ---- flyout -------------------------------------------------------------------------------------------

TEST_F(AuxPanelTest, FlyoutTurnsAndReversesTheAuxiliaryProjection) {
    const Projection start = qor::rotateProjection(gGlobals.currentProjection, qor::kAxisX, 20, hdi::core::kUnsetPoint);
    run([&] { aux() = start; });
    ASSERT_TRUE(flyout("Reverse all axes"));
    EXPECT_NEAR(aux().zAxis.smallestDifference(start.zAxis).asDegrees(), 180, 1e-9);
    ASSERT_TRUE(flyout("Reverse all axes"));
    expectSameView(aux(), start, 1e-9);
    // Twice from the isometric view: the very spin and directions it had.
    run([&] { aux() = gGlobals.currentProjection; });
    ASSERT_TRUE(flyout("Reverse all axes"));
    EXPECT_EQ(aux().viewSpin, 180);
    ASSERT_TRUE(flyout("Reverse all axes"));
    EXPECT_EQ(aux().viewSpin, 0);
    EXPECT_NEAR(aux().zAxis.asDegrees(), 30, 1e-9);
    run([&] { aux() = start; });
    for (const char* axis : {"Z", "Y", "X"}) {
        ASSERT_TRUE(flyout("Rotate 90" + kDeg + " on " + axis + " axis"));
        ASSERT_TRUE(flyout("Rotate -90" + kDeg + " on " + axis + " axis"));
        expectSameView(aux(), start, 1e-6);
        ASSERT_TRUE(flyout("Rotate 180" + kDeg + " on " + axis + " axis"));
        ASSERT_TRUE(flyout("Rotate 180" + kDeg + " on " + axis + " axis"));
        expectSameView(aux(), start, 1e-6);
    }
    // A quarter turn about Z lays X where Y was drawn (as lines).
    ASSERT_TRUE(flyout("Rotate 90" + kDeg + " on Z axis"));
    EXPECT_NE(aux().xAxis.smallestDifference(start.xAxis).asDegrees(), 0);
    EXPECT_NE(info().find("Tilt: "), std::string::npos);
}

// Turns that end at one view read the same, with every direction and the spin in -180 (excluded) to 180, and
// the preset saved at that view is shown after either. The two ways to each view store its angles differently
// (X at 150 or at -210, a spin of 0 or of -360).
TEST_F(AuxPanelTest, OneViewReadsOneWayAndShowsItsPreset) {
    const std::string x90 = "Rotate 90" + kDeg + " on X axis", y90 = "Rotate 90" + kDeg + " on Y axis";
    const std::string z90 = "Rotate 90" + kDeg + " on Z axis", y90n = "Rotate -90" + kDeg + " on Y axis";
    const std::string x180 = "Rotate 180" + kDeg + " on X axis", y180 = "Rotate 180" + kDeg + " on Y axis";
    const std::string z180 = "Rotate 180" + kDeg + " on Z axis", reverse = "Reverse all axes";
    struct Case {
        std::vector<std::string> first, second;
        std::string axes, angles;  // the two lines of the text
    };
    const Case cases[] = {
        {{}, {reverse, reverse}, "X: -30, Y: -90, Z: 30", "Tilt: 35.26439, Turn: 45, Spin: 0"},
        {{y180}, {x180, z180}, "X: 150, Y: -90, Z: -150", "Tilt: 35.26439, Turn: -135, Spin: 0"},
        {{z180}, {y180, x180}, "X: 150, Y: 90, Z: 30", "Tilt: -35.26439, Turn: 135, Spin: 180"},
        {{x90, z90}, {z90, y90n}, "X: -150, Y: -30, Z: 90", "Tilt: -35.26439, Turn: -45, Spin: 60"},
        {{x90, y90}, {z90, x90}, "X: 90, Y: 30, Z: 150", "Tilt: 35.26439, Turn: 45, Spin: 120"},
        {{y180, z90}, {z90, x180}, "X: 90, Y: 150, Z: -150", "Tilt: 35.26439, Turn: -45, Spin: -120"},
    };
    // The degree sign after every number.
    const auto withDegrees = [](std::string line) {
        for (std::size_t at = 0; (at = line.find(',', at)) != std::string::npos; at += 3)
            line.insert(at, kDeg);
        return line + kDeg;
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string text = "\n" + withDegrees(c.axes) + "\n" + withDegrees(c.angles);
        const std::string name = "View " + std::to_string(++n);
        SCOPED_TRACE(name);
        run([&] { aux() = gGlobals.currentProjection; });
        for (const std::string& title : c.first) ASSERT_TRUE(flyout(title)) << title;
        EXPECT_EQ(info(), text);
        ui().onDialog("", [name](qorhost::Interface& u, QorHandle d) {
            u.setText(u.findAt(d, 30, 45), name);
            u.pressOK(d);
        }, true);
        ASSERT_TRUE(click(A(auxp::SavePreset))) << ui().lastRefusal();
        EXPECT_TRUE(newAlerts().empty());

        run([&] { aux() = gGlobals.currentProjection; });
        for (const std::string& title : c.second) ASSERT_TRUE(flyout(title)) << title;
        EXPECT_EQ(info(), text);
        const hdi::core::PopupMenu popup = qor::as<hdi::core::PopupMenu>(A(auxp::PresetPopup));
        EXPECT_FALSE(popup.hasBlankEntry());
        EXPECT_EQ(popup.chosenEntry().title, name);
    }
}

TEST_F(AuxPanelTest, ApplyToProjectionPanelChecksTheView) {
    for (const ApplyViewCase& c : kApplyViewCases) {
        run([&] {
            plugin().setProjectionFromTiltTurn(35.26439, 45);
            aux() = gGlobals.currentProjection;
            aux().viewTilt = c.tilt;
            aux().viewTurn = c.turn;
            aux().viewSpin = c.spin;
        });
        newAlerts();
        ASSERT_TRUE(flyout("Apply to Projection panel"));
        expectViewApplied(c);
    }
}

// A path's tag read by Evaluate, looking (nearly) straight down Y from above and from below: a tilt the panel
// shows as 90 either way is applied at the tilt the Projection panel keeps, 89 or -89, with the field's
// message, and the turn survives: the view is the one the Projection panel gives for those values typed into
// its fields. A tilt shown as 89 is applied as it is, without a word.
TEST_F(AuxPanelTest, ApplyKeepsTheTurnOfAViewShownStraightDownY) {
    struct Case {
        double tilt;
        std::string shown;
        const char* told;
        const char* applied;
    };
    const Case cases[] = {
        {89.99996, "Tilt: 90" + kDeg + ", Turn: 30" + kDeg, "Tilt value must be between -89 and 89", "89"},
        {-89.99996, "Tilt: -90" + kDeg + ", Turn: 30" + kDeg, "Tilt value must be between -89 and 89", "-89"},
        {89.00004, "Tilt: 89" + kDeg + ", Turn: 30" + kDeg, nullptr, "89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        run([&] { plugin().setProjectionFromTiltTurn(35.26439, 45); });
        const Art a = square({300, 300}, 80);
        run([&] { qor::writeArtProjectionTag(a, qor::makeProjection(c.tilt, 30, 0), 0, true); });
        ASSERT_TRUE(click(A(auxp::Evaluate)));
        EXPECT_NE(info().find(c.shown), std::string::npos) << info();
        newAlerts();
        ASSERT_TRUE(flyout("Apply to Projection panel"));
        EXPECT_EQ(newAlerts(), c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        EXPECT_EQ(record(plugin().ui.projection[qor::proj::TiltField]).text, c.applied);
        EXPECT_EQ(record(plugin().ui.projection[qor::proj::TurnField]).text, "30");
        const Projection applied = gGlobals.currentProjection;
        EXPECT_NEAR(applied.viewTurn, 30, 1e-9);
        EXPECT_NEAR(applied.viewSpin, 0, 1e-9);
        ASSERT_TRUE(enter(plugin().ui.projection[qor::proj::TiltField], "20"));
        ASSERT_TRUE(enter(plugin().ui.projection[qor::proj::TurnField], "30"));
        ASSERT_TRUE(enter(plugin().ui.projection[qor::proj::TiltField], c.applied));
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_TRUE(gGlobals.currentProjection == applied);
        run([&] { Art(a).dispose(); });
    }
}

// Turns that end where they began, from the view a new document gives the panel: the panel reads Spin 0 and
// names the preset saved there, and "Apply to Projection panel" applies that view (what is left of the spin
// lies in digits no panel shows). A quarter turn about Z leaves a spin that is still refused.
TEST_F(AuxPanelTest, TurnsTakenBackApplyTheViewThePanelShows) {
    const auto turn = [](const char* degrees, const char* axis) {
        return std::string("Rotate ") + degrees + kDeg + " on " + axis + " axis";
    };
    struct Case {
        const char* name;
        std::vector<std::string> turns;
        const char* alert;  // nullptr: applied
    };
    const Case cases[] = {
        {"Z 90 and back", {turn("90", "Z"), turn("-90", "Z")}, nullptr},
        {"X 90 and back", {turn("90", "X"), turn("-90", "X")}, nullptr},
        {"Z 180 twice", {turn("180", "Z"), turn("180", "Z")}, nullptr},
        {"X 180 twice", {turn("180", "X"), turn("180", "X")}, nullptr},
        {"four quarter turns about Z", {turn("90", "Z"), turn("90", "Z"), turn("90", "Z"), turn("90", "Z")}, nullptr},
        {"four quarter turns about X", {turn("90", "X"), turn("90", "X"), turn("90", "X"), turn("90", "X")}, nullptr},
        {"a quarter turn about Z", {turn("90", "Z")}, "Cannot apply a main projection without a vertical Y axis"},
    };
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.newDocument("Untitled-" + std::to_string(++n));
        session.flush();
        ui().onDialog("", [](qorhost::Interface& u, QorHandle d) {
            u.setText(u.findAt(d, 30, 45), "Isometric");
            u.pressOK(d);
        }, true);
        ASSERT_TRUE(click(A(auxp::SavePreset))) << ui().lastRefusal();
        ASSERT_TRUE(enter(plugin().ui.projection[qor::proj::TiltField], "20"));
        ASSERT_TRUE(enter(plugin().ui.projection[qor::proj::TurnField], "30"));
        newAlerts();
        for (const std::string& title : c.turns) ASSERT_TRUE(flyout(title)) << title;
        const hdi::core::PopupMenu popup = qor::as<hdi::core::PopupMenu>(A(auxp::PresetPopup));
        ASSERT_TRUE(flyout("Apply to Projection panel"));
        if (c.alert) {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{c.alert});
            EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 20, 1e-9);
            continue;
        }
        EXPECT_NE(info().find("Spin: 0" + kDeg), std::string::npos) << info();
        EXPECT_FALSE(popup.hasBlankEntry());
        EXPECT_EQ(popup.chosenEntry().title, "Isometric");
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 35.26439, 1e-5);
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 45, 1e-5);
        EXPECT_EQ(gGlobals.currentProjection.viewSpin, 0);
        EXPECT_NEAR(gGlobals.currentProjection.yAxis.asDegrees(), -90, 1e-9) << "Y upright";
    }
}

// "Apply to Projection panel" with a view that is the document's already, as the document keeps it, changes
// nothing: no undo step, the view keeps its own values, the document stays byte for byte. The view itself,
// the view Evaluate reads back from a tag (which keeps it in single precision), and the view turned a quarter
// about an axis and back.
TEST_F(AuxPanelTest, ApplyingTheDocumentsViewChangesNothing) {
    const std::string z90 = "Rotate 90" + kDeg + " on Z axis", z90n = "Rotate -90" + kDeg + " on Z axis";
    const Projection view = gGlobals.currentProjection;
    const qorhost::UndoHistory& h = *session.host().undoHistory();
    struct Case {
        const char* what;
        std::function<void()> makeAux;
    };
    const Case cases[] = {
        {"the view", [] {}},
        {"read from a tag",
         [&] {
             square({300, 300}, 80);
             ASSERT_TRUE(click(A(auxp::Project)));
             ASSERT_TRUE(click(A(auxp::Evaluate)));
             ASSERT_EQ(plugin().auxPanel.auxInfoNote, "Projection read from object tag");
             ASSERT_NE(aux().viewTilt, view.viewTilt) << "a tilt the tag rounds";
         }},
        {"turned and back",
         [&] {
             run([&] { aux() = gGlobals.currentProjection; });
             ASSERT_TRUE(flyout(z90));
             ASSERT_TRUE(flyout(z90n));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.makeAux();
        const std::size_t steps = h.undoCount();
        const std::string saved = qorhost::writeNative(*session.document());
        ASSERT_TRUE(flyout("Apply to Projection panel"));
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_EQ(h.undoCount(), steps);
        EXPECT_TRUE(gGlobals.currentProjection == view);
        EXPECT_TRUE(qorhost::writeNative(*session.document()) == saved);
    }
}

// With another view in the document, "Apply to Projection panel" gives it exactly the tilt and turn of the
// auxiliary view as one undo step; undo brings back the view typed and redo the view applied, bit for bit.
TEST_F(AuxPanelTest, ApplyingAnotherViewIsOneStepUndoneAndRedoneExactly) {
    const qorhost::UndoHistory& h = *session.host().undoHistory();
    run([&] { aux() = gGlobals.currentProjection; });
    ASSERT_TRUE(flyout("Rotate 90" + kDeg + " on Y axis"));  // a turn beyond 90, applied less 90
    const double tilt = aux().viewTilt, turn = aux().viewTurn - 90;
    ASSERT_TRUE(enter(plugin().ui.projection[qor::proj::TiltField], "20"));
    ASSERT_TRUE(enter(plugin().ui.projection[qor::proj::TurnField], "30"));
    const Projection typed = gGlobals.currentProjection;
    const std::size_t steps = h.undoCount();
    ASSERT_TRUE(flyout("Apply to Projection panel"));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(gGlobals.currentProjection.viewTilt, tilt);
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, turn, 1e-12);
    const Projection applied = gGlobals.currentProjection;
    EXPECT_EQ(h.undoCount(), steps + 1);
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(gGlobals.currentProjection == typed);
    ASSERT_TRUE(session.redo());
    // The isometric view applied: its axes come back exactly.
    EXPECT_EQ(gGlobals.currentProjection.xAxis, applied.xAxis);
    EXPECT_EQ(gGlobals.currentProjection.zAxis, applied.zAxis);
}

TEST_F(AuxPanelTest, ToolsBoxAndDragKeyAKeepEachOtherInStep) {
    ASSERT_TRUE(click(A(auxp::ToolsBox)));
    EXPECT_TRUE(gGlobals.useAuxProjectionForTools);
    run([&] { plugin().onDragKeyAuxProjection(); });
    EXPECT_FALSE(gGlobals.useAuxProjectionForTools);
    EXPECT_FALSE(qor::as<hdi::core::Checkbox>(A(auxp::ToolsBox)).checked());
}

// ---- Evaluate ---------------------------------------------------------------------------------------------

// Art drawn with a projection turned about one axis of the current view, along two axes of it: Evaluate
// gives that projection back.
TEST_F(AuxPanelTest, EdgesAlongAnAxisOfTheViewGiveTheirProjectionBack) {
    struct Case {
        int axis;            // the turn about X or Y of the current view; Z: a quarter turn about Y first
        double angle;
        const char* suffix;  // of the note
        const char* row;     // the transformation value's operation row
        double orientation;
    };
    const Case cases[] = {
        {qor::kAxisX, 25, " on X", "R X ", 5}, {qor::kAxisX, -60, " on X", "R X ", 5},
        {qor::kAxisY, 35, " on Y", "R Y ", 5}, {qor::kAxisY, -20, " on Y", "R Y ", 5},
        {qor::kAxisZ, 30, " on Z", "R X ", 6}, {qor::kAxisZ, -45, " on Z", "R X ", 6},
    };
    const Projection v = gGlobals.currentProjection;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + " " + std::to_string(c.angle));
        const Projection known =
            c.axis == qor::kAxisZ
                ? qor::rotateProjection(qor::rotateProjection(v, qor::kAxisY, 90, hdi::core::kUnsetPoint), qor::kAxisX,
                                        c.angle, hdi::core::kUnsetPoint)
                : qor::rotateProjection(v, c.axis, c.angle, hdi::core::kUnsetPoint);
        // The long edge along the kept axis line, the short one along another axis of the turned view.
        const Angle kept = c.axis == qor::kAxisY ? known.yAxis : known.xAxis;
        const Angle other = c.axis == qor::kAxisY ? known.xAxis : known.yAxis;
        const Art a = parallelogram({300, 300}, kept, other);
        run([&] { aux() = v; });
        ASSERT_TRUE(click(A(auxp::Evaluate)));
        expectSameView(aux(), known, 1e-6);
        const std::string note = plugin().auxPanel.auxInfoNote;
        EXPECT_EQ(note.rfind("Rotated ", 0), 0u) << note;
        EXPECT_EQ(note.substr(note.size() - 5), c.suffix);
        EXPECT_EQ(info().substr(0, note.size() + 1), note + "\n");
        // The value rebuilds it on an object: the view, no offsets, the orientation and one turn.
        const std::string value = plugin().auxPanel.evaluatedTransformValue;
        const std::string head = "35.264389682754654~45~0|0~0~0~0~0~" + std::to_string(static_cast<int>(c.orientation)) + "|" + c.row;
        EXPECT_EQ(value.substr(0, head.size()), head) << value;
        // The path now carries the projection found.
        const qor::ArtProjectionTag t = tag(a);
        ASSERT_TRUE(t.valid);
        EXPECT_NEAR(t.spin, aux().viewSpin, 1e-3);
        EXPECT_TRUE(t.foreshorten);
        run([&] { Art(a).dispose(); });
    }
}

TEST_F(AuxPanelTest, EdgesOffTheAxesGiveAnApproximateViewAndHandOverToTheAxisTool) {
    // Edges at 10 and 125 degrees: no axis of the isometric view within a degree.
    for (auto [e, o] : {std::pair{10.0, 125.0}, std::pair{100.0, 20.0}, std::pair{170.0, 65.0}}) {
        SCOPED_TRACE(std::to_string(e) + " " + std::to_string(o));
        const Art a = parallelogram({300, 300}, Angle::degrees(e), Angle::degrees(o));
        ASSERT_TRUE(click(A(auxp::Evaluate)));
        EXPECT_EQ(plugin().auxPanel.auxInfoNote, "Rotation undetermined, refine with Axis tool");
        EXPECT_EQ(plugin().auxPanel.evaluatedTransformValue, "");
        EXPECT_TRUE(plugin().tools[qor::Plugin::kAuxAxisTool].isSelected());
        // Two axes of the view found lie along the two edges, within the tolerance of a degree.
        int matched = 0;
        for (Angle edge : {Angle::degrees(e), Angle::degrees(o)})
            for (Angle axis : {aux().xAxis, aux().yAxis, aux().zAxis}) {
                const double d = edge.smallestDifference(axis).asDegrees();
                if (std::min(d, 180 - d) < 1) ++matched;
            }
        EXPECT_EQ(matched, 2);
        run([&] { Art(a).dispose(); });
    }
}

TEST_F(AuxPanelTest, TagsAreReadWrittenWithAltAndDroppedWithShift) {
    const Projection tagged = qor::rotateProjection(gGlobals.currentProjection, qor::kAxisY, 30, hdi::core::kUnsetPoint);
    const Art a = parallelogram({300, 300}, gGlobals.currentProjection.xAxis, gGlobals.currentProjection.yAxis);
    run([&] { qor::writeArtProjectionTag(a, tagged, 12, false); });
    ASSERT_TRUE(click(A(auxp::Evaluate)));
    EXPECT_EQ(plugin().auxPanel.auxInfoNote, "Projection read from object tag");
    EXPECT_EQ(info().rfind("Projection read from object tag\nX: ", 0), 0u);
    EXPECT_NEAR(aux().viewSpin, tagged.viewSpin, 1e-3);
    EXPECT_FALSE(qor::as<hdi::core::Checkbox>(A(auxp::Foreshorten)).checked());
    // A tag an older document wrote with a spin of a whole turn: the same view, its spin read as 0.
    run([&] {
        const Projection whole = qor::makeProjection(tagged.viewTilt, tagged.viewTurn, tagged.viewSpin + 360);
        qor::writeArtProjectionTag(a, whole, 12, false);
    });
    ASSERT_TRUE(click(A(auxp::Evaluate)));
    EXPECT_NEAR(aux().viewSpin, tagged.viewSpin, 1e-3);
    EXPECT_NE(info().find("Spin: " + qor::formatNumber(tagged.viewSpin, 5, 1e-4)), std::string::npos) << info();
    run([&] { qor::writeArtProjectionTag(a, tagged, 12, false); });

    // Shift: the tag goes and the edges (along X and Y of the view) give the view itself.
    ASSERT_TRUE(click(A(auxp::Evaluate), kShift));
    EXPECT_EQ(plugin().auxPanel.auxInfoNote.rfind("Rotated 0", 0), 0u);
    expectSameView(aux(), gGlobals.currentProjection, 1e-6);

    // Alt: the path takes the auxiliary projection with the typed depth; the panel is left as it was.
    run([&] { aux() = tagged; });
    ASSERT_TRUE(enter(A(auxp::DistanceField), "9"));
    const std::string before = info();
    ASSERT_TRUE(click(A(auxp::Evaluate), kAlt));
    const qor::ArtProjectionTag t = tag(a);
    ASSERT_TRUE(t.valid);
    EXPECT_NEAR(t.spin, tagged.viewSpin, 1e-3);
    EXPECT_NEAR(t.depth, 9, 1e-6);
    EXPECT_EQ(info(), before);
}

// A document another program saved with the whole numbers of its tags as integers: the plate's tag holds
// {"integer": 135} for "mvTurn", 0 for "mvSpin", 300 for "mvPathLength" (its outline's length), 24 for
// "mvExtrude". Evaluate reads the view the tag gives, says so, and the tag stays on the plate.
TEST_F(AuxPanelTest, ATagHoldingWholeNumbersAsIntegersIsRead) {
    std::ifstream in(std::string(QOR_TEST_FIXTURES) + "/documents/integer-records.qor.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty());
    while (session.document()) ASSERT_TRUE(session.closeDocument());
    session.addDocument(qorhost::readNative(text, "integer-records.qor.json"));
    const std::vector<qorhost::ArtId> plates = session.document()->findByName("Plate");
    ASSERT_EQ(plates.size(), 1u);
    Art plate(plates.front());
    qorsuite::DictValue turn;
    for (const auto& [key, tag] : plate.dictionary().value().dictionary)
        for (const auto& [k, v] : tag.dictionary)
            if (key == qor::kArtTagKey && k == "mvTurn") turn = v;
    ASSERT_EQ(turn, qorsuite::DictValue::ofInteger(135)) << "the fixture holds integers";
    run([&] {
        hdi::core::currentDocument()->deselectAll();
        plate.select();
        aux() = gGlobals.currentProjection;
    });
    qor::as<hdi::core::Checkbox>(A(auxp::Foreshorten)).setChecked(true);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(click(A(auxp::Evaluate)));
        EXPECT_EQ(plugin().auxPanel.auxInfoNote, "Projection read from object tag");
        // The isometric view turned a quarter about Y: the X axis to 30° on screen, Z to 150°, Y straight up.
        EXPECT_NEAR(aux().viewTilt, 35.26439, 1e-4);
        EXPECT_NEAR(aux().viewTurn, 135, 1e-9);
        EXPECT_NEAR(aux().viewSpin, 0, 1e-9);
        EXPECT_NEAR(aux().xAxis.smallestDifference(Angle::degrees(30)).asDegrees(), 0, 1e-3);
        EXPECT_NEAR(aux().zAxis.smallestDifference(Angle::degrees(150)).asDegrees(), 0, 1e-3);
        EXPECT_NEAR(aux().yAxis.smallestDifference(Angle::degrees(-90)).asDegrees(), 0, 1e-3);
        EXPECT_FALSE(qor::as<hdi::core::Checkbox>(A(auxp::Foreshorten)).checked());
        EXPECT_TRUE(plate.dictionary().containsKey(qor::kArtTagKey)) << "the tag stays";
        EXPECT_TRUE(tag(plate).valid);
        EXPECT_EQ(tag(plate).depth, 24);
        ASSERT_TRUE(flyout("Rotate 90" + kDeg + " on X axis"));
    }
    EXPECT_TRUE(newAlerts().empty());
}

// A tag damaged in a file (an infinity the host stored as the largest single value, an angle of thousands of
// turns) gives no view: Evaluate finds the view from the art's edges, as for untagged art.
TEST_F(AuxPanelTest, ADamagedTagGivesNoView) {
    const Art a = parallelogram({300, 300}, gGlobals.currentProjection.xAxis, gGlobals.currentProjection.yAxis);
    const std::function<void(hdi::core::ai::Dictionary&)> damages[] = {
        [](hdi::core::ai::Dictionary& t) { t.setReal("mvTilt", std::numeric_limits<float>::max()); },
        [](hdi::core::ai::Dictionary& t) { t.setInteger("mvTurn", 1000000); },
    };
    for (const auto& damage : damages) {
        const Projection turned = qor::rotateProjection(gGlobals.currentProjection, qor::kAxisY, 30, hdi::core::kUnsetPoint);
        run([&] {
            aux() = turned;
            qor::writeArtProjectionTag(a, turned, 0, true);
            hdi::core::ai::Dictionary t;
            ASSERT_TRUE(Art(a).dictionary().getDictionary(qor::kArtTagKey, t));
            damage(t);
        });
        ASSERT_TRUE(click(A(auxp::Evaluate)));
        EXPECT_EQ(plugin().auxPanel.auxInfoNote.rfind("Rotated 0", 0), 0u) << plugin().auxPanel.auxInfoNote;
        expectSameView(aux(), gGlobals.currentProjection, 1e-6);
    }
}

// "Project to Right" tags a compound path on itself. Evaluate with the compound path selected reads that tag
// (a ring has no straight edge to go by; a plate's edges along the view's axes would read as a turn of 0)
// and tags no member; the tags that Alt and the edges after Shift write go onto the compound path too.
TEST_F(AuxPanelTest, ACompoundPathsTagIsReadAndWrittenOnTheCompoundPath) {
    struct Case {
        const char* what;
        std::vector<std::vector<hdi::core::ArtboardSegPoint>> outlines;
    };
    const Case cases[] = {
        {"ring", {qorhost::ellipseSegments({100, 100, 200, 200}), qorhost::ellipseSegments({130, 130, 170, 170})}},
        {"plate", {qorhost::rectangleSegments({100, 100, 300, 200}), qorhost::rectangleSegments({150, 130, 180, 160})}},
    };
    qorhost::Document& doc = *session.document();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (qorhost::ArtId x : doc.children(doc.currentLayer())) run([&] { doc.dispose(x); });
        qorhost::ArtId id = qorhost::kNoArt;
        std::vector<Art> members;
        run([&] {
            id = doc.newArt(qorhost::ArtKind::CompoundPath, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
            for (const auto& o : c.outlines)
                members.emplace_back(doc.newPath(o, true, qorhost::PaintOrder::InsideOnBottom, id));
            doc.deselectAll();
            doc.select(id);
        });
        const Art compound(id);
        ASSERT_EQ(session.invokeMenu("Project to Right", "Axonometric"), qorhost::Session::MenuResult::Invoked);
        const qor::ArtProjectionTag projected = tag(compound);
        ASSERT_TRUE(projected.valid) << "the menu tags the compound path";
        const auto memberTagged = [&] {
            for (const Art& m : members)
                if (m.dictionary().containsKey(qor::kArtTagKey)) return true;
            return false;
        };
        run([&] { aux() = gGlobals.currentProjection; });

        ASSERT_TRUE(click(A(auxp::Evaluate)));
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_EQ(plugin().auxPanel.auxInfoNote, "Projection read from object tag");
        EXPECT_NEAR(aux().viewTilt, projected.tilt, 1e-4);
        EXPECT_NEAR(aux().viewTurn, projected.turn, 1e-4);
        EXPECT_NEAR(aux().viewSpin, projected.spin, 1e-4);
        EXPECT_FALSE(memberTagged());

        const Projection turned = qor::rotateProjection(gGlobals.currentProjection, qor::kAxisY, 30, hdi::core::kUnsetPoint);
        run([&] { aux() = turned; });
        ASSERT_TRUE(click(A(auxp::Evaluate), kAlt));
        EXPECT_NEAR(tag(compound).spin, turned.viewSpin, 1e-3);
        EXPECT_FALSE(memberTagged());

        ASSERT_TRUE(click(A(auxp::Evaluate), kShift));
        if (std::string(c.what) == "ring") {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{"Could not determine a projection from this art"});
            EXPECT_FALSE(compound.dictionary().containsKey(qor::kArtTagKey)) << "Shift dropped it";
        } else {
            EXPECT_EQ(plugin().auxPanel.auxInfoNote.rfind("Rotated 0", 0), 0u) << plugin().auxPanel.auxInfoNote;
            EXPECT_NEAR(tag(compound).spin, aux().viewSpin, 1e-3) << "the view found tags the compound path";
        }
        EXPECT_FALSE(memberTagged());
    }
}

TEST_F(AuxPanelTest, ArtWithoutTwoStraightEdgesIsRefused) {
    Art ellipse, grouped;
    run([&] {
        ellipse = Art::newEllipse(ArtboardPoint{200, 200}, 80, 40);
        hdi::core::currentDocument()->deselectAll();
        ellipse.select();
    });
    ASSERT_TRUE(click(A(auxp::Evaluate)));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Could not determine a projection from this art"});
    // An untagged path in an untagged group: the group is looked at, and it is no path.
    run([&] {
        const Art group(hdi::core::kGroupArt, hdi::core::kPlaceInsideOnTop);
        grouped = Art::newRect(hdi::core::ArtboardRect{400, 400, 500, 450}, group);
        hdi::core::currentDocument()->deselectAll();
        grouped.select();
    });
    ASSERT_TRUE(click(A(auxp::Evaluate)));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Could not determine a projection from this art"});
    // Nothing selected: nothing happens, nothing is said.
    run([&] { hdi::core::currentDocument()->deselectAll(); });
    const Projection before = aux();
    ASSERT_TRUE(click(A(auxp::Evaluate)));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(aux(), before);
}

}  // namespace
}  // namespace uitest
