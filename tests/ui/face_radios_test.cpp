// The third face radio of the numeric dialogs, in a view from above ("Top") and from below ("Bottom"): the
// dialog acts on the face the radio names, the one the tools use there, so that a tool and its dialog agree;
// a face the view shows from its front keeps the sense of a turn on the screen (a positive angle turns
// counter-clockwise, a counter-clockwise arc turns left); a recorded action keeps the plane it recorded.

#include "panels_fixture.h"

#include "core/host_actions.h"
#include "ui/arc_dialog.h"
#include "ui/axis_dialogs.h"
#include "ui/shapes_state.h"

#include "platform/framework/ui/checkbox.h"
#include "platform/values/segpoint.h"

#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using uitest::PanelsTest;
namespace axisdlg = qor::axisdlg;
namespace movedlg = qor::movedlg;
namespace arcdlg = qor::arcdlg;
using Dialog = qor::Plugin::NumericDialog;

constexpr std::uint32_t kAlt = 2;
constexpr ArtboardPoint kCorner{200, 200}, kMiddle{220, 220};

// Which way b lies from a on the screen, whose y grows downward: above 0 counter-clockwise, below 0 clockwise.
double turnOnScreen(ArtboardPoint a, ArtboardPoint b) { return a.y * b.x - a.x * b.y; }

class FaceRadiosTest : public PanelsTest {
protected:
    FaceRadiosTest() {
        gGlobals.useRefPts = false;
        gGlobals.stylizeProjection = false;
    }
    qorhost::Document& doc() { return *session.document(); }
    qor::OperationParams& op() { return plugin().operationParams; }
    void view(double tilt) { session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(tilt, 45); }); }

    // A square of side 40 with its corner at kCorner, alone in the selection (the document emptied first).
    qorhost::ArtId square() {
        qorhost::ArtId id = 0;
        session.host().runEvent([&] {
            for (const qorhost::ArtId a : doc().allArt()) doc().dispose(a);
            const std::vector<ArtboardSegPoint> segs{
                ArtboardSegPoint(kCorner), ArtboardSegPoint({kCorner.x + 40, kCorner.y}),
                ArtboardSegPoint({kCorner.x + 40, kCorner.y + 40}), ArtboardSegPoint({kCorner.x, kCorner.y + 40})};
            id = doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
            doc().select(id);
        });
        return id;
    }
    std::vector<ArtboardPoint> anchors(qorhost::ArtId id) {
        std::vector<ArtboardPoint> out;
        for (const ArtboardSegPoint& s : doc().segments(id)) out.push_back(s.p);
        return out;
    }
    qor::FaceDialog& axisDialog(Dialog which) {
        auto& a = plugin().axisDialogs;
        return which == Dialog::Scale ? a.scale : which == Dialog::Rotate ? a.rotate : a.shear;
    }
    static const char* toolOf(Dialog which) {
        return which == Dialog::Scale ? "QorScaleTool" : which == Dialog::Rotate ? "QorRotateTool" : "QorShearTool";
    }
    static const char* titleOf(Dialog which) {
        return which == Dialog::Scale ? "Scale Art on Axis" : which == Dialog::Rotate ? "Rotate Art on Axis"
                                                                                     : "Shear Art on Axis";
    }
    // The tool's Alt-click at kMiddle opens its dialog; `user` acts in it.
    void altClick(Dialog which, const std::function<void(qorhost::Interface&, QorHandle)>& user) {
        int runs = 0;
        ui().onDialog(titleOf(which), [&](qorhost::Interface& u, QorHandle d) {
            ++runs;
            user(u, d);
        }, true);
        session.advanceClock(1);
        ASSERT_TRUE(session.selectTool(toolOf(which)));
        session.mouseDown(kMiddle, kAlt);
        session.mouseUp(kMiddle, kAlt);
        ASSERT_EQ(runs, 1);
        EXPECT_TRUE(ui().failures().empty());
        ui().clearFailures();
    }
    // The third radio clicked in the tool's dialog, which the tools share, and taken by OK with values that
    // change nothing: its text, and the face code it set.
    std::string chooseTopOrBottom(Dialog which) {
        std::string text;
        altClick(which, [&](qorhost::Interface& u, QorHandle d) {
            text = axisDialog(which)[axisdlg::Top].text();
            EXPECT_TRUE(u.click(axisDialog(which)[axisdlg::Top].handle()));
            EXPECT_TRUE(u.setText(axisDialog(which)[axisdlg::FirstField].handle(), which == Dialog::Scale ? "100" : "0"));
            if (which == Dialog::Scale) {
                EXPECT_TRUE(u.setText(axisDialog(which)[axisdlg::SecondField].handle(), "100"));
            }
            u.pressOK(d);
        });
        EXPECT_EQ(plugin().faceCode, 7);
        return text;
    }
};

