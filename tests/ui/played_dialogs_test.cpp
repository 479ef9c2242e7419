// Recorded actions played back with their dialogs. Each action is recorded through its dialog on one face
// with some values, the dialog is then used on another face with other values, and the recording is played
// with its dialog: the dialog shows the recorded face and values, OK makes exactly what playing without the
// dialog makes, and Cancel changes nothing, neither the art, the undo history, nor what the user's next
// dialog shows.

#include "panels_fixture.h"

#include "core/host_actions.h"
#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/shapes_state.h"

#include "platform/framework/ui/checkbox.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/action_manager.h"
#include "platform/values/segpoint.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Widget;
using uitest::PanelsTest;
namespace axisdlg = qor::axisdlg;
namespace movedlg = qor::movedlg;
using Dialog = qor::Plugin::NumericDialog;
namespace proj = qor::proj;

constexpr std::uint32_t kAlt = 2, kCtrl = 4;
enum class Face { Left, Top, Right };
enum class View { Above, Below, FeetAt1To48 };

// One use of a dialog: the face chosen, the texts typed (by field, empty: left alone) and the copy box.
struct Use {
    Dialog which;
    Face face;
    std::vector<std::string> texts;
    bool copy = false;
};

// Shapes are drawn where the tool is clicked: far from the art, so that nothing snaps.
constexpr ArtboardPoint kRecordedAt{520, 260}, kLastAt{700, 500};

// The art a played transform works on, at the same place each time.
constexpr ArtboardPoint kTwinAt{300, 300};

class PlayedDialogsTest : public PanelsTest {
protected:
    PlayedDialogsTest() {
        gGlobals.useRefPts = false;
        gGlobals.stylizeProjection = false;
    }
    qorhost::Document& doc() { return *session.document(); }
    qor::OperationParams& op() { return plugin().operationParams; }
    std::size_t undoSteps() { return session.host().undoHistory()->undoCount(); }

    static const char* title(Dialog which) {
        switch (which) {
            case Dialog::Scale: return "Scale Art on Axis";
            case Dialog::Rotate: return "Rotate Art on Axis";
            case Dialog::Shear: return "Shear Art on Axis";
            case Dialog::Move: return "Axonometric Move";
            case Dialog::Rectangle: return "Create Rectangle/Box";
            default: return "Create Ellipse/Cylinder";
        }
    }
    qor::FaceDialog& faceDialog(Dialog which) {
        auto& a = plugin().axisDialogs;
        switch (which) {
            case Dialog::Scale: return a.scale;
            case Dialog::Rotate: return a.rotate;
            case Dialog::Shear: return a.shear;
            default: return a.move;
        }
    }
    bool isShape(Dialog which) { return which == Dialog::Rectangle || which == Dialog::Ellipse; }
    qor::ShapeDialog& shapeDialog(Dialog which) {
        return which == Dialog::Rectangle ? plugin().rectangleDialog : plugin().ellipseDialog;
    }
    std::vector<Widget> fields(Dialog which) {
        if (isShape(which)) {
            qor::ShapeDialog& d = shapeDialog(which);
            return {d.widthField, d.heightField, d.depthField};
        }
        qor::FaceDialog& d = faceDialog(which);
        switch (which) {
            case Dialog::Rotate: return {d[axisdlg::FirstField]};
            case Dialog::Move:
                return {d[movedlg::HorizontalField], d[movedlg::VerticalField], d[movedlg::DistanceField],
                        d[movedlg::AngleField]};
            default: return {d[axisdlg::FirstField], d[axisdlg::SecondField]};
        }
    }
    Widget radio(Dialog which, Face face) {
        if (isShape(which)) {
            qor::ShapeDialog& d = shapeDialog(which);
            return face == Face::Left ? d.leftRadio : face == Face::Top ? d.topRadio : d.rightRadio;
        }
        const bool move = which == Dialog::Move;
        const std::size_t left = move ? std::size_t{movedlg::Left} : std::size_t{axisdlg::Left};
        const std::size_t top = move ? std::size_t{movedlg::Top} : std::size_t{axisdlg::Top};
        const std::size_t right = move ? std::size_t{movedlg::Right} : std::size_t{axisdlg::Right};
        return faceDialog(which)[face == Face::Left ? left : face == Face::Top ? top : right];
    }
    std::optional<Widget> copyBox(Dialog which) {
        if (isShape(which)) return std::nullopt;
        return faceDialog(which)[which == Dialog::Move ? std::size_t{movedlg::Copy} : std::size_t{axisdlg::Copy}];
    }
    bool checked(const Widget& w) { return qor::as<hdi::core::Checkbox>(w).checked(); }

