// Extruding art along a direction that lies in its own face would build a solid of no depth, a sheet lying on
// the face: every command that extrudes tells the user and changes nothing. The art's face is the one it was
// projected or drawn on; flat art has none and extrudes along any direction. Each face holds two axes of the
// view: the top face X and Z, the right face Z and Y, the left face X and Y.

#include "panels_fixture.h"

#include "core/host_actions.h"
#include "engine/edge_on.h"
#include "ui/aux_projection_panel.h"

#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/action_manager.h"
#include "platform/values/segpoint.h"

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using uitest::PanelsTest;
namespace auxp = qor::auxp;
namespace extr = qor::extr;

enum Axis { X, Y, Z };

class ExtrudeInOwnFace : public PanelsTest {
protected:
    static constexpr ArtboardPoint kAt{300, 300};

    ExtrudeInOwnFace() {
        gGlobals.useRefPts = false;
        gGlobals.stylizeProjection = false;
        EXPECT_TRUE(ui().showWindow(plugin().ui.auxProjection.window.handle())) << ui().lastRefusal();
        session.setRecording(true);
    }
    qorhost::Document& doc() { return *session.document(); }

    void clear() {
        session.host().runEvent([&] {
            for (const qorhost::ArtId id : doc().allArt()) doc().dispose(id);
        });
    }
    // A square of side 40 about kAt, alone in the selection.
    void square() {
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({280, 280}), ArtboardSegPoint({320, 280}),
                                                 ArtboardSegPoint({320, 320}), ArtboardSegPoint({280, 320})};
        session.host().runEvent([&] {
            doc().deselectAll();
            doc().select(doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer()));
        });
    }
    std::vector<qorhost::ArtId> selected() {
        std::vector<qorhost::ArtId> out;
        for (const qorhost::ArtId id : doc().allArt())
            if (doc().isSelected(id)) out.push_back(id);
        return out;
    }
    static std::string formatAngle(double a) {
        std::ostringstream s;
        s << std::setprecision(10) << a;
        return s.str();
    }
    void selectAll() {
        session.host().runEvent([&] {
            for (const qorhost::ArtId id : doc().allArt()) doc().select(id);
        });
    }
    // The compass button of the Extrude panel that points along the axis in the isometric view from above.
    void compass(Axis a) {
        ASSERT_TRUE(click(state().extrude[a == Z ? extr::Compass3 : a == X ? extr::Compass6 : extr::Compass5]));
    }
};