void expectSameAnchors(const std::vector<ArtboardPoint>& got, const std::vector<ArtboardPoint>& want,
                       double tolerance) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tolerance) << "anchor " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tolerance) << "anchor " << i;
    }
}

// A drag of the Scale, Rotate or Shear tool on the top face seen from above, or on the bottom face seen from
// below, then undone: the tool's Alt-click opens its dialog on the tool's own values and the face the tool
// used, and OK makes what the drag made. Each drag turns its pointer counter-clockwise about the anchor on
// the screen; the rotation then turns every corner counter-clockwise on the screen, in both views.
TEST_F(FaceRadiosTest, ATransformToolAndItsDialogAgreeOnTheTopAndTheBottomFace) {
    struct Drag {
        Dialog which;
        ArtboardPoint from, to;
    };
    const Drag drags[] = {
        {Dialog::Rotate, {250, 220}, {245, 195}},
        {Dialog::Shear, {250, 200}, {265, 200}},
        {Dialog::Scale, {250, 250}, {270, 262}},
    };
    for (const double tilt : {30.0, -30.0}) {
        view(tilt);
        for (const Drag& g : drags) {
            SCOPED_TRACE(std::string(titleOf(g.which)) + (tilt < 0 ? " from below" : " from above"));
            const qorhost::ArtId art = square();
            EXPECT_EQ(chooseTopOrBottom(g.which), tilt < 0 ? "Bottom" : "Top");
            const std::vector<ArtboardPoint> before = anchors(art);

            // A click sets the anchor, then the drag.
            session.advanceClock(1);
            session.mouseDown(kMiddle);
            session.mouseUp(kMiddle);
            session.advanceClock(1);
            session.mouseDown(g.from);
            ASSERT_TRUE(session.dragTo({(g.from.x + g.to.x) / 2, (g.from.y + g.to.y) / 2}));
            ASSERT_TRUE(session.dragTo(g.to));
            session.mouseUp(g.to);
            const std::vector<ArtboardPoint> byTool = anchors(art);
            EXPECT_EQ(op().planeType, tilt < 0 ? 12 : 8) << "the tool works on the face it shows";
            if (g.which == Dialog::Shear) {
                EXPECT_GT(std::fabs(op().shearAngle), 1);
            }
            if (g.which == Dialog::Rotate) {
                EXPECT_GT(op().rotationAngle, 5);
                for (std::size_t i = 0; i < before.size(); ++i)
                    EXPECT_GT(turnOnScreen(before[i] - kMiddle, byTool[i] - kMiddle), 0) << "corner " << i;
            }
            ASSERT_TRUE(session.undo());
            expectSameAnchors(anchors(art), before, 1e-9);

            std::string top, shown;
            altClick(g.which, [&](qorhost::Interface& u, QorHandle d) {
                top = axisDialog(g.which)[axisdlg::Top].text();
                EXPECT_TRUE(qor::as<hdi::core::RadioButton>(axisDialog(g.which)[axisdlg::Top]).checked());
                shown = axisDialog(g.which)[axisdlg::FirstField].text();
                u.pressOK(d);
            });
            EXPECT_EQ(top, tilt < 0 ? "Bottom" : "Top");
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(op().planeType, tilt < 0 ? 12 : 8);
            // The angle fields show five decimals, the scale fields two of a percentage: the corners lie
            // within a hair of the tool's.
            expectSameAnchors(anchors(art), byTool, g.which == Dialog::Scale ? 5e-3 : 1e-4);
        }
    }
}

