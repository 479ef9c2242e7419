// Every command that makes art on a face of the view or changes art within one, on a face the view shows
// edge-on: the Rectangle, Ellipse and Arc tools, their dialogs and played actions, the Scale, Rotate and Shear
// tools, dialogs, played actions and Transform Again, and an Axonometric Move along the line of sight. Each
// refuses with its message, once, and leaves the drawing, the undo history and the recorded actions as they
// were; a tool's readout says so while it is dragged. The Measure tool and the Information panel say that such
// a face cannot be measured in this view. Beside them, the open faces of the same views and views half a
// degree off edge-on, where every command still works.

#include "panels_fixture.h"

#include "core/host_actions.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "tools/measure_state.h"
#include "tools/tool_frame_state.h"
#include "ui/arc_dialog.h"
#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/shapes_state.h"
#include "ui/working_context_ui.h"

#include "platform/framework/ui/checkbox.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/action_manager.h"
#include "platform/values/segpoint.h"
#include "platform/values/text_lines.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using uitest::PanelsTest;
namespace auxp = qor::auxp;
namespace axisdlg = qor::axisdlg;
namespace movedlg = qor::movedlg;
namespace proj = qor::proj;

constexpr std::uint32_t kAlt = 2;
constexpr double kPi = 3.14159265358979323846;

// The bottom face is the top face of a view from below; at tilt 0 only a recording names it.
enum class Face { Left, Top, Bottom, Right };

// Whether the view of tilt t and turn u shows the face edge-on, worked out from the model's axes: a unit along X
// shows as (sin u, -cos u sin t) on the page (x right, y up), along Z as (cos u, sin u sin t), along Y as
// (0, -cos t); a face is seen edge-on when its two axes draw no area.
bool seenEdgeOn(Face f, double tilt, double turn) {
    const double t = tilt * kPi / 180, u = turn * kPi / 180;
    const double x[2] = {std::sin(u), -std::cos(u) * std::sin(t)}, z[2] = {std::cos(u), std::sin(u) * std::sin(t)},
                 y[2] = {0, -std::cos(t)};
    const auto area = [](const double* a, const double* b) { return a[0] * b[1] - a[1] * b[0]; };
    const double s = f == Face::Left ? area(x, y) : f == Face::Right ? area(z, y) : area(x, z);
    return std::fabs(s) < 1e-9;
}

struct View {
    const char* name;
    double tilt, turn;  // typed into the Projection panel
    Face face;          // the face the commands are asked to work on
    // The tools work in the auxiliary view that Evaluate reads from art projected onto the left face of the view
    // of tilt 30 and this turn; none: they work in the view itself.
    std::optional<double> auxTurn = std::nullopt;
};

const View kViews[] = {
    {"top at tilt 0", 0, 45, Face::Top},
    {"bottom at tilt 0", 0, 45, Face::Bottom},
    {"left at turn 0", 30, 0, Face::Left},
    {"left at turn 90", 30, 90, Face::Left},
    {"right at turn 0", 30, 0, Face::Right},
    {"right at turn 90", 30, 90, Face::Right},
    // The auxiliary view of turn 0 shows its left face, where the tools draw, edge-on; that of turn 90 its depth
    // axis end-on.
    {"auxiliary view at turn 0", 30, 45, Face::Left, 0.0},
    {"auxiliary view at turn 90", 30, 45, Face::Left, 90.0},
    // Half a degree off edge-on is a thin face, but an open one.
    {"top at tilt 0.5", 0.5, 45, Face::Top},
    {"left at turn 0.5", 30, 0.5, Face::Left},
};

// The text a recording gives each face, and the face code the tools and dialogs give it.
const char* faceText(Face f) {
    switch (f) {
        case Face::Left: return "Qor Left";
        case Face::Right: return "Qor Right";
        case Face::Top: return "Qor Top (Right)";
        case Face::Bottom: break;
    }
    return "Qor Bottom (Right)";
}
std::int32_t faceCode(Face f) { return f == Face::Left ? 4 : f == Face::Right ? 1 : 7; }

class EdgeOnCallers : public PanelsTest {
protected:
    static constexpr ArtboardPoint kAt{300, 300};  // where the tools press, the centre of the selected square