TEST_F(ExtrudeInOwnFace, EveryExtrusionAlongADirectionInTheArtsOwnFaceIsRefused) {
    struct Art {
        const char* name;
        std::vector<Axis> face;  // the axes its face holds; none for flat art
        std::function<void()> make;
    };
    const auto projected = [&](const char* menu) {
        return [&, menu] {
            square();
            ASSERT_EQ(session.invokeMenu(menu, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        };
    };
    const Art arts[] = {
        {"art projected onto the top face", {X, Z}, projected("Project to Top (Right)")},
        {"art projected onto the right face", {Z, Y}, projected("Project to Right")},
        {"art projected onto the left face", {X, Y}, projected("Project to Left")},
        {"a rectangle drawn on the top face", {X, Z},
         [&] {
             ASSERT_TRUE(session.selectTool("QorRectTool"));
             const ArtboardPoint away{600, 600};
             session.hover(away);
             for (int i = 0; i < 3 && plugin().faceCode != 7; ++i) {
                 session.hover(away, 2);
                 session.hover(away);
             }
             session.mouseDown({280, 290});
             session.dragTo({300, 300});
             session.dragTo({320, 310});
             session.mouseUp({320, 310});
             selectAll();
         }},
        {"flat art", {}, [&] { square(); }},
    };
    struct Caller {
        const char* name;
        std::vector<Axis> directions;
        std::function<void(Axis)> act;
    };
    const auto play = [&](Axis a) {
        AIActionValueBlock block;
        const std::vector<std::pair<const char*, std::variant<std::int32_t, double, std::string, bool>>> values{
            {"mode", std::int32_t{qor::kExtrudeAction}},
            {"dist", 20.0},
            {"angl", 0.0},
            {"face", std::string(a == Z ? "Qor Left" : a == X ? "Qor Right" : "Qor Top (Right)")},
            {"fsht", false}};
        for (const auto& [k, v] : values) block.values[qorhost::fourCC(k)] = v;
        ASSERT_EQ(session.playAction(qor::actionEvents()[qor::kExtrudeAction - 1].eventId, block, false), kQorNoErr);
    };
    const Caller callers[] = {
        {"Extrude Path", {X, Y, Z},
         [&](Axis a) {
             compass(a);
             ASSERT_EQ(session.invokeMenu("Extrude Path", "Axonometric"), qorhost::Session::MenuResult::Invoked);
         }},
        {"the Extrude panel's Extrude button", {X, Y, Z},
         [&](Axis a) {
             compass(a);
             ASSERT_TRUE(click(state().extrude[extr::ExtrudeButton]));
         }},
        {"Transform Again with the Extrude tool", {X, Y, Z},
         [&](Axis a) {
             compass(a);
             ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
             session.transformAgain();
         }},
        {"a played extrusion", {X, Y, Z}, play},
        {"an Extrude tool drag", {X, Y, Z},
         [&](Axis a) {
             ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
             const qor::Projection& v = gGlobals.currentProjection;
             const hdi::core::Angle along =
                 a == X ? v.xAxis : a == Z ? v.zAxis : v.yAxis + hdi::core::Angle::degrees(180);
             session.mouseDown(kAt);
             session.dragTo(kAt.moved(20, along));
             session.dragTo(kAt.moved(40, along));
             session.mouseUp(kAt.moved(40, along));
         }},
        // Its depth axis is Z: the view read from art on the left face.
        {"the Auxiliary Projection panel's Extrude", {Z},
         [&](Axis) { ASSERT_TRUE(click(plugin().ui.auxProjection[auxp::Extrude])); }},
    };
    // The auxiliary view: that of art projected onto the left face in the isometric view.
    square();
    ASSERT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
    ASSERT_TRUE(click(plugin().ui.auxProjection[auxp::Evaluate]));
    ASSERT_TRUE(enter(plugin().ui.auxProjection[auxp::DistanceField], "20"));

    for (const Caller& c : callers) {
        for (const Art& art : arts) {
            for (const Axis a : c.directions) {
                SCOPED_TRACE(std::string(c.name) + ", " + art.name + ", along " + "XYZ"[a]);
                clear();
                isometric();
                art.make();
                newAlerts();
                session.host().undoHistory()->clear();
                const std::string before = qorhost::writeNative(doc());
                const std::size_t recorded = session.recordedActions().size();
                c.act(a);
                const bool inFace = art.face.size() == 2 && (art.face[0] == a || art.face[1] == a);
                if (inFace) {
                    EXPECT_EQ(newAlerts(), std::vector<std::string>{qor::kExtrudeInOwnFace});
                    EXPECT_TRUE(qorhost::writeNative(doc()) == before) << "the drawing changed";
                    EXPECT_EQ(session.host().undoHistory()->undoCount(), 0u) << "an undo step";
                    EXPECT_EQ(session.recordedActions().size(), recorded) << "an action recorded";
                } else {
                    EXPECT_EQ(newAlerts(), std::vector<std::string>{});
                    EXPECT_FALSE(qorhost::writeNative(doc()) == before) << "nothing was extruded";
                    EXPECT_EQ(session.host().undoHistory()->undoCount(), 1u);
                }
            }
        }
    }
}

// A direction the view holds along no axis of its own (a free angle of the Extrude panel, kept for Extrude Path,
// Transform Again and a click of the Extrude tool, or played with no face) moves the art obliquely: it lies in
// the art's face only where it runs on the page along one of the face's own two axes. From above, from below and
// level, every caller extrudes art on each face along every other direction, and refuses those.
TEST_F(ExtrudeInOwnFace, AFreeDirectionLiesInTheArtsFaceOnlyAlongTheFacesOwnAxes) {
    struct Face {
        const char* menu;
        std::vector<double> ownAxes;  // the lines its two axes are drawn along, in degrees
    };
    struct View {
        const char* name;
        double tilt;
        std::vector<Face> faces;
        std::vector<double> angles;
    };
    // Isometric from above and from below, where the horizontal axes are drawn along the lines of 30 and 150
    // degrees and Y upright; level, where both are drawn level and only the side faces show.
    const std::vector<double> oblique{60, 0, 200, 31, 89.9, 30, 150, 330, 90, 30.00001};
    const View views[] = {
        {"from above", 35.26439,
         {{"Project to Top (Right)", {30, 150}}, {"Project to Right", {30, 90}}, {"Project to Left", {150, 90}}},
         oblique},
        {"from below", -35.26439,
         {{"Project to Bottom (Right)", {30, 150}}, {"Project to Right", {150, 90}}, {"Project to Left", {30, 90}}},
         oblique},
        {"level", 0, {{"Project to Right", {0, 90}}, {"Project to Left", {0, 90}}}, {60, 135, 89.9, 270}},
    };
    const auto along = [](double angle, const std::vector<double>& lines) {
        for (double line : lines) {
            const double d = std::fmod(std::fabs(angle - line), 180.0);
            if (std::min(d, 180 - d) < 1e-3) return true;
        }
        return false;
    };
    const hdi::core::ArtboardPoint aside{500, 150};
    // The direction the last operation left: the Extrude panel's button on other art (flat art, which extrudes
    // along any direction).
    const auto lastExtrusionAlong = [&](double angle, const std::vector<qorhost::ArtId>& art) {
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({480, 130}), ArtboardSegPoint({520, 130}),
                                                 ArtboardSegPoint({520, 170})};
        session.host().runEvent([&] {
            doc().deselectAll();
            doc().select(doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer()));
        });
        ASSERT_TRUE(enter(state().extrude[extr::AngleField], formatAngle(angle)));
        ASSERT_TRUE(click(state().extrude[extr::ExtrudeButton]));
        ASSERT_EQ(newAlerts(), std::vector<std::string>{});
        session.host().runEvent([&] {
            doc().deselectAll();
            for (const qorhost::ArtId id : art) doc().select(id);
        });
    };
    struct Caller {
        const char* name;
        std::function<void(double, const std::vector<qorhost::ArtId>&)> prepare, act;
    };
    const auto none = [](double, const std::vector<qorhost::ArtId>&) {};
    const Caller callers[] = {
        {"the Extrude panel's Extrude button",
         [&](double angle, const std::vector<qorhost::ArtId>&) {
             ASSERT_TRUE(enter(state().extrude[extr::AngleField], formatAngle(angle)));
         },
         [&](double, const std::vector<qorhost::ArtId>&) {
             ASSERT_TRUE(click(state().extrude[extr::ExtrudeButton]));
         }},
        {"Extrude Path", lastExtrusionAlong,
         [&](double, const std::vector<qorhost::ArtId>&) {
             ASSERT_EQ(session.invokeMenu("Extrude Path", "Axonometric"), qorhost::Session::MenuResult::Invoked);
         }},
        {"a click of the Extrude tool", lastExtrusionAlong,
         [&](double, const std::vector<qorhost::ArtId>&) {
             ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
             session.mouseDown(aside);
             session.mouseUp(aside);
         }},
        {"Transform Again with the Extrude tool", lastExtrusionAlong,
         [&](double, const std::vector<qorhost::ArtId>&) {
             ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
             session.transformAgain();
         }},
        {"a played extrusion of no face", none,
         [&](double angle, const std::vector<qorhost::ArtId>&) {
             AIActionValueBlock block;
             const std::vector<std::pair<const char*, std::variant<std::int32_t, double, std::string, bool>>>
                 values{{"mode", std::int32_t{qor::kExtrudeAction}},
                        {"dist", 20.0},
                        {"angl", angle},
                        {"face", std::string()},
                        {"fsht", false}};
             for (const auto& [k, v] : values) block.values[qorhost::fourCC(k)] = v;
             ASSERT_EQ(session.playAction(qor::actionEvents()[qor::kExtrudeAction - 1].eventId, block, false),
                       kQorNoErr);
         }},
    };
    ASSERT_TRUE(enter(state().extrude[extr::DistanceField], "20"));
    for (const View& v : views) {
        for (const Face& face : v.faces) {
            for (const double angle : v.angles) {
                // The played extrusion takes an angle as it stands; the panel's angle field reads it to 1e-4.
                for (const Caller& c : callers) {
                    // A level view draws every free direction along its level line (its free plane turns about
                    // the upright axis): a played 90 degrees extrudes level there, off its own face.
                    if (v.tilt == 0 && &c == &callers[4] && along(angle, {90})) continue;
                    SCOPED_TRACE(std::string(c.name) + ", " + v.name + ", " + face.menu + ", at " +
                                 formatAngle(angle));
                    clear();
                    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(v.tilt, 45); });
                    square();
                    ASSERT_EQ(session.invokeMenu(face.menu, "Axonometric"),
                              qorhost::Session::MenuResult::Invoked);
                    ASSERT_EQ(newAlerts(), std::vector<std::string>{});
                    const std::vector<qorhost::ArtId> art = selected();
                    c.prepare(angle, art);
                    newAlerts();
                    session.host().undoHistory()->clear();
                    const std::string before = qorhost::writeNative(doc());
                    const std::size_t recorded = session.recordedActions().size();
                    c.act(angle, art);
                    if (along(angle, face.ownAxes)) {
                        EXPECT_EQ(newAlerts(), std::vector<std::string>{qor::kExtrudeInOwnFace});
                        EXPECT_TRUE(qorhost::writeNative(doc()) == before) << "the drawing changed";
                        EXPECT_EQ(session.host().undoHistory()->undoCount(), 0u) << "an undo step";
                        EXPECT_EQ(session.recordedActions().size(), recorded) << "an action recorded";
                    } else {
                        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
                        EXPECT_FALSE(qorhost::writeNative(doc()) == before) << "nothing was extruded";
                        EXPECT_EQ(session.host().undoHistory()->undoCount(), 1u);
                    }
                }
            }
        }
    }
}

}  // namespace