// The same typed values on the top face seen from above and on the bottom face seen from below turn the art
// the same way on the screen: a rotation of 30 degrees counter-clockwise, a shear leaning the same way.
TEST_F(FaceRadiosTest, TypedValuesTurnTheSameWayOnTheScreenFromAboveAndBelow) {
    struct Typed {
        Dialog which;
        std::vector<std::pair<std::size_t, const char*>> texts;
    };
    const Typed typed[] = {
        {Dialog::Rotate, {{axisdlg::FirstField, "30"}}},
        {Dialog::Rotate, {{axisdlg::FirstField, "-75"}}},
        {Dialog::Shear, {{axisdlg::FirstField, "25"}, {axisdlg::SecondField, "0"}}},
        {Dialog::Shear, {{axisdlg::FirstField, "25"}, {axisdlg::SecondField, "270"}}},
    };
    for (const Typed& t : typed) {
        std::vector<double> senses;
        for (const double tilt : {30.0, -30.0}) {
            SCOPED_TRACE(std::string(titleOf(t.which)) + " " + t.texts.front().second +
                         (tilt < 0 ? " from below" : " from above"));
            view(tilt);
            const qorhost::ArtId art = square();
            chooseTopOrBottom(t.which);
            const std::vector<ArtboardPoint> before = anchors(art);
            altClick(t.which, [&](qorhost::Interface& u, QorHandle d) {
                for (const auto& [row, text] : t.texts) EXPECT_TRUE(u.enterText(axisDialog(t.which)[row].handle(), text));
                u.pressOK(d);
            });
            const std::vector<ArtboardPoint> after = anchors(art);
            double sense = 0;
            for (std::size_t i = 0; i < before.size(); ++i) {
                const double s = turnOnScreen(before[i] - kMiddle, after[i] - kMiddle);
                if (t.which == Dialog::Rotate) {
                    EXPECT_GT(s * std::stod(t.texts.front().second), 0) << "corner " << i;
                }
                sense += s;
            }
            EXPECT_GT(std::fabs(sense), 1) << "the art changed";
            senses.push_back(sense);
        }
        EXPECT_GT(senses[0] * senses[1], 0) << titleOf(t.which) << " " << t.texts.front().second;
    }
}

// The Axonometric Move dialog and the Create Arc dialog lay their flat angles on the face the radio names:
// on the top face from above and the bottom face from below alike, a move at 90 degrees lies counter-clockwise
// of one at 0 on the screen, and a counter-clockwise arc turns left.
TEST_F(FaceRadiosTest, MoveAndArcAnglesTurnCounterClockwiseOnTheTopAndTheBottomFace) {
    for (const double tilt : {30.0, -30.0}) {
        SCOPED_TRACE(tilt < 0 ? "from below" : "from above");
        view(tilt);
        std::vector<ArtboardPoint> moves;
        for (const char* angle : {"0", "90", "200"}) {
            const qorhost::ArtId art = square();
            std::string top, status;
            ui().onDialog("Axonometric Move", [&](qorhost::Interface& u, QorHandle d) {
                const qor::FaceDialog& m = plugin().axisDialogs.move;
                EXPECT_TRUE(u.click(m[movedlg::Top].handle()));
                top = m[movedlg::Top].text();
                status = m[movedlg::Status].text();
                EXPECT_TRUE(u.enterText(m[movedlg::DistanceField].handle(), "20"));
                EXPECT_TRUE(u.enterText(m[movedlg::AngleField].handle(), angle));
                u.pressOK(d);
            }, true);
            ASSERT_EQ(session.invokeMenu("Axonometric Move..."), qorhost::Session::MenuResult::Invoked);
            EXPECT_EQ(top, tilt < 0 ? "Bottom" : "Top");
            EXPECT_EQ(status.rfind(tilt < 0 ? "Using Bottom qor plane\n" : "Using top qor plane\n", 0), 0u);
            moves.push_back(anchors(art).front() - kCorner);
        }
        EXPECT_GT(turnOnScreen(moves[0], moves[1]), 1) << "0 then 90";
        EXPECT_GT(turnOnScreen(moves[1], moves[2]), 1) << "90 then 200";

        // The arc tool's click on empty canvas opens its dialog: a quarter arc of radius 30 pt.
        session.host().runEvent([&] { for (const qorhost::ArtId a : doc().allArt()) doc().dispose(a); });
        std::string top;
        ui().onDialog("Create Arc", [&](qorhost::Interface& u, QorHandle d) {
            const qor::ArcDialog& a = plugin().arcDialog;
            EXPECT_TRUE(u.click(a[arcdlg::Top].handle()));
            top = a[arcdlg::Top].text();
            EXPECT_TRUE(u.enterText(a[arcdlg::StartField].handle(), "0"));
            EXPECT_TRUE(u.enterText(a[arcdlg::ExtentField].handle(), "90"));
            EXPECT_TRUE(u.enterText(a[arcdlg::RadiusField].handle(), "30"));
            EXPECT_TRUE(u.click(a[arcdlg::Counterclockwise].handle()));
            u.pressOK(d);
        }, true);
        ASSERT_TRUE(session.selectTool("QorArcTool"));
        session.advanceClock(1);
        session.mouseDown({400, 400});
        session.mouseUp({400, 400});
        EXPECT_EQ(top, tilt < 0 ? "Bottom" : "Top");
        EXPECT_EQ(op().planeType, tilt < 0 ? 12 : 8);
        std::vector<ArtboardPoint> arc;
        for (const qorhost::ArtId id : doc().allArt())
            if (doc().kind(id) == qorhost::ArtKind::Path) arc = anchors(id);
        ASSERT_GE(arc.size(), 2u);
        const ArtboardPoint start = arc.front(), end = arc.back();
        // The arc leaves its start along the face's flat x axis, the direction of a move at 0 degrees, and
        // bends left of it.
        EXPECT_GT(turnOnScreen(moves[0], end - start), 1) << "a counter-clockwise arc turns left";
    }
}