    EdgeOnCallers() {
        gGlobals.useRefPts = false;
        gGlobals.stylizeProjection = false;
        for (const hdi::core::Widget* w : {static_cast<const hdi::core::Widget*>(&plugin().ui.auxProjection.window),
                                           static_cast<const hdi::core::Widget*>(&plugin().ui.information.window)})
            EXPECT_TRUE(ui().showWindow(w->handle())) << ui().lastRefusal();
        session.setRecording(true);
    }
    qorhost::Document& doc() { return *session.document(); }
    std::size_t undoSteps() { return session.host().undoHistory()->undoCount(); }

    void view(double tilt, double turn) {
        ASSERT_TRUE(enter(plugin().ui.projection[proj::TurnField], std::to_string(turn)));
        ASSERT_TRUE(enter(plugin().ui.projection[proj::TiltField], std::to_string(tilt)));
        ASSERT_NEAR(gGlobals.currentProjection.viewTilt, tilt, 1e-9);
        ASSERT_NEAR(gGlobals.currentProjection.viewTurn, turn, 1e-9);
    }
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
    void toolsOnAux(bool on) {
        const hdi::core::Widget& box = plugin().ui.auxProjection[auxp::ToolsBox];
        if (qor::as<hdi::core::Checkbox>(box).checked() != on) {
            ASSERT_TRUE(click(box));
        }
        ASSERT_EQ(gGlobals.useAuxProjectionForTools, on);
    }
    // The auxiliary view read with Evaluate from a square projected onto the left face of the view (30, turn).
    void auxFromArt(double turn) {
        view(30, turn);
        square();
        ASSERT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
        ASSERT_TRUE(click(plugin().ui.auxProjection[auxp::Evaluate]));
        ASSERT_NEAR(gGlobals.auxProjection.viewTurn, turn, 1e-4);
        clear();
        toolsOnAux(true);
    }
    // The tool chosen, its face stepped with Alt as the user steps it, away from the art.
    void toolOnFace(const char* tool, Face f) {
        ASSERT_TRUE(session.selectTool(tool));
        const ArtboardPoint away{600, 600};
        session.hover(away);
        for (int i = 0; i < 3 && plugin().faceCode != faceCode(f) && !gGlobals.useAuxProjectionForTools; ++i) {
            session.hover(away, kAlt);
            session.hover(away);
        }
        if (!gGlobals.useAuxProjectionForTools) {
            ASSERT_EQ(plugin().faceCode, faceCode(f));
        }
    }
    // A drag of the current tool through the points; the readout of its last drag event is kept.
    void drag(const std::vector<ArtboardPoint>& points, std::uint32_t keys = 0) {
        session.mouseDown(points.front(), keys);
        for (std::size_t i = 1; i < points.size(); ++i) session.dragTo(points[i], keys);
        readout = plugin().toolFrame.hintText;
        session.mouseUp(points.back(), keys);
    }
    // A dialog the plug-in runs next, its face radio clicked, the fields typed (empty: left alone), then OK.
    void answer(const std::string& title, const hdi::core::Widget& radio, const std::vector<hdi::core::Widget>& fields,
                const std::vector<std::string>& texts) {
        ui().onDialog(title, [=](qorhost::Interface& u, QorHandle d) {
            EXPECT_TRUE(u.click(radio.handle()));
            for (std::size_t i = 0; i < texts.size(); ++i)
                if (!texts[i].empty()) {
                    EXPECT_TRUE(u.enterText(fields[i].handle(), texts[i])) << title << " " << i;
                }
            u.pressOK(d);
        }, true);
    }
    hdi::core::Widget shapeRadio(qor::ShapeDialog& d, Face f) {
        return f == Face::Left ? d.leftRadio : f == Face::Right ? d.rightRadio : d.topRadio;
    }
    hdi::core::Widget axisRadio(qor::FaceDialog& d, Face f, bool move = false) {
        if (move) return d[f == Face::Left ? movedlg::Left : f == Face::Right ? movedlg::Right : movedlg::Top];
        return d[f == Face::Left ? axisdlg::Left : f == Face::Right ? axisdlg::Right : axisdlg::Top];
    }
    using Values = std::vector<std::pair<const char*, std::variant<std::int32_t, double, std::string, bool>>>;
    void play(int mode, const Values& values) {
        AIActionValueBlock block;
        block.values[qorhost::fourCC("mode")] = std::int32_t{mode};
        for (const auto& [k, v] : values) block.values[qorhost::fourCC(k)] = v;
        ASSERT_EQ(session.playAction(qor::actionEvents()[static_cast<std::size_t>(mode) - 1].eventId, block, false),
                  kQorNoErr);
    }