    // What a dialog shows: the face chosen, its field texts, its copy box.
    struct Shown {
        std::optional<Face> face;
        std::vector<std::string> texts;
        bool copy = false;
    };
    Shown shown(Dialog which) {
        Shown s;
        for (Face f : {Face::Left, Face::Top, Face::Right})
            if (checked(radio(which, f))) s.face = f;
        for (const Widget& w : fields(which)) s.texts.push_back(w.text());
        if (auto box = copyBox(which)) s.copy = checked(*box);
        return s;
    }

    // A square of side 40 with its corner at `at`, alone in the selection.
    qorhost::ArtId square(ArtboardPoint at) {
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint(at), ArtboardSegPoint({at.x + 40, at.y}),
                                                 ArtboardSegPoint({at.x + 40, at.y + 40}),
                                                 ArtboardSegPoint({at.x, at.y + 40})};
        qorhost::ArtId id = 0;
        session.host().runEvent([&] {
            doc().deselectAll();
            id = doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
            doc().select(id);
        });
        return id;
    }

    // Opens the dialog the way the user does: the tool's Alt click for the axis dialogs, the menu for the
    // Move dialog, a click of the shape tool at `at` for the shape dialogs. `user` acts in it and ends it.
    void open(Dialog which, ArtboardPoint at, const std::function<void(qorhost::Interface&, QorHandle)>& user) {
        int runs = 0;
        ui().onDialog(title(which), [&](qorhost::Interface& u, QorHandle d) {
            ++runs;
            user(u, d);
        }, true);
        session.advanceClock(1);  // never a double click
        switch (which) {
            case Dialog::Move:
                ASSERT_EQ(session.invokeMenu("Axonometric Move..."), qorhost::Session::MenuResult::Invoked);
                break;
            case Dialog::Rectangle:
            case Dialog::Ellipse:
                ASSERT_TRUE(session.selectTool(which == Dialog::Rectangle ? "QorRectTool" : "QorEllipseTool"));
                session.mouseDown(at);
                session.mouseUp(at);
                break;
            default:
                ASSERT_TRUE(session.selectTool(which == Dialog::Scale    ? "QorScaleTool"
                                               : which == Dialog::Rotate ? "QorRotateTool"
                                                                         : "QorShearTool"));
                session.mouseDown(at, kAlt);
                session.mouseUp(at, kAlt);
                break;
        }
        EXPECT_EQ(runs, 1) << title(which) << " was not opened";
        EXPECT_TRUE(ui().failures().empty());
        ui().clearFailures();
    }
    // One use of the dialog ending with OK: the face picked, the texts typed, the copy box set.
    void use(const Use& u, ArtboardPoint at) {
        open(u.which, at, [&](qorhost::Interface& in, QorHandle d) {
            EXPECT_TRUE(in.click(radio(u.which, u.face).handle()));
            const std::vector<Widget> f = fields(u.which);
            for (std::size_t i = 0; i < u.texts.size(); ++i) {
                if (!u.texts[i].empty()) {
                    EXPECT_TRUE(in.enterText(f[i].handle(), u.texts[i])) << i;
                }
            }
            if (auto box = copyBox(u.which); box && checked(*box) != u.copy) {
                EXPECT_TRUE(in.click(box->handle()));
            }
            in.pressOK(d);
        });
    }

    // What the dialog shows when the user opens it next (and cancels).
    Shown next(Dialog which, ArtboardPoint at) {
        Shown s;
        if (which != Dialog::Move && !isShape(which)) square({at.x - 10, at.y - 10});
        open(which, at, [&](qorhost::Interface& u, QorHandle d) {
            s = shown(which);
            u.pressCancel(d);
        });
        return s;
    }

    // What a playback did: the anchors of the twin it worked on and of every path it made, and the undo
    // steps it added.
    struct Played {
        std::vector<std::vector<ArtboardPoint>> geometry;
        std::size_t undoSteps = 0;
    };
    // Plays the recorded actions, with or without their dialog; `user` answers the dialog.
    Played play(bool transformsArt, bool withDialog,
                const std::function<void(qorhost::Interface&, QorHandle)>& user = {}) {
        const qorhost::ArtId twin = transformsArt ? square(kTwinAt) : 0;
        if (!transformsArt) session.host().runEvent([&] { doc().deselectAll(); });
        const std::vector<qorhost::ArtId> before = doc().allArt();
        const std::size_t stepsBefore = undoSteps();
        const std::string dialogTitle = title(recordedDialog);
        if (withDialog) ui().onDialog(dialogTitle, user, true);
        // Every action recorded, in order (a free extrusion records its plane, then the extrusion).
        for (std::size_t i = 0; i < session.recordedActions().size(); ++i)
            EXPECT_EQ(session.playRecorded(i, withDialog), kQorNoErr);
        EXPECT_TRUE(ui().failures().empty());
        ui().clearFailures();
        Played out;
        out.undoSteps = undoSteps() - stepsBefore;
        auto anchors = [&](qorhost::ArtId id) {
            std::vector<ArtboardPoint> pts;
            for (const auto& s : doc().segments(id)) pts.push_back(s.p);
            out.geometry.push_back(pts);
        };
        if (twin) anchors(twin);
        for (qorhost::ArtId id : doc().allArt())
            if (doc().kind(id) == qorhost::ArtKind::Path && std::find(before.begin(), before.end(), id) == before.end())
                anchors(id);
        return out;
    }

    void setView(View v) {
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(v == View::Below ? -30 : 30, 45); });
        if (v == View::FeetAt1To48) {
            gGlobals.scaleRatio = 48;
            gGlobals.scaleFactor = 1.0 / 48;
            gGlobals.scaleUnits = "ft";
        }
    }

    Dialog recordedDialog = Dialog::None;
};