// The shape dialogs' "Bottom" is the bottom face the Rectangle and Ellipse tools draw on from below: the
// dialog names it, stores its plane and records it as the tools do; played back in a view from above, the
// recording keeps that plane, and one made on the top face keeps the top face when played from below.
TEST_F(FaceRadiosTest, ShapeDialogsUseAndRecordTheBottomFaceTheToolsUse) {
    struct Shape {
        Dialog which;
        const char* tool;
        const char* title;
    };
    const Shape shapes[] = {{Dialog::Rectangle, "QorRectTool", "Create Rectangle/Box"},
                            {Dialog::Ellipse, "QorEllipseTool", "Create Ellipse/Cylinder"}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.title);
        qor::ShapeDialog& d = s.which == Dialog::Rectangle ? plugin().rectangleDialog : plugin().ellipseDialog;
        session.host().actions().clearRecorded();
        session.setRecording(true);
        for (const double tilt : {30.0, -30.0}) {
            view(tilt);
            // The tool's drag, on the face the dialog's third radio chooses.
            ASSERT_TRUE(session.selectTool(s.tool));
            std::string top, status;
            ui().onDialog(s.title, [&](qorhost::Interface& u, QorHandle dlg) {
                EXPECT_TRUE(u.click(d.topRadio.handle()));
                top = d.topRadio.text();
                status = d.status.text();
                EXPECT_TRUE(u.enterText(d.widthField.handle(), "60"));
                EXPECT_TRUE(u.enterText(d.heightField.handle(), "30"));
                EXPECT_TRUE(u.enterText(d.depthField.handle(), "20"));
                u.pressOK(dlg);
            }, true);
            session.advanceClock(1);
            session.mouseDown({500, 300});
            session.mouseUp({500, 300});
            EXPECT_EQ(top, tilt < 0 ? "Bottom" : "Top");
            EXPECT_EQ(status.rfind(tilt < 0 ? "Using bottom qor plane\n" : "Using top qor plane\n", 0), 0u);
            EXPECT_EQ(op().planeType, tilt < 0 ? 12 : 8);
            session.advanceClock(1);
            session.mouseDown({300, 500});
            ASSERT_TRUE(session.dragTo({330, 520}));
            ASSERT_TRUE(session.dragTo({360, 540}));
            session.mouseUp({360, 540});
            EXPECT_EQ(op().planeType, tilt < 0 ? 12 : 8);
        }
        session.setRecording(false);
        const auto& rec = session.recordedActions();
        ASSERT_EQ(rec.size(), 4u);
        const auto face = [&](std::size_t i) {
            return std::get<std::string>(rec[i].values.values.at(qorhost::fourCC("face")));
        };
        EXPECT_EQ(face(0), "Qor Top (Right)");
        EXPECT_EQ(face(1), face(0)) << "the tool records what the dialog does";
        EXPECT_EQ(face(2), "Qor Bottom (Right)");
        EXPECT_EQ(face(3), face(2)) << "the tool records what the dialog does";

        // Played in the other view, each recording keeps its plane, with or without its dialog; the dialog
        // names the face it acts on.
        struct Play {
            std::size_t index;
            double tilt;
            int plane;
            const char* top;
        };
        for (const Play p : {Play{0, -30, 8, "Top"}, Play{2, 30, 12, "Bottom"}}) {
            view(p.tilt);
            op().planeType = 0;
            ASSERT_EQ(session.playRecorded(p.index, false), kQorNoErr);
            EXPECT_EQ(op().planeType, p.plane) << "played without the dialog, recording " << p.index;
            op().planeType = 0;
            std::string top;
            ui().onDialog(s.title, [&](qorhost::Interface& u, QorHandle dlg) {
                top = d.topRadio.text();
                u.pressOK(dlg);
            }, true);
            ASSERT_EQ(session.playRecorded(p.index, true), kQorNoErr);
            EXPECT_EQ(op().planeType, p.plane) << "played with the dialog, recording " << p.index;
            EXPECT_EQ(top, p.top);
            // The user's next dialog names the face as the view has it.
            ui().onDialog(s.title, [&](qorhost::Interface& u, QorHandle dlg) {
                top = d.topRadio.text();
                u.pressCancel(dlg);
            }, true);
            session.advanceClock(1);
            session.mouseDown({500, 300});
            session.mouseUp({500, 300});
            EXPECT_EQ(top, p.tilt < 0 ? "Bottom" : "Top");
        }
    }
}

}  // namespace