    std::string readout;  // the tool's hint at its last drag event
};

// The flat direction (a screen angle in the face's flat drawing, as the Move dialog takes it) that the face's map
// takes to nothing: a move along it runs along the line of sight.
double alongTheLineOfSight(int plane, const qor::Projection& p) {
    const qor::PlaneTransform t = qor::getPlaneTransform(p, plane);
    const ArtboardPoint killed = std::fabs(t.sx) < std::fabs(t.sy) ? ArtboardPoint{1, 0} : ArtboardPoint{0, 1};
    const ArtboardPoint flat = killed.rotated(hdi::core::Angle::degrees(-t.r1), {0, 0});
    return std::atan2(-flat.y, flat.x) * 180 / kPi;
}

TEST_F(EdgeOnCallers, EveryCommandOnAFaceSeenEdgeOnRefusesWithItsMessage) {
    auto& dialogs = plugin().axisDialogs;
    // The top face's codes stand for the bottom face in a view from below; only a recording names the bottom
    // face in a view from above.
    struct Caller {
        const char* name;
        const char* told;     // what a refusal says
        bool usesAux;         // works in the auxiliary view while the tools use it
        bool onSquare;        // works on the selected square (else on nothing selected)
        bool namesBottom;     // can be asked for the bottom face at tilt 0
        bool toolReadout;     // a tool drag whose readout says why
        std::function<void(Face)> act;
        std::function<void(Face)> before = [](Face) {};  // done in the isometric view first
    };
    const char* kCreate = "Cannot create art on this face using this projection.";
    const char* kScale = "Cannot scale art on this face using this projection.";
    const char* kRotate = "Cannot rotate art on this face using this projection.";
    const char* kShear = "Cannot shear art on this face using this projection.";
    const std::vector<ArtboardPoint> shapeDrag{kAt, {320, 315}, {340, 330}};
    const auto shapeTool = [&](const char* tool) {
        return [&, tool](Face f) {
            toolOnFace(tool, f);
            drag(shapeDrag);
        };
    };
    const auto shapeDialog = [&](const char* tool, qor::ShapeDialog& d, const char* title, const char* depth) {
        return [&, tool, title, depth](Face f) {
            toolOnFace(tool, f);
            answer(title, shapeRadio(d, f), {d.widthField, d.heightField, d.depthField}, {"60", "40", depth});
            session.mouseDown(kAt);
            session.mouseUp(kAt);
        };
    };
    const auto playedShape = [&](int mode) {
        return [&, mode](Face f) {
            play(mode, {{"face", std::string(faceText(f))}, {"qorf", faceCode(f)}, {"sizx", 60.0}, {"sizy", 40.0},
                        {"sizz", 0.0}, {"locx", kAt.x}, {"locy", kAt.y}});
        };
    };
    const auto axisDialog = [&](const char* tool, qor::FaceDialog& d, const char* title,
                                std::vector<std::string> texts) {
        return [&, tool, title, texts](Face f) {
            toolOnFace(tool, f);
            std::vector<hdi::core::Widget> fields{d[axisdlg::FirstField]};
            if (texts.size() > 1) fields.push_back(d[axisdlg::SecondField]);
            answer(title, axisRadio(d, f), fields, texts);
            session.advanceClock(1);
            session.mouseDown(kAt, kAlt);
            session.mouseUp(kAt, kAlt);
        };
    };
    const Caller callers[] = {
        {"Rectangle tool", kCreate, true, false, false, true, shapeTool("QorRectTool")},
        {"Ellipse tool", kCreate, true, false, false, true, shapeTool("QorEllipseTool")},
        {"Arc tool", kCreate, true, false, false, true,
         [&](Face f) {
             toolOnFace("QorArcTool", f);
             drag({kAt, {305, 303}, {310, 306}, {315, 309}, {320, 312}, {325, 315}, {330, 318}, {335, 321},
                   {340, 330}});
         }},
        {"Create Rectangle/Box", kCreate, false, false, false, false,
         shapeDialog("QorRectTool", plugin().rectangleDialog, "Create Rectangle/Box", "0")},
        {"Create Rectangle/Box with a depth", kCreate, false, false, false, false,
         shapeDialog("QorRectTool", plugin().rectangleDialog, "Create Rectangle/Box", "20")},
        {"Create Ellipse/Cylinder", kCreate, false, false, false, false,
         shapeDialog("QorEllipseTool", plugin().ellipseDialog, "Create Ellipse/Cylinder", "0")},
        {"Create Arc", kCreate, false, false, false, false,
         [&](Face f) {
             toolOnFace("QorArcTool", f);
             // The dialog is built when it is first shown.
             ui().onDialog("Create Arc", [&, f](qorhost::Interface& u, QorHandle dialog) {
                 auto& d = plugin().arcDialog;
                 namespace arcdlg = qor::arcdlg;
                 const std::size_t radio =
                     f == Face::Left ? arcdlg::Left : f == Face::Right ? arcdlg::Right : arcdlg::Top;
                 EXPECT_TRUE(u.click(d[radio].handle()));
                 EXPECT_TRUE(u.enterText(d[arcdlg::StartField].handle(), "0"));
                 EXPECT_TRUE(u.enterText(d[arcdlg::ExtentField].handle(), "90"));
                 EXPECT_TRUE(u.enterText(d[arcdlg::RadiusField].handle(), "30"));
                 u.pressOK(dialog);
             }, true);
             session.mouseDown(kAt);
             session.mouseUp(kAt);
         }},
        {"played Rectangle", kCreate, false, false, true, false, playedShape(qor::kRectangleAction)},
        {"played Ellipse", kCreate, false, false, true, false, playedShape(qor::kEllipseAction)},
        {"Scale tool", kScale, true, true, false, true,
         [&](Face f) {
             toolOnFace("QorScaleTool", f);
             drag({{330, 330}, {340, 345}, {350, 360}});
         }},
        {"Rotate tool", kRotate, true, true, false, true,
         [&](Face f) {
             toolOnFace("QorRotateTool", f);
             drag({{340, 300}, {338, 315}, {330, 330}});
         }},
        {"Shear tool", kShear, true, true, false, true,
         [&](Face f) {
             toolOnFace("QorShearTool", f);
             drag({{340, 300}, {340, 315}, {340, 330}});
         }},
        {"Scale Art on Axis", kScale, false, true, false, false,
         axisDialog("QorScaleTool", dialogs.scale, "Scale Art on Axis", {"150%", "50%"})},
        {"Rotate Art on Axis", kRotate, false, true, false, false,
         axisDialog("QorRotateTool", dialogs.rotate, "Rotate Art on Axis", {"30"})},
        {"Shear Art on Axis", kShear, true, true, false, false,
         axisDialog("QorShearTool", dialogs.shear, "Shear Art on Axis", {"20", "0"})},
        {"played Scale", kScale, false, true, true, false,
         [&](Face f) {
             play(qor::kScaleAction, {{"sclh", std::string("150%")}, {"sclv", std::string("50%")},
                                      {"face", std::string(faceText(f))}, {"dupl", false}});
         }},
        {"played Rotate", kRotate, false, true, true, false,
         [&](Face f) {
             play(qor::kRotateAction, {{"rota", 30.0}, {"face", std::string(faceText(f))}, {"dupl", false}});
         }},
        {"played Shear", kShear, true, true, true, false,
         [&](Face f) {
             play(qor::kShearAction,
                  {{"sher", 20.0}, {"axis", 0.0}, {"face", std::string(faceText(f))}, {"dupl", false}});
         }},
        {"Transform Again of a scale", kScale, false, true, false, false,
         [&](Face) {
             ASSERT_TRUE(session.selectTool("QorScaleTool"));
             session.transformAgain();
         },
         [&](Face f) {
             square();
             axisDialog("QorScaleTool", dialogs.scale, "Scale Art on Axis", {"150%", "50%"})(f);
             clear();
         }},
        {"Transform Again of a rotation", kRotate, false, true, false, false,
         [&](Face) {
             ASSERT_TRUE(session.selectTool("QorRotateTool"));
             session.transformAgain();
         },
         [&](Face f) {
             square();
             axisDialog("QorRotateTool", dialogs.rotate, "Rotate Art on Axis", {"30"})(f);
             clear();
         }},
        {"Axonometric Move along the line of sight", "Cannot move art on this face using this projection.", false,
         true, false, false,
         [&](Face f) {
             const int plane = qor::faceProjectPlane(faceCode(f), false);
             const qor::Projection& v = gGlobals.currentProjection;
             const bool edgeOn = seenEdgeOn(f, v.viewTilt, v.viewTurn);
             const double angle = edgeOn ? alongTheLineOfSight(plane, gGlobals.currentProjection) : 30;
             auto& d = dialogs.move;
             answer("Axonometric Move", axisRadio(d, f, true), {d[movedlg::DistanceField], d[movedlg::AngleField]},
                    {"30", std::to_string(angle)});
             ASSERT_EQ(session.invokeMenu("Axonometric Move..."), qorhost::Session::MenuResult::Invoked);
         }},
    };

    for (const Caller& c : callers) {
        for (const View& v : kViews) {
            if (v.face == Face::Bottom && !c.namesBottom) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + v.name);
            toolsOnAux(false);
            clear();
            isometric();
            c.before(v.face);
            if (v.auxTurn) auxFromArt(*v.auxTurn);
            view(v.tilt, v.turn);
            if (c.onSquare) square();
            else session.host().runEvent([&] { doc().deselectAll(); });
            const bool aux = v.auxTurn && c.usesAux;
            const bool edgeOn = aux ? seenEdgeOn(Face::Left, 30, *v.auxTurn) : seenEdgeOn(v.face, v.tilt, v.turn);

            newAlerts();
            session.host().undoHistory()->clear();  // the history keeps 200 steps
            const std::string before = qorhost::writeNative(doc());
            const std::size_t steps = undoSteps(), recorded = session.recordedActions().size();
            readout.clear();
            c.act(v.face);
            EXPECT_TRUE(ui().failures().empty()) << ui().failures().front();
            ui().clearFailures();
            ui().clearDialogScripts();
            if (edgeOn) {
                EXPECT_EQ(newAlerts(), std::vector<std::string>{c.told});
                EXPECT_TRUE(qorhost::writeNative(doc()) == before) << "the drawing changed";
                EXPECT_EQ(undoSteps(), steps) << "an undo step";
                EXPECT_EQ(session.recordedActions().size(), recorded) << "an action recorded";
                if (c.toolReadout) {
                    EXPECT_NE(readout.find(c.told), std::string::npos) << readout;
                }
            } else {
                EXPECT_EQ(newAlerts(), std::vector<std::string>{});
                EXPECT_FALSE(qorhost::writeNative(doc()) == before) << "nothing was made or changed";
                EXPECT_EQ(undoSteps(), steps + 1);
                if (c.toolReadout) {
                    EXPECT_EQ(readout.find("Cannot"), std::string::npos) << readout;
                }
            }
        }
    }
}

