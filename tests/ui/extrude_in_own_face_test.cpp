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

#include <functional>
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

}  // namespace