void expectSameGeometry(const std::vector<std::vector<ArtboardPoint>>& got,
                        const std::vector<std::vector<ArtboardPoint>>& want, double tolerance = 1e-9) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size()) << "art " << i;
        for (std::size_t k = 0; k < got[i].size(); ++k) {
            EXPECT_NEAR(got[i][k].x, want[i][k].x, tolerance) << "art " << i << " anchor " << k;
            EXPECT_NEAR(got[i][k].y, want[i][k].y, tolerance) << "art " << i << " anchor " << k;
        }
    }
}

const char* faceName(std::optional<Face> f) {
    if (!f) return "none";
    return *f == Face::Left ? "Left" : *f == Face::Top ? "Top" : "Right";
}

}  // namespace

// The table: the recorded use, the last use before the playback (on another face, with other values; for
// the first case the Rotate dialog, whose face the Scale dialog shares), and what the played dialog shows.
TEST_F(PlayedDialogsTest, ThePlayedDialogShowsTheRecordingOKRepeatsItCancelChangesNothing) {
    struct Case {
        const char* name;
        View view;
        Use recorded;
        Use last;
        std::vector<std::string> shown;  // the recorded values as the played dialog shows them
    };
    const Case cases[] = {
        {"scale after a rotate on the top face", View::Above,
         {Dialog::Scale, Face::Left, {"150%", "50%"}}, {Dialog::Rotate, Face::Top, {"30"}}, {"150%", "50%"}},
        {"scale a copy seen from below", View::Below,
         {Dialog::Scale, Face::Top, {"80", "125%"}, true}, {Dialog::Scale, Face::Right, {"50%", "40%"}},
         {"80%", "125%"}},
        {"rotate", View::Above, {Dialog::Rotate, Face::Right, {"35"}}, {Dialog::Rotate, Face::Left, {"-10"}},
         {"35\xC2\xB0"}},
        {"rotate seen from below", View::Below, {Dialog::Rotate, Face::Top, {"-120"}},
         {Dialog::Rotate, Face::Left, {"15"}}, {"-120\xC2\xB0"}},
        {"shear", View::Above, {Dialog::Shear, Face::Top, {"20", "270"}}, {Dialog::Shear, Face::Right, {"5", "0"}},
         {"20\xC2\xB0", "270\xC2\xB0"}},
        {"shear a copy", View::Above, {Dialog::Shear, Face::Left, {"-30", "45"}, true},
         {Dialog::Shear, Face::Top, {"10", "90"}}, {"-30\xC2\xB0", "45\xC2\xB0"}},
        {"move 36 pt at 90 degrees on the left face", View::Above,
         {Dialog::Move, Face::Left, {"", "", "36", "90"}}, {Dialog::Move, Face::Right, {"", "", "10", "0"}},
         {"0 pt", "-36 pt", "36 pt", "90\xC2\xB0"}},
        {"move a copy on the top face at 1:48 in feet", View::FeetAt1To48,
         {Dialog::Move, Face::Top, {"", "", "6 ft", "-135"}, true}, {Dialog::Move, Face::Left, {"", "", "2", "10"}},
         {"-4.2426 ft", "4.2426 ft", "6 ft", "-135\xC2\xB0"}},
        // A negative distance is the same move as the positive one the other way.
        {"move by a negative distance on the right face", View::Below,
         {Dialog::Move, Face::Right, {"", "", "-20", "30"}}, {Dialog::Move, Face::Top, {"", "", "5", "45"}},
         {"-17.3205 pt", "10 pt", "20 pt", "-150\xC2\xB0"}},
        {"rectangle", View::Above, {Dialog::Rectangle, Face::Right, {"80", "40", "0"}},
         {Dialog::Rectangle, Face::Top, {"30", "30", "10"}}, {"80 pt", "40 pt", "0 pt"}},
        {"box seen from below", View::Below, {Dialog::Rectangle, Face::Top, {"50", "20", "15"}},
         {Dialog::Rectangle, Face::Left, {"10", "10", "0"}}, {"50 pt", "20 pt", "15 pt"}},
        {"cylinder", View::Above, {Dialog::Ellipse, Face::Left, {"60", "30", "20"}},
         {Dialog::Ellipse, Face::Right, {"10", "10", "0"}}, {"60 pt", "30 pt", "20 pt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setView(c.view);
        const Dialog which = c.recorded.which;
        recordedDialog = which;
        const bool shape = isShape(which);
        session.host().actions().clearRecorded();

        // Recorded through the dialog, then the dialogs used once more elsewhere, not recorded.
        square({100, 100});
        session.setRecording(true);
        use(c.recorded, shape ? kRecordedAt : ArtboardPoint{110, 110});
        session.setRecording(false);
        ASSERT_EQ(session.recordedActions().size(), 1u);
        square({100, 500});
        use(c.last, shape ? kLastAt : ArtboardPoint{110, 510});
        const ArtboardPoint nextAt = shape ? kLastAt : ArtboardPoint{110, 710};
        const Shown baseline = next(which, nextAt);
        const std::int32_t lastFace = plugin().faceCode;

        // Cancel: the dialog showed the recording; nothing changed.
        const qor::OperationParams opBefore = op();
        Shown inPlayed;
        const auto cancelled = play(!shape, true, [&](qorhost::Interface& u, QorHandle d) {
            inPlayed = shown(which);
            u.pressCancel(d);
        });
        EXPECT_STREQ(faceName(inPlayed.face), faceName(c.recorded.face));
        EXPECT_EQ(inPlayed.texts, c.shown);
        EXPECT_EQ(inPlayed.copy, c.recorded.copy);
        EXPECT_EQ(cancelled.geometry.size(), shape ? 0u : 1u) << "nothing made";
        if (!shape) {
            EXPECT_EQ(cancelled.geometry.front().front(), kTwinAt) << "nothing moved";
        }
        EXPECT_EQ(cancelled.undoSteps, 0u) << "no undo step";
        EXPECT_EQ(plugin().faceCode, lastFace);
        EXPECT_EQ(op().scaleHorizontal, opBefore.scaleHorizontal);
        EXPECT_EQ(op().rotationAngle, opBefore.rotationAngle);
        EXPECT_EQ(op().shearAngle, opBefore.shearAngle);
        EXPECT_EQ(op().planeType, opBefore.planeType);
        EXPECT_EQ(op().duplicate, opBefore.duplicate);
        EXPECT_EQ(op().boxWidth, opBefore.boxWidth);
        EXPECT_EQ(op().cylinderDepth, opBefore.cylinderDepth);

        // The user's next dialog starts where the user left it.
        const Shown afterCancel = next(which, nextAt);
        EXPECT_STREQ(faceName(afterCancel.face), faceName(baseline.face));
        EXPECT_EQ(afterCancel.texts, baseline.texts);
        EXPECT_EQ(afterCancel.copy, baseline.copy);

        // OK: one undo step; the geometry is checked against the playback without the dialog below.
        const auto confirmed = play(!shape, true, [&](qorhost::Interface& u, QorHandle d) {
            EXPECT_STREQ(faceName(shown(which).face), faceName(c.recorded.face));
            u.pressOK(d);
        });
        EXPECT_EQ(confirmed.undoSteps, 1u);

        // The dialog was used: the user's next one shows what it did (the menu's Move dialog takes its face
        // from the Measure tool).
        const Shown afterOK = next(which, shape ? kRecordedAt : nextAt);
        if (which != Dialog::Move) {
            EXPECT_STREQ(faceName(afterOK.face), faceName(c.recorded.face));
        }
        EXPECT_EQ(afterOK.texts, c.shown);
        EXPECT_EQ(afterOK.copy, c.recorded.copy);

        // What playing without the dialog makes, on the same art at the same place.
        const auto reference = play(!shape, false).geometry;
        ASSERT_FALSE(reference.empty());
        if (!shape) {
            EXPECT_NE(reference.front().front(), kTwinAt) << "the played action did something";
        }
        expectSameGeometry(confirmed.geometry, reference);
        gGlobals.scaleRatio = 1;
        gGlobals.scaleFactor = 1;
        gGlobals.scaleUnits = "x";
    }
}

// Recordings the dialogs did not make, played with them: a move dragged with the Qor tool, recordings made
// before moves kept their face, planes of the other side of the view (the top face played from below, the
// bottom face from above), planes the dialogs' faces do not name (the top face's other plane, the screen
// plane) and a face the view now shows edge-on. The dialog shows what it can, and OK still makes what
// playing without the dialog makes.
TEST_F(PlayedDialogsTest, RecordingsNotMadeInTheDialogsPlayThroughThemUnchanged) {
    using V = std::variant<std::int32_t, double, std::string, bool>;
    struct Case {
        const char* name;
        double tilt;
        Dialog which;
        std::vector<std::pair<const char*, V>> values;  // empty: a Qor tool drag records the move
        std::optional<Face> face;                       // shown
        const char* topText;
    };
    const Case cases[] = {
        {"scale on the bottom face", -30, Dialog::Scale,
         {{"mode", 3}, {"sclh", std::string("150%")}, {"sclv", std::string("60%")},
          {"face", std::string("Qor Bottom (Right)")}, {"dupl", false}},
         Face::Top, "Bottom"},
        // The third radio names the face of the recorded plane, which OK acts on, whichever side the view
        // now shows.
        {"rotate on the top face played from below", -30, Dialog::Rotate,
         {{"mode", 4}, {"rota", 40.0}, {"face", std::string("Qor Top (Right)")}, {"dupl", false}}, Face::Top, "Top"},
        {"shear on the bottom face played from above", 30, Dialog::Shear,
         {{"mode", 5}, {"sher", -20.0}, {"axis", 270.0}, {"face", std::string("Qor Bottom (Right)")}, {"dupl", false}},
         Face::Top, "Bottom"},
        {"rotate in the screen plane", 30, Dialog::Rotate,
         {{"mode", 4}, {"rota", 33.333333333}, {"face", std::string("Axonometric")}, {"dupl", false}}, std::nullopt,
         "Top"},
        {"shear on the top face's left plane", 30, Dialog::Shear,
         {{"mode", 5}, {"sher", 25.0}, {"axis", 10.0}, {"face", std::string("Qor Top (Left)")}, {"dupl", true}},
         Face::Top, "Top"},
        {"move recorded without its face", 30, Dialog::Move,
         {{"mode", 6}, {"face", std::string("Y")}, {"qorf", 7}, {"dist", -36.0}, {"angl", 90.0}, {"dupl", false}},
         Face::Right, "Top"},
        {"move on a face now seen edge-on", 0, Dialog::Move,
         {{"mode", 6}, {"face", std::string("Freeform")}, {"qorf", -1}, {"dist", 30.0}, {"angl", 20.0},
          {"dupl", false}, {"txmd", 7}},
         Face::Left, "Top"},
        {"move dragged with the Qor tool", 30, Dialog::Move, {}, Face::Right, "Top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.tilt, 45); });
        recordedDialog = c.which;
        session.host().actions().clearRecorded();
        plugin().faceCode = 1;
        if (c.values.empty()) {
            square({100, 100});
            session.setRecording(true);
            ASSERT_TRUE(session.selectTool("QorTool"));
            session.mouseDown({120, 120});
            ASSERT_TRUE(session.dragTo({163.7, 91.2}));
            session.mouseUp({163.7, 91.2});
            session.setRecording(false);
            ASSERT_EQ(session.recordedActions().size(), 1u);
        } else {
            const auto mode = static_cast<std::size_t>(std::get<std::int32_t>(c.values.front().second));
            qorhost::RecordedAction a{qor::actionEvents()[mode - 1].eventId, 3, {}};
            for (const auto& [k, v] : c.values) a.values.values[qorhost::fourCC(k)] = v;
            session.host().actions().record(a);
        }

        const auto reference = play(true, false).geometry;
        Shown inPlayed;
        std::string top;
        const auto confirmed = play(true, true, [&](qorhost::Interface& u, QorHandle d) {
            inPlayed = shown(c.which);
            top = radio(c.which, Face::Top).text();
            u.pressOK(d);
        });
        EXPECT_STREQ(faceName(inPlayed.face), faceName(c.face));
        EXPECT_EQ(top, c.topText);
        expectSameGeometry(confirmed.geometry, reference);
        EXPECT_NE(reference.front().front(), kTwinAt) << "the played action did something";
    }

    // Another face chosen in the played dialog is that face's, as in the dialog opened by the tool.
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(-30, 45); });
    recordedDialog = Dialog::Scale;
    session.host().actions().clearRecorded();
    qorhost::RecordedAction bottomScale{"Morvain_Quorvane_Scale", 3, {}};
    for (const auto& [k, v] : cases[0].values) bottomScale.values.values[qorhost::fourCC(k)] = v;
    session.host().actions().record(bottomScale);
    const auto recorded = play(true, false).geometry;
    const auto onRight = play(true, true, [&](qorhost::Interface& u, QorHandle d) {
        EXPECT_TRUE(u.click(radio(Dialog::Scale, Face::Right).handle()));
        u.pressOK(d);
    });
    EXPECT_EQ(op().planeType, 10);
    EXPECT_NE(onRight.geometry.front()[1], recorded.front()[1]);
}

// A played action that does nothing says why, once, and the same with its dialog as without it: a face the
// view shows edge-on and nothing selected are told as the dialog's OK tells them (and by the actions without
// a dialog), a recorded value that cannot be used by the playback, which then opens no dialog.
TEST_F(PlayedDialogsTest, APlayedActionThatDoesNothingSaysWhyTheSameWithItsDialogAsWithout) {
    using V = std::variant<std::int32_t, double, std::string, bool>;
    using Values = std::vector<std::pair<const char*, V>>;
    const Values scale{{"mode", 3}, {"sclh", std::string("150%")}, {"sclv", std::string("50%")},
                       {"face", std::string("Qor Left")}, {"dupl", false}};
    const Values rotate{{"mode", 4}, {"rota", 30.0}, {"face", std::string("Qor Left")}, {"dupl", false}};
    const Values shear{{"mode", 5}, {"sher", 20.0}, {"axis", 0.0}, {"face", std::string("Qor Left")}, {"dupl", false}};
    struct Case {
        const char* name;
        double turn;  // 0: the left face is seen edge-on
        bool selected;
        Values values;
        Dialog dialog;       // None: the action has none
        bool dialogOpens;
        const char* told;
    };
    const Case cases[] = {
        {"scale on a face seen edge-on", 0, true, scale, Dialog::Scale, true,
         "Cannot scale art on this face using this projection."},
        {"rotate on a face seen edge-on", 0, true, rotate, Dialog::Rotate, true,
         "Cannot rotate art on this face using this projection."},
        {"shear on a face seen edge-on", 0, true, shear, Dialog::Shear, true,
         "Cannot shear art on this face using this projection."},
        {"scale with nothing selected", 45, false, scale, Dialog::Scale, true, "Please select art to scale."},
        {"rotate with nothing selected", 45, false, rotate, Dialog::Rotate, true, "Please select art to rotate."},
        {"shear with nothing selected", 45, false, shear, Dialog::Shear, true, "Please select art to shear."},
        {"move with nothing selected", 45, false,
         {{"mode", 6}, {"face", std::string("X")}, {"qorf", 10}, {"dist", 20.0}, {"angl", 0.0}, {"dupl", false}},
         Dialog::Move, true, "Please select art to move."},
        {"project with nothing selected", 45, false, {{"mode", 1}, {"face", std::string("Qor Left")}, {"dupl", false}},
         Dialog::None, false, "Please select art to project."},
        {"extrude with nothing selected", 45, false,
         {{"mode", 2}, {"dist", 20.0}, {"angl", 30.0}, {"face", std::string("Qor Left")}, {"fsht", false}},
         Dialog::None, false, "Please select art to extrude."},
        {"a rotation of 99999 degrees", 45, true,
         {{"mode", 4}, {"rota", 99999.0}, {"face", std::string("Qor Left")}, {"dupl", false}}, Dialog::Rotate, false,
         "Quorvane Rotate was not played back: the recorded rotation is not valid."},
        {"scale on a face of unknown text", 45, true,
         {{"mode", 3}, {"sclh", std::string("150%")}, {"sclv", std::string("50%")}, {"face", std::string("Qor Front")},
          {"dupl", false}},
         Dialog::Scale, false, "Quorvane Scale was not played back: the recorded face is not valid."},
        {"rotate on a face of unknown text", 45, true,
         {{"mode", 4}, {"rota", 30.0}, {"face", std::string("left")}, {"dupl", false}}, Dialog::Rotate, false,
         "Quorvane Rotate was not played back: the recorded face is not valid."},
        {"rotate on no face at all", 45, true,
         {{"mode", 4}, {"rota", 30.0}, {"dupl", false}}, Dialog::Rotate, false,
         "Quorvane Rotate was not played back: the recorded face is not valid."},
        {"shear on a move's axis", 45, true,
         {{"mode", 5}, {"sher", 20.0}, {"axis", 0.0}, {"face", std::string("X")}, {"dupl", false}},
         Dialog::Shear, false, "Quorvane Shear was not played back: the recorded face is not valid."},
        {"a rectangle of no height", 45, false,
         {{"mode", 7}, {"face", std::string("Qor Right")}, {"qorf", 1}, {"sizx", 80.0}, {"sizy", 0.0}, {"sizz", 0.0},
          {"locx", 300.0}, {"locy", 300.0}},
         Dialog::Rectangle, false, "Quorvane Rectangle was not played back: the recorded height is not valid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(30, c.turn); });
        if (c.selected) square(kTwinAt);
        else session.host().runEvent([&] { doc().deselectAll(); });
        AIActionValueBlock block;
        for (const auto& [k, v] : c.values) block.values[qorhost::fourCC(k)] = v;
        const auto mode = static_cast<std::size_t>(std::get<std::int32_t>(c.values.front().second));
        const std::string event = qor::actionEvents()[mode - 1].eventId;
        for (bool withDialog : {false, true}) {
            if (withDialog && c.dialog == Dialog::None) continue;
            SCOPED_TRACE(withDialog ? "with its dialog" : "without its dialog");
            int opened = 0;
            if (withDialog) {
                ui().onDialog(title(c.dialog), [&](qorhost::Interface& u, QorHandle d) {
                    ++opened;
                    u.pressOK(d);
                });
            }
            newAlerts();
            const std::string before = qorhost::writeNative(doc());
            const std::size_t steps = undoSteps();
            ASSERT_EQ(session.playAction(event, block, withDialog), kQorNoErr);
            ui().clearDialogScripts();
            EXPECT_EQ(newAlerts(), std::vector<std::string>{c.told});
            EXPECT_EQ(opened, withDialog && c.dialogOpens ? 1 : 0);
            EXPECT_EQ(undoSteps(), steps);
            EXPECT_TRUE(qorhost::writeNative(doc()) == before) << "the document changed";
        }
    }
}

// Every recorded action, played after an unrelated operation (an Extrude tool drag, a Scale on the top face
// and a Move copy on the right face, which leave other values, another face and another working plane
// behind), makes what it makes played at once, with its dialog (OK) and without, in the view it was
// recorded in.
TEST_F(PlayedDialogsTest, EveryRecordedActionPlaysAfterAnotherOperationAsAtOnce) {
    setView(View::Above);
    // The transform tools act on the face the pointer showed before the press.
    const auto dragTool = [this](const char* tool, ArtboardPoint from, ArtboardPoint to, std::uint32_t keys = 0,
                                 bool hover = false) {
        ASSERT_TRUE(session.selectTool(tool));
        if (hover) session.hover(from);
        session.mouseDown(from, keys);
        ASSERT_TRUE(session.dragTo(to, keys));
        session.mouseUp(to, keys);
    };
    const auto& e = state().extrude;
    struct Case {
        const char* name;
        Dialog dialog;  // the title played with; None: the action has no dialog
        bool transformsArt;
        std::function<void()> record;
        View view = View::Above;
    };
    const Case cases[] = {
        {"project to the left face", Dialog::None, true,
         [&] {
             square({100, 100});
             ASSERT_TRUE(click(state().projection[proj::LeftButton]));
         }},
        {"extrude from the panel", Dialog::None, true,
         [&] {
             square({100, 100});
             ASSERT_TRUE(enter(e[qor::extr::DistanceField], "25"));
             ASSERT_TRUE(click(e[qor::extr::Compass3]));
             ASSERT_TRUE(click(e[qor::extr::ExtrudeButton]));
         }},
        {"scale", Dialog::Scale, true,
         [&] {
             square({100, 100});
             use({Dialog::Scale, Face::Left, {"150%", "50%"}}, {110, 110});
         }},
        {"rotate", Dialog::Rotate, true,
         [&] {
             square({100, 100});
             use({Dialog::Rotate, Face::Right, {"35"}}, {110, 110});
         }},
        {"shear", Dialog::Shear, true,
         [&] {
             square({100, 100});
             use({Dialog::Shear, Face::Left, {"20", "270"}}, {110, 110});
         }},
        {"move", Dialog::Move, true,
         [&] {
             square({100, 100});
             use({Dialog::Move, Face::Left, {"", "", "36", "30"}}, {110, 110});
         }},
        {"move from the Extrude panel at a free angle", Dialog::Move, true,
         [&] {
             square({100, 100});
             ASSERT_TRUE(enter(e[qor::extr::DistanceField], "30"));
             ASSERT_TRUE(enter(e[qor::extr::AngleField], "20"));
             ASSERT_TRUE(click(e[qor::extr::MoveButton]));
         }},
        {"move from the Auxiliary Projection panel", Dialog::Move, true,
         [&] {
             square({100, 100});
             ASSERT_TRUE(ui().showWindow(state().auxProjection.window.handle()));
             ASSERT_TRUE(enter(state().auxProjection[qor::auxp::DistanceField], "24"));
             ASSERT_TRUE(click(state().auxProjection[qor::auxp::Move]));
         }},
        {"move, a Qor tool drag", Dialog::Move, true,
         [&] {
             square({100, 100});
             dragTool("QorTool", {120, 120}, {163.7, 91.2});
         }},
        {"move from the Extrude panel at a free angle seen from below", Dialog::Move, true,
         [&] {
             square({100, 100});
             ASSERT_TRUE(enter(e[qor::extr::DistanceField], "30"));
             ASSERT_TRUE(enter(e[qor::extr::AngleField], "-70"));
             ASSERT_TRUE(click(e[qor::extr::MoveButton]));
         },
         View::Below},
        {"move, a Qor tool drag seen from below", Dialog::Move, true,
         [&] {
             square({100, 100});
             dragTool("QorTool", {120, 120}, {140, 150});
         },
         View::Below},
        {"move seen from below", Dialog::Move, true,
         [&] {
             square({100, 100});
             use({Dialog::Move, Face::Top, {"", "", "36", "30"}}, {110, 110});
         },
         View::Below},
        {"free extrusion, an Extrude tool drag with Ctrl", Dialog::None, true,
         [&] {
             square({100, 100});
             dragTool("QorExtrudeTool", {100, 120}, {100, 80}, kCtrl);
         }},
        {"rectangle from its dialog", Dialog::Rectangle, false,
         [&] { use({Dialog::Rectangle, Face::Right, {"80", "40", "0"}}, kRecordedAt); }},
        {"rectangle tool drag", Dialog::Rectangle, false, [&] { dragTool("QorRectTool", {500, 300}, {560, 340}); }},
        {"ellipse tool drag", Dialog::Ellipse, false, [&] { dragTool("QorEllipseTool", {500, 300}, {470, 350}); }},
        {"extrusion, an Extrude tool drag", Dialog::None, true,
         [&] {
             square({100, 100});
             dragTool("QorExtrudeTool", {100, 120}, {130, 80});
         }},
        {"scale tool drag", Dialog::Scale, true,
         [&] {
             square({100, 100});
             dragTool("QorScaleTool", {132, 132}, {140, 137}, 0, true);
         }},
        {"scale again, Transform Again after a scale", Dialog::Scale, true,
         [&] {
             session.setRecording(false);
             square({100, 100});
             use({Dialog::Scale, Face::Right, {"125%", "75%"}}, {110, 110});
             session.setRecording(true);
             ASSERT_TRUE(session.transformAgain());
         }},
        {"rotate tool drag", Dialog::Rotate, true,
         [&] {
             square({100, 100});
             dragTool("QorRotateTool", {120, 100}, {128, 112}, 0, true);
         }},
        {"shear tool drag", Dialog::Shear, true,
         [&] {
             square({100, 100});
             dragTool("QorShearTool", {120, 100}, {132, 104}, 0, true);
         }},
    };
    const auto ok = [](qorhost::Interface& u, QorHandle d) { u.pressOK(d); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setView(c.view);
        recordedDialog = c.dialog;
        // The history keeps its last 200 steps: a full one would hide the steps a playback adds.
        session.host().undoHistory()->clear();
        session.host().actions().clearRecorded();
        session.setRecording(true);
        c.record();
        session.setRecording(false);
        ASSERT_FALSE(session.recordedActions().empty());
        for (bool withDialog : {false, true}) {
            if (withDialog && c.dialog == Dialog::None) continue;
            SCOPED_TRACE(withDialog ? "with its dialog" : "without its dialog");
            const auto atOnce = play(c.transformsArt, withDialog, ok);
            ASSERT_EQ(atOnce.undoSteps, session.recordedActions().size());
            ASSERT_FALSE(atOnce.geometry.empty());
            EXPECT_TRUE(atOnce.geometry.size() > 1 || atOnce.geometry.front().front() != kTwinAt) << "nothing played";

            square({300, 500});
            dragTool("QorExtrudeTool", {300, 520}, {330, 470});
            square({100, 600});
            use({Dialog::Scale, Face::Top, {"80%", "120%"}}, {110, 610});
            use({Dialog::Move, Face::Right, {"", "", "12", "-60"}, true}, {110, 610});

            const auto after = play(c.transformsArt, withDialog, ok);
            EXPECT_EQ(after.undoSteps, atOnce.undoSteps);
            expectSameGeometry(after.geometry, atOnce.geometry, 1e-6);
        }
    }
}