// The Measure tool's drag fills a row for each face; a face seen edge-on gives no length or angle but says it
// cannot be measured in this view, in the Information panel's table, its sentence and the measurement history.
// The auxiliary depth is read on the auxiliary view's right face, which its depth axis lies in. A view with no
// tilt is seen from above: its level face is the top one.
TEST_F(EdgeOnCallers, AFaceSeenEdgeOnCannotBeMeasured) {
    qor::WorkingContextUi& c = plugin().context;
    const QorHandle info = ui().window("Quorvane Information");
    struct Column {
        std::size_t value;
        std::size_t radio;  // of the Information panel: Left 0, Top 1, Right 2, Aux 3
        const char* words;  // the history row's title
        const char* named;  // how the sentence names it
    };
    const Column columns[] = {{qor::kLeftValue, 0, "Left   ", "Left face"},
                              {qor::kTopValue, 1, "Top    ", "Top face"},
                              {qor::kRightValue, 2, "Right  ", "Right face"},
                              {qor::kAuxValue, 3, "Auxiliary ", "Auxiliary depth"}};
    for (const View& v : kViews) {
        if (v.face == Face::Bottom) continue;
        SCOPED_TRACE(v.name);
        toolsOnAux(false);
        isometric();
        if (v.auxTurn) auxFromArt(*v.auxTurn);
        toolsOnAux(false);
        view(v.tilt, v.turn);
        measure({300, 300}, {340, 330});
        EXPECT_EQ(c.infoColumnLabels[qor::kTopValue].text(), "Top");
        std::string history;
        ui().onDialog("Measurement History", [&](qorhost::Interface& u, QorHandle d) {
            history = u.widget(c.measurementHistoryView.handle())->text;
            u.pressCancel(d);
        }, true);
        ASSERT_TRUE(ui().chooseFlyout(info, "Show measurement history")) << ui().lastRefusal();
        for (const Column& col : columns) {
            const bool auxColumn = col.value == qor::kAuxValue;
            const qor::Projection& aux = gGlobals.auxProjection;
            const bool edgeOn = auxColumn ? seenEdgeOn(Face::Right, aux.viewTilt, aux.viewTurn)
                                          : seenEdgeOn(col.value == qor::kLeftValue ? Face::Left
                                                       : col.value == qor::kTopValue ? Face::Top
                                                                                      : Face::Right,
                                                       v.tilt, v.turn);
            const std::string face = col.named;
            SCOPED_TRACE(face);
            click(c.infoRadios[6]);  // "All"
            const std::string distance = c.infoDistance[col.value].text(), angle = c.infoAngle[col.value].text();
            const std::string tip = c.infoDistance[col.value].tooltip();
            const double room = c.infoDistance[col.value].frame().width() - 4;  // from 3 in to a unit inside
            click(c.infoRadios[col.radio]);
            const std::string sentence = c.infoReadout.text();
            const std::size_t row = history.find(col.words);
            ASSERT_NE(row, std::string::npos) << history;
            const std::string line = history.substr(row + std::string(col.words).size(),
                                                    history.find('\n', row) - row - std::string(col.words).size());
            if (edgeOn) {
                EXPECT_EQ(distance, "edge-on");
                // Drawn whole in its column, in the table's small text.
                EXPECT_LE(hdi::core::textWidth(distance, 9), room);
                // The column's tooltip says what "edge-on" stands for.
                EXPECT_TRUE(tip.ends_with(": " + face + " cannot be measured in this view")) << tip;
                EXPECT_EQ(angle, "");
                EXPECT_EQ(sentence, face + " cannot be measured in this view");
                EXPECT_EQ(line, "cannot be measured in this view");
            } else {
                EXPECT_NE(distance.find(" pt"), std::string::npos) << distance;
                EXPECT_EQ(sentence.find("cannot"), std::string::npos) << sentence;
                EXPECT_NE(line.find(" pt"), std::string::npos) << line;
            }
        }
        // An angle about a centre clicked first: read on the same faces, the auxiliary one on its left face.
        session.mouseDown({300, 300});
        session.mouseUp({300, 300});
        session.mouseDown({340, 300});
        ASSERT_TRUE(session.dragTo({300, 260}));
        session.mouseUp({300, 260});
        ASSERT_EQ(c.infoDistance[qor::kOrthoValue].text(), "") << "an angle was measured";
        for (const Column& col : columns) {
            const qor::Projection& aux = gGlobals.auxProjection;
            const bool edgeOn = col.value == qor::kAuxValue ? seenEdgeOn(Face::Left, aux.viewTilt, aux.viewTurn)
                                : seenEdgeOn(col.value == qor::kLeftValue ? Face::Left
                                             : col.value == qor::kTopValue ? Face::Top
                                                                            : Face::Right,
                                             v.tilt, v.turn);
            SCOPED_TRACE(std::string("angle, ") + col.named);
            click(c.infoRadios[col.radio]);
            if (edgeOn) {
                EXPECT_EQ(c.infoReadout.text(), std::string(col.named) + " cannot be measured in this view");
            } else if (col.value != qor::kAuxValue) {
                EXPECT_EQ(c.infoReadout.text().find("cannot"), std::string::npos) << c.infoReadout.text();
                EXPECT_EQ(c.infoReadout.text().find(" pt"), std::string::npos) << c.infoReadout.text();
            }
        }
    }
}

}  // namespace
