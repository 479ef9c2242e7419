// The Scale, Rotate and Shear Art on Axis dialogs and the Axonometric Move dialog, run modally by the host
// with a script that acts as the user: what they show, what OK does to the art, what is refused, what is
// recorded, and that playing the recording gives the same geometry.

#include "panels_fixture.h"

#include "core/host_actions.h"
#include "ui/axis_dialogs.h"

#include "platform/framework/ui/checkbox.h"
#include "platform/values/segpoint.h"

#include <cmath>
#include <functional>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtboardSegPoint;
using uitest::PanelsTest;
namespace axisdlg = qor::axisdlg;
namespace movedlg = qor::movedlg;
using Dialog = qor::Plugin::NumericDialog;

// The degree sign in UTF-8 (two bytes, C2 B0), the form the fields show and the typed texts below
// use. It is spelled as escapes so that it does not depend on how the source is saved.
const std::string kDeg = "\xC2\xB0";

// Each test goes through run(), which opens one of the four dialogs and lets a script act in it.
// The rows belong to the plugin's dialog objects and not to the open window, so text() and on()
// are read both inside the script and after the dialog has closed.
class AxisDialogsTest : public PanelsTest {
protected:
    qor::OperationParams& op() { return plugin().operationParams; }
    qorhost::Document& doc() { return *session.document(); }
    // A reference into the plugin's own dialogs, not a copy, so what a script types can be read
    // back through it. Move has no case of its own: a value other than Scale, Rotate and Shear
    // ends there, here as in title() and run().
    qor::FaceDialog& dialog(Dialog which) {
        auto& a = plugin().axisDialogs;
        switch (which) {
            case Dialog::Scale: return a.scale;
            case Dialog::Rotate: return a.rotate;
            case Dialog::Shear: return a.shear;
            default: return a.move;
        }
    }
    // The script is registered under this title, so it has to be the exact title of the window the
    // plugin opens. It also labels the failures in the table tests.
    static const char* title(Dialog which) {
        switch (which) {
            case Dialog::Scale: return "Scale Art on Axis";
            case Dialog::Rotate: return "Rotate Art on Axis";
            case Dialog::Shear: return "Shear Art on Axis";
            default: return "Axonometric Move";
        }
    }
    // A square of side 40 at (100, 100), alone in the selection.
    qorhost::ArtId square(double x = 100, double y = 100) {
        // The order of the points matters to the callers: index 0 is the corner at (x, y) and
        // index 2 the one opposite, and the tests compare these two to tell whether the art moved.
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({x, y}), ArtboardSegPoint({x + 40, y}),
                                                 ArtboardSegPoint({x + 40, y + 40}), ArtboardSegPoint({x, y + 40})};
        // Squares of earlier steps stay in the document. Without this they would still be
        // selected, and the next operation would take them along.
        doc().deselectAll();
        const qorhost::ArtId id = doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
        doc().select(id);
        return id;
    }
    // Opens the dialog filled from the operation parameters (as a tool does); `user` acts in it and ends it.
    void run(Dialog which, const std::function<void(qorhost::Interface&, QorHandle)>& user) {
        // The script has to be registered before the event starts: runNumericDialog is modal, so
        // nothing after it runs until the script has ended the dialog. A script that presses
        // neither OK nor Cancel leaves it open.
        ui().onDialog(title(which), user, true);
        session.host().runEvent([&] {
            // The fields are filled first and the dialog is run second, so a script sees the
            // current parameters and not what the last run left in the rows.
            switch (which) {
                case Dialog::Scale: plugin().updateScaleDialog(false); break;
                case Dialog::Rotate: plugin().updateRotateDialog(false); break;
                case Dialog::Shear: plugin().updateShearDialog(false); break;
                default: plugin().updateMoveDialog(); break;
            }
            plugin().runNumericDialog(which);
        });
        session.flush();
        // Checked at the end of each run, so that a failure the host collected is reported by the
        // run that caused it.
        EXPECT_TRUE(ui().failures().empty());
    }
    // Types the texts into rows of the open dialog, then presses OK.
    void fillAndOK(Dialog which, std::vector<std::pair<std::size_t, std::string>> texts) {
        // The texts are entered in the order given, which counts in the Move dialog, where each
        // entry recalculates the other fields. Capturing by reference is sound because run()
        // returns only after the script has finished.
        run(which, [&](qorhost::Interface& u, QorHandle d) {
            // The row number is printed with a failure, since the texts themselves do not tell
            // which field refused the entry.
            for (const auto& [row, text] : texts) EXPECT_TRUE(u.enterText(dialog(which)[row].handle(), text)) << row;
            u.pressOK(d);
        });
    }
    std::string text(Dialog which, std::size_t row) { return dialog(which)[row].text(); }
    // The cast expects a radio button, so this is for the Left, Top and Right rows only.
    bool on(Dialog which, std::size_t row) {
        return qor::as<hdi::core::RadioButton>(dialog(which)[row]).checked();
    }
    // The result is dereferenced unchecked: the id must be that of art still in the document.
    // Artboard y grows downwards, so top is the smaller number.
    ArtboardRect bounds(qorhost::ArtId id) { return *doc().bounds(id); }
    std::size_t recorded() { return session.recordedActions().size(); }
    // Checks that b is a moved by the offset, point by point in path order. Only the anchor points
    // p are compared, not the curve handles. The ASSERT on the sizes keeps the loop within both
    // lists, but it leaves just this helper: the calling test goes on.
    void expectSameShape(qorhost::ArtId a, qorhost::ArtId b, ArtboardPoint offset = {0, 0}) {
        const auto sa = doc().segments(a), sb = doc().segments(b);
        ASSERT_EQ(sa.size(), sb.size());
        for (std::size_t i = 0; i < sa.size(); ++i) {
            EXPECT_NEAR(sa[i].p.x + offset.x, sb[i].p.x, 1e-6) << i;
            EXPECT_NEAR(sa[i].p.y + offset.y, sb[i].p.y, 1e-6) << i;
        }
    }
};

TEST_F(AxisDialogsTest, ScaleShowsThePercentagesAndScalesByTheTypedNumber) {
    // The parameters hold factors and the fields show percentages: 1.5 is shown as "150%" and 0.25
    // as "25%".
    op().scaleHorizontal = 1.5;
    op().scaleVertical = 0.25;
    // Face codes as the tables below use them: 4 is the left face, 1 the right and 7 the top.
    plugin().faceCode = 4;
    run(Dialog::Scale, [&](qorhost::Interface& u, QorHandle d) {
        EXPECT_EQ(text(Dialog::Scale, axisdlg::FirstField), "150%");
        EXPECT_EQ(text(Dialog::Scale, axisdlg::SecondField), "25%");
        u.pressCancel(d);
    });
    // A uniform scale within a face scales the projected art about its middle by the same factor.
    const qorhost::ArtId art = square();
    session.setRecording(true);
    // Both texts mean 50: the percent sign may be left out, and a comma serves as the decimal
    // separator.
    fillAndOK(Dialog::Scale, {{axisdlg::FirstField, "50"}, {axisdlg::SecondField, "50,0%"}});
    const ArtboardRect b = bounds(art);
    // The square runs from 100 to 140, so its middle is 120 and half its side 20. At 50 % the half
    // side becomes 10, which gives 110 and 130 both ways.
    EXPECT_NEAR(b.left, 110, 1e-6);
    EXPECT_NEAR(b.top, 110, 1e-6);
    EXPECT_NEAR(b.right, 130, 1e-6);
    EXPECT_NEAR(b.bottom, 130, 1e-6);
    EXPECT_EQ(session.host().undoHistory()->undoText(), "Undo Qor Scale");
    // The operation leaves the chosen face as it was and no anchor set, so a later operation does
    // not turn about a point left over from this one.
    EXPECT_EQ(plugin().faceCode, 4);
    EXPECT_EQ(op().planeType, 9);
    EXPECT_EQ(gGlobals.anchorPoint, hdi::core::kUnsetPoint);
    ASSERT_EQ(recorded(), 1u);
    EXPECT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Scale");
}

// A scale too small for the two decimals the fields show is shown with the digits it needs, so the dialog opened
// again and confirmed scales by it again rather than refusing a "0%".
TEST_F(AxisDialogsTest, AScaleTooSmallForTwoDecimalsShowsItsDigits) {
    // The face must be a real one, as face code 0 is refused before anything is scaled.
    plugin().faceCode = 4;
    square();
    fillAndOK(Dialog::Scale, {{axisdlg::FirstField, "0.004%"}, {axisdlg::SecondField, "12.5"}});
    EXPECT_TRUE(newAlerts().empty());
    // 0.004 % as a factor: 0.004 / 100 = 0.00004. The field's lower limit is 0.0001 %, so the
    // number is small but allowed.
    EXPECT_DOUBLE_EQ(op().scaleHorizontal, 0.00004);
    // Nothing is typed this time. OK reads the numbers back from the shown texts, so a text
    // rounded to two decimals would come back as 0 and be refused.
    run(Dialog::Scale, [&](qorhost::Interface& u, QorHandle d) {
        EXPECT_EQ(text(Dialog::Scale, axisdlg::FirstField), "0.004%");
        EXPECT_EQ(text(Dialog::Scale, axisdlg::SecondField), "12.5%");
        u.pressOK(d);
    });
    EXPECT_TRUE(newAlerts().empty());
    // The factor is unchanged after a second pass from parameter to text and back, so opening and
    // confirming the dialog repeatedly does not make it drift.
    EXPECT_DOUBLE_EQ(op().scaleHorizontal, 0.00004);
    EXPECT_DOUBLE_EQ(op().scaleVertical, 0.125);
}

// Opens each of the three dialogs for several faces, seen from above and from below. The view from
// below changes the picture and turns the label of the Top radio into "Bottom", whichever face is
// chosen. Code 10 belongs to none of the three radios, yet it shows the same picture as the top
// face.
TEST_F(AxisDialogsTest, FaceRadiosPictureAndBottomFace) {
    struct Case {
        std::int32_t code;
        bool below;
        std::size_t onRow;  // Count: none on
        int picture;
        const char* topText;
    };
    const Case cases[] = {
        {4, false, axisdlg::Left, 22016, "Top"},   {1, false, axisdlg::Right, 22012, "Top"},
        {7, false, axisdlg::Top, 22020, "Top"},    {7, true, axisdlg::Top, 22032, "Bottom"},
        {1, true, axisdlg::Right, 22024, "Bottom"}, {10, false, axisdlg::Count, 22020, "Top"},
    };
    for (const Case& c : cases) {
        // The sign of the tilt decides the view: 30 looks from above, -30 from below. It is set
        // for each case, since the projection outlasts the case before.
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.below ? -30 : 30, 45); });
        plugin().faceCode = c.code;
        for (Dialog which : {Dialog::Scale, Dialog::Rotate, Dialog::Shear}) {
            // Opening is enough to bring the rows up to date, so the script only cancels and the
            // rows are read afterwards.
            run(which, [&](qorhost::Interface& u, QorHandle d) { u.pressCancel(d); });
            // All three radios are looked at, not just the expected one, so a second radio left on
            // is caught. For a case with Count no row matches, and all three must be off.
            for (std::size_t row : {axisdlg::Left, axisdlg::Top, axisdlg::Right})
                EXPECT_EQ(on(which, row), row == c.onRow) << title(which) << " code " << c.code << " row " << row;
            EXPECT_EQ(picture(dialog(which)[axisdlg::Picture]), c.picture) << title(which) << " code " << c.code;
            EXPECT_EQ(text(which, axisdlg::Top), c.topText);
        }
    }
}

// Three clicks on the picture go once round the faces: from right to left, top and back to right.
TEST_F(AxisDialogsTest, PictureStepsTheFaceAndTheRadiosAreShared) {
    plugin().faceCode = 1;
    std::vector<std::size_t> seen;
    run(Dialog::Rotate, [&](qorhost::Interface& u, QorHandle d) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(u.click(dialog(Dialog::Rotate)[axisdlg::Picture].handle()));
            // Each radio found on is noted. Two radios on at once would make the list longer than
            // three, so the comparison below also proves that only one is on after each click.
            for (std::size_t row : {axisdlg::Left, axisdlg::Top, axisdlg::Right})
                if (on(Dialog::Rotate, row)) seen.push_back(row);
        }
        // Choosing Top here and OK is what the Scale and Shear dialogs show next.
        EXPECT_TRUE(u.click(dialog(Dialog::Rotate)[axisdlg::Top].handle()));
        u.pressOK(d);
    });
    EXPECT_EQ(seen, (std::vector<std::size_t>{axisdlg::Left, axisdlg::Top, axisdlg::Right}));
    EXPECT_EQ(plugin().faceCode, 7);
    // The Scale and Shear dialogs have not been opened in this test: their radios follow the
    // choice confirmed in the Rotate dialog. That Right is off shows that the old choice was
    // cleared too.
    EXPECT_TRUE(on(Dialog::Scale, axisdlg::Top));
    EXPECT_TRUE(on(Dialog::Shear, axisdlg::Top));
    EXPECT_FALSE(on(Dialog::Shear, axisdlg::Right));
}

// Runs a table of entries through one document and sorts each into one of three outcomes: refused
// with an alert, accepted with nothing to do, or carried out. In the first two the art, the
// recording and the undo text must be as before.
TEST_F(AxisDialogsTest, RefusalsChangeNothingAndRecordNothing) {
    // What the loop arranges before the dialog opens. FlatView sets the tilt to 0, where the top
    // face is seen edge-on. NearTheEdge puts the square at x = 900000, so that a long move crosses
    // the bound of 1000000.
    enum Setting { Usual, NothingSelected, FlatView, NearTheEdge };
    struct Case {
        Dialog which;
        std::int32_t face;
        std::vector<std::pair<std::size_t, std::string>> texts;
        const char* alert;  // empty: accepted, unless nothing is to be done
        Setting setting = Usual;
        // Tells apart the two kinds of case with an empty alert: when set, OK is accepted silently
        // but must change and record nothing; when not set, the art must move.
        bool nothingToDo = false;
    };
    // Two rules for new rows. The last one has to stay last, because the parameters it leaves are
    // checked after the loop. And a row that is carried out has to be a shear, because the loop
    // expects that undo text.
    const Case cases[] = {
        {Dialog::Shear, 4, {{axisdlg::FirstField, "-90"}, {axisdlg::SecondField, "0"}},
         "Shear Amout must be between -90 and 90."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "90"}, {axisdlg::SecondField, "0"}},
         "Shear Amout must be between -90 and 90."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "20"}, {axisdlg::SecondField, ""}},
         "Cannot determine an angle for the shear axis."},
        {Dialog::Shear, 0, {{axisdlg::FirstField, "20"}, {axisdlg::SecondField, "0"}},
         "Cannot determine which axis to shear on."},
        {Dialog::Scale, 0, {{axisdlg::FirstField, "50"}, {axisdlg::SecondField, "50"}},
         "Cannot determine which axis to scale on."},
        {Dialog::Rotate, 0, {{axisdlg::FirstField, "20"}}, "Cannot determine which axis to rotate on."},
        {Dialog::Scale, 4, {{axisdlg::FirstField, "abc"}, {axisdlg::SecondField, "50"}}, "Please enter a valid scale."},
        // A number out of range, 0 included, gets the field's range.
        {Dialog::Scale, 4, {{axisdlg::FirstField, "0"}, {axisdlg::SecondField, "50"}},
         "The scale must be between 0.0001% and 100000000%."},
        {Dialog::Scale, 4, {{axisdlg::FirstField, "50"}, {axisdlg::SecondField, "1e13"}},
         "The scale must be between 0.0001% and 100000000%."},
        {Dialog::Rotate, 4, {{axisdlg::FirstField, "4000"}}, "The rotation angle must be between -3600\xC2\xB0 and 3600\xC2\xB0."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "20"}, {axisdlg::SecondField, "1e13"}},
         "The shear axis must be between -3600\xC2\xB0 and 3600\xC2\xB0."},
        {Dialog::Rotate, 4, {{axisdlg::FirstField, ""}}, "Please enter a valid angle to rotate."},
        // Text left over after the number, or a sign the field does not show, is no number of the field.
        {Dialog::Scale, 4, {{axisdlg::FirstField, "50 qq"}, {axisdlg::SecondField, "50"}}, "Please enter a valid scale."},
        {Dialog::Scale, 4, {{axisdlg::FirstField, "50"}, {axisdlg::SecondField, "50%%"}}, "Please enter a valid scale."},
        {Dialog::Scale, 4, {{axisdlg::FirstField, "50" + kDeg}, {axisdlg::SecondField, "50"}}, "Please enter a valid scale."},
        {Dialog::Scale, 4, {{axisdlg::FirstField, "1:2"}, {axisdlg::SecondField, "50"}}, "Please enter a valid scale."},
        {Dialog::Rotate, 4, {{axisdlg::FirstField, "30 qq"}}, "Please enter a valid angle to rotate."},
        {Dialog::Rotate, 4, {{axisdlg::FirstField, "30%"}}, "Please enter a valid angle to rotate."},
        {Dialog::Rotate, 4, {{axisdlg::FirstField, "30+5"}}, "Please enter a valid angle to rotate."},
        // An amount that is no number is told so; the range is told for numbers only.
        {Dialog::Shear, 4, {{axisdlg::FirstField, "20 qq"}, {axisdlg::SecondField, "0"}},
         "Please enter a valid shear amount."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "abc"}, {axisdlg::SecondField, "0"}},
         "Please enter a valid shear amount."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "20 pt"}, {axisdlg::SecondField, "0"}},
         "Please enter a valid shear amount."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, ""}, {axisdlg::SecondField, "0"}},
         "Please enter a valid shear amount."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "-1e3"}, {axisdlg::SecondField, "0"}},
         "Shear Amout must be between -90 and 90."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "99999999999999"}, {axisdlg::SecondField, "0"}},
         "Shear Amout must be between -90 and 90."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "-1e13" + kDeg}, {axisdlg::SecondField, "0"}},
         "Shear Amout must be between -90 and 90."},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "20"}, {axisdlg::SecondField, "30 deg"}},
         "Cannot determine an angle for the shear axis."},
        // What the engine refuses: nothing selected, or the top face seen edge-on.
        {Dialog::Scale, 4, {{axisdlg::FirstField, "50"}, {axisdlg::SecondField, "50"}}, "Please select art to scale.",
         NothingSelected},
        {Dialog::Rotate, 1, {{axisdlg::FirstField, "20"}}, "Please select art to rotate.", NothingSelected},
        {Dialog::Shear, 7, {{axisdlg::FirstField, "20"}, {axisdlg::SecondField, "0"}}, "Please select art to shear.",
         NothingSelected},
        {Dialog::Move, 4, {{movedlg::DistanceField, "20"}}, "Please select art to move.", NothingSelected},
        {Dialog::Scale, 7, {{axisdlg::FirstField, "50"}, {axisdlg::SecondField, "50"}},
         "Cannot scale art on this face using this projection.", FlatView},
        {Dialog::Rotate, 7, {{axisdlg::FirstField, "20"}}, "Cannot rotate art on this face using this projection.",
         FlatView},
        {Dialog::Shear, 7, {{axisdlg::FirstField, "20"}, {axisdlg::SecondField, "0"}},
         "Cannot shear art on this face using this projection.", FlatView},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "0"}, {axisdlg::SecondField, "30"}}, "", Usual, true},
        // Results beyond the artboard's bound: the 40 pt square sheared by 89.999 degrees reaches 2.3e6 pt.
        {Dialog::Shear, 4, {{axisdlg::FirstField, "89.999"}, {axisdlg::SecondField, "0"}},
         "Shearing would take the art beyond 1000000 pt from the origin."},
        {Dialog::Scale, 4, {{axisdlg::FirstField, "10000000"}, {axisdlg::SecondField, "100"}},
         "Scaling would take the art beyond 1000000 pt from the origin."},
        {Dialog::Move, 4, {{movedlg::DistanceField, "200000"}, {movedlg::AngleField, "0"}},
         "Moving would take the art beyond 1000000 pt from the origin.", NearTheEdge},
        // A rotation by nothing (or by whole turns) and a scale of 100 % both ways record nothing.
        {Dialog::Rotate, 4, {{axisdlg::FirstField, "0"}}, "", Usual, true},
        {Dialog::Rotate, 1, {{axisdlg::FirstField, "360"}}, "", Usual, true},
        {Dialog::Rotate, 7, {{axisdlg::FirstField, "-720"}}, "", Usual, true},
        {Dialog::Scale, 4, {{axisdlg::FirstField, "100"}, {axisdlg::SecondField, "100"}}, "", Usual, true},
        // A move of nothing records nothing.
        {Dialog::Move, 4, {{movedlg::DistanceField, "0"}, {movedlg::AngleField, "0"}}, "", Usual, true},
        {Dialog::Shear, 4, {{axisdlg::FirstField, "89.9"}, {axisdlg::SecondField, "0"}}, ""},
        // The degree sign the fields show, and an exponent, read as the number.
        {Dialog::Shear, 4, {{axisdlg::FirstField, "2e1" + kDeg}, {axisdlg::SecondField, " 1,5e1 " + kDeg}}, ""},
    };
    session.setRecording(true);
    for (const Case& c : cases) {
        // Names the case by its dialog and first typed text, since the cases share the same lines
        // of checks.
        SCOPED_TRACE(std::string(title(c.which)) + ": " + c.texts.front().second);
        // Set for every case and not only for FlatView, so that a flat view does not carry over
        // into the next one.
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.setting == FlatView ? 0 : 30, 45); });
        const qorhost::ArtId art = c.setting == NearTheEdge ? square(900000, 100) : square();
        // Has to come after square(), which selects what it makes.
        if (c.setting == NothingSelected) doc().deselectAll();
        // A copy of the segments taken before the dialog runs, to compare with the art afterwards.
        const auto before = doc().segments(art);
        plugin().faceCode = c.face;
        const std::size_t count = recorded();
        const std::string undoBefore = session.host().undoHistory()->undoText();
        // Called only to drop the alerts of earlier steps, so that the list compared below holds
        // just those of this case.
        newAlerts();
        fillAndOK(c.which, c.texts);
        // Two opposite corners are compared, because an operation can leave one of them where it
        // was.
        const bool moved = !doc().segments(art).front().p.equalsWithin(before.front().p, 1e-9) ||
                           !doc().segments(art)[2].p.equalsWithin(before[2].p, 1e-9);
        // Tests the first character of the alert and not the pointer: the table gives "" where
        // none is expected, so the pointer must not be null.
        if (*c.alert || c.nothingToDo) {
            // The whole list is compared, so an alert told twice, or a second one after it, fails
            // as well.
            EXPECT_EQ(newAlerts(), *c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{});
            EXPECT_FALSE(moved);
            EXPECT_EQ(recorded(), count);
            EXPECT_EQ(session.host().undoHistory()->undoText(), undoBefore);
        } else {
            EXPECT_TRUE(newAlerts().empty());
            EXPECT_TRUE(moved);
            // One action for one OK: counting from the number before the case shows that the
            // dialog recorded neither nothing nor twice.
            EXPECT_EQ(recorded(), count + 1);
            EXPECT_EQ(session.host().undoHistory()->undoText(), "Undo Qor Shear");
        }
    }
    // The last shear, read from "2e1°" and " 1,5e1 °".
    EXPECT_DOUBLE_EQ(op().shearAngle, 20);
    EXPECT_DOUBLE_EQ(op().shearAxisAngle, 15);
}

TEST_F(AxisDialogsTest, RotationIsFoldedAndRecorded) {
    session.setRecording(true);
    plugin().faceCode = 1;
    square();
    fillAndOK(Dialog::Rotate, {{axisdlg::FirstField, "-340"}});
    // The angle is folded by a whole turn before it is stored: -340 + 360 = 20. The recording
    // below must hold the folded angle and not the typed one.
    EXPECT_DOUBLE_EQ(op().rotationAngle, 20);
    ASSERT_EQ(recorded(), 1u);
    // The angle is recorded in degrees as a double. A missing key or a value of another type makes
    // this line throw, which also fails the test.
    EXPECT_DOUBLE_EQ(std::get<double>(session.recordedActions().back().values.values.at(qorhost::fourCC("rota"))), 20);
    EXPECT_EQ(plugin().faceCode, 1);
    // The plane type follows the face: 10 for the right face here, 9 for the left face in the
    // scale test above.
    EXPECT_EQ(op().planeType, 10);
}

// Each dialog's recorded action, played on a twin of the art without the dialog, gives the same geometry.
TEST_F(AxisDialogsTest, PlaybackGivesTheDialogsGeometry) {
    struct Case {
        Dialog which;
        std::int32_t face;
        std::vector<std::pair<std::size_t, std::string>> texts;
    };
    // Move appears twice because it can be given in two forms, by distance and angle or by
    // horizontal and vertical parts. Both have to end in a recording that plays back alike.
    const Case cases[] = {
        {Dialog::Scale, 4, {{axisdlg::FirstField, "150%"}, {axisdlg::SecondField, "70"}}},
        {Dialog::Rotate, 1, {{axisdlg::FirstField, "35"}}},
        {Dialog::Shear, 7, {{axisdlg::FirstField, "30"}, {axisdlg::SecondField, "270"}}},
        {Dialog::Move, 4, {{movedlg::DistanceField, "25"}, {movedlg::AngleField, "60"}}},
        {Dialog::Move, 7, {{movedlg::HorizontalField, "-12"}, {movedlg::VerticalField, "5"}}},
    };
    session.setRecording(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(title(c.which));
        plugin().faceCode = c.face;
        // The tools set the anchor before they open a dialog; here the art's middle serves.
        gGlobals.anchorPoint = hdi::core::kUnsetPoint;
        const qorhost::ArtId byDialog = square();
        fillAndOK(c.which, c.texts);
        // Guards the index below: with nothing recorded, recorded() - 1 would wrap round to a huge
        // number.
        ASSERT_FALSE(session.recordedActions().empty());
        // The twin is made after the dialog has run and takes over the selection, so playback acts
        // on it alone and the first square keeps the geometry the dialog gave it.
        const qorhost::ArtId twin = square(300, 100);
        ASSERT_EQ(session.playRecorded(recorded() - 1, false), kQorNoErr);
        // The twin started 200 to the right and must end 200 to the right. An action recorded with
        // a fixed point on the artboard as its centre would put it somewhere else.
        expectSameShape(byDialog, twin, {200, 0});
        const auto s = doc().segments(byDialog);
        // Without this check two squares that were both left untouched would pass the comparison.
        // The two corners are those of square() at its default place.
        EXPECT_FALSE(s.front().p.equalsWithin(ArtboardPoint(100, 100), 1e-6) &&
                     s[2].p.equalsWithin(ArtboardPoint(140, 140), 1e-6))
            << title(c.which) << " did nothing";
    }
}

// Played with its dialog, a recording opens the dialog on the played values.
TEST_F(AxisDialogsTest, PlaybackWithTheDialogShowsThePlayedValues) {
    session.setRecording(true);
    plugin().faceCode = 4;
    square();
    fillAndOK(Dialog::Shear, {{axisdlg::FirstField, "12.5"}, {axisdlg::SecondField, "270"}});
    // The second shear overwrites the parameters with 3 and 0. If the dialog then shows 12.5 and
    // 270, they can only have come from the recording.
    fillAndOK(Dialog::Shear, {{axisdlg::FirstField, "3"}, {axisdlg::SecondField, "0"}});
    // Two actions were just recorded, so the older of them is second from the end.
    const std::size_t first = recorded() - 2;
    std::string amount, axis;
    // Registered directly and not through run(), because here the playback opens the dialog, not
    // the test.
    ui().onDialog("Shear Art on Axis", [&](qorhost::Interface& u, QorHandle d) {
        amount = text(Dialog::Shear, axisdlg::FirstField);
        axis = text(Dialog::Shear, axisdlg::SecondField);
        u.pressCancel(d);
    }, true);
    // The script cancels the dialog, and the playback is still expected to report no error.
    ASSERT_EQ(session.playRecorded(first, true), kQorNoErr);
    EXPECT_EQ(amount, "12.5\xC2\xB0");
    EXPECT_EQ(axis, "270\xC2\xB0");
}

// ---- Axonometric Move ------------------------------------------------------------------------------------

TEST_F(AxisDialogsTest, MoveFieldsKeepBothFormsInStep) {
    struct Case {
        std::size_t row;
        const char* typed;
        std::size_t row2;
        const char* typed2;
        const char* h;
        const char* v;
        const char* d;
        const char* a;
    };
    // Each case types both fields of one form, so the result does not hang on what the dialog
    // opened with. For 3 and -4 the distance is the root of 9 + 16, that is 5, and the angle is
    // atan(4/3) = 53.1301 degrees. 1in is 72 pt, which at 180 degrees gives -72 horizontally.
    const Case cases[] = {
        {movedlg::VerticalField, "0", movedlg::HorizontalField, "10", "10 pt", "0 pt", "10 pt", "0\xC2\xB0"},
        {movedlg::HorizontalField, "0", movedlg::VerticalField, "10", "0 pt", "10 pt", "10 pt", "-90\xC2\xB0"},
        {movedlg::DistanceField, "10", movedlg::AngleField, "90", "0 pt", "-10 pt", "10 pt", "90\xC2\xB0"},
        {movedlg::HorizontalField, "3", movedlg::VerticalField, "-4", "3 pt", "-4 pt", "5 pt", "53.1301\xC2\xB0"},
        {movedlg::DistanceField, "1in", movedlg::AngleField, "180", "-72 pt", "0 pt", "72 pt", "180\xC2\xB0"},
    };
    for (const Case& c : cases) {
        run(Dialog::Move, [&](qorhost::Interface& u, QorHandle d) {
            EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[c.row].handle(), c.typed));
            EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[c.row2].handle(), c.typed2));
            EXPECT_EQ(text(Dialog::Move, movedlg::HorizontalField), c.h) << c.typed2;
            EXPECT_EQ(text(Dialog::Move, movedlg::VerticalField), c.v) << c.typed2;
            EXPECT_EQ(text(Dialog::Move, movedlg::DistanceField), c.d) << c.typed2;
            EXPECT_EQ(text(Dialog::Move, movedlg::AngleField), c.a) << c.typed2;
            u.pressCancel(d);
        });
    }
    // One bad entry is told once: it goes back to what the other fields say, so that neither the next
    // conversion nor OK reads it again.
    newAlerts();
    // OK is pressed this time, so there has to be selected art; otherwise the alert about missing
    // art would join the list checked below.
    square();
    run(Dialog::Move, [&](qorhost::Interface& u, QorHandle d) {
        EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::DistanceField].handle(), "1in"));
        EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::AngleField].handle(), "180"));
        // At this point the parts are -72 and 0. The refused text leaves them alone, and the
        // distance is worked out from them again as 72 pt.
        EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::DistanceField].handle(), "far"));
        EXPECT_EQ(text(Dialog::Move, movedlg::HorizontalField), "-72 pt") << "left as it was";
        EXPECT_EQ(text(Dialog::Move, movedlg::DistanceField), "72 pt");
        // The new angle takes the restored 72 pt: straight up, so the vertical part is -72 and the
        // horizontal part 0. That 0 is what the horizontal field returns to after the next bad
        // entry.
        EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::AngleField].handle(), "90"));
        EXPECT_EQ(text(Dialog::Move, movedlg::VerticalField), "-72 pt");
        EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::HorizontalField].handle(), "??"));
        EXPECT_EQ(text(Dialog::Move, movedlg::HorizontalField), "0 pt");
        u.pressOK(d);
    });
    EXPECT_EQ(newAlerts(), (std::vector<std::string>{"Please enter a valid distance to move.",
                                                     "Please enter a valid distance to move."}))
        << "once for each of the two bad entries";
    // The fields showed values the user did not give: OK moved nothing and named no undo step.
    EXPECT_EQ(session.host().undoHistory()->undoText(), "");
    // The refused field entered again with a distance that reads: OK makes the move the fields show.
    const qorhost::ArtId art = square();
    run(Dialog::Move, [&](qorhost::Interface& u, QorHandle d) {
        // A number, but beyond the limit of 1000000 pt, so it gets the message with the range and
        // not the one for an unreadable text. The 30 typed next into the same field makes the move
        // valid again.
        EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::DistanceField].handle(), "1e7"));
        EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::DistanceField].handle(), "30"));
        EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::AngleField].handle(), "0"));
        u.pressOK(d);
    });
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"The distance to move must be between -1000000 pt and 1000000 pt."});
    EXPECT_EQ(session.host().undoHistory()->undoText(), "Undo Qor Move");
    EXPECT_GT(bounds(art).left, 100);
}

// The angle takes no unit of length and the distance no degree sign: each is told with the field's message and
// goes back to what the other fields say.
TEST_F(AxisDialogsTest, MoveFieldsRefuseTheOtherKindOfValue) {
    // The table keeps pointers into these two strings, so they must be declared before it and
    // outlive the loop.
    const std::string angle = "Please enter a valid angle to move.", distance = "Please enter a valid distance to move.";
    struct Case {
        std::size_t row;
        const char* typed;
        const char* message;  // "" when read
        const char* shown;    // the field's text afterwards
    };
    const Case cases[] = {
        {movedlg::AngleField, "5cm", angle.c_str(), "0\xC2\xB0"},
        {movedlg::AngleField, "5in", angle.c_str(), "0\xC2\xB0"},
        {movedlg::AngleField, "1'-6\"", angle.c_str(), "0\xC2\xB0"},
        {movedlg::AngleField, "12 pt", angle.c_str(), "0\xC2\xB0"},
        {movedlg::AngleField, "90\xC2\xB0", "", "90\xC2\xB0"},
        {movedlg::DistanceField, "45\xC2\xB0", distance.c_str(), "10 pt"},
        {movedlg::DistanceField, "1/2in\xC2\xB0", distance.c_str(), "10 pt"},
        {movedlg::DistanceField, "1/2in", "", "36 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        newAlerts();
        run(Dialog::Move, [&](qorhost::Interface& u, QorHandle d) {
            // A known start of 10 pt at 0 degrees for each case, so a refused angle must return to
            // 0 and a refused distance to "10 pt". Alerts from these two entries would also land
            // in the list checked below.
            EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::DistanceField].handle(), "10"));
            EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[movedlg::AngleField].handle(), "0"));
            EXPECT_TRUE(u.enterText(dialog(Dialog::Move)[c.row].handle(), c.typed));
            // Read while the dialog is still open: the text must be put right as soon as the entry
            // is made, without waiting for OK. An accepted text is rewritten too, as 1/2in becomes
            // 36 pt.
            EXPECT_EQ(text(Dialog::Move, c.row), c.shown);
            u.pressCancel(d);
        });
        EXPECT_EQ(newAlerts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

// The Move dialog has the same radios and pictures as the other three and also a status text,
// whose first line names the face. For the top face seen from below that line says "Bottom"
// instead of "top".
TEST_F(AxisDialogsTest, MoveFaceLineAndPicture) {
    struct Case {
        std::int32_t code;
        bool below;
        std::size_t onRow;
        int picture;
        const char* line;
    };
    const Case cases[] = {
        {4, false, movedlg::Left, 22016, "Using left qor plane\n"},
        {1, false, movedlg::Right, 22012, "Using right qor plane\n"},
        {7, false, movedlg::Top, 22020, "Using top qor plane\n"},
        {7, true, movedlg::Top, 22032, "Using Bottom qor plane\n"},
    };
    for (const Case& c : cases) {
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.below ? -30 : 30, 45); });
        plugin().faceCode = c.code;
        run(Dialog::Move, [&](qorhost::Interface& u, QorHandle d) { u.pressCancel(d); });
        for (std::size_t row : {movedlg::Left, movedlg::Top, movedlg::Right})
            EXPECT_EQ(on(Dialog::Move, row), row == c.onRow) << c.line;
        EXPECT_EQ(picture(dialog(Dialog::Move)[movedlg::Picture]), c.picture);
        // rfind with position 0 finds the line only at the very start, so this means "begins
        // with". The rest of the text is not fixed here, except that the ratio must occur in it.
        EXPECT_EQ(text(Dialog::Move, movedlg::Status).rfind(c.line, 0), 0u) << text(Dialog::Move, movedlg::Status);
        EXPECT_NE(text(Dialog::Move, movedlg::Status).find("Ratio 1:"), std::string::npos);
        // The label depends on the view alone, so it is checked for the left and right faces as
        // well.
        EXPECT_EQ(text(Dialog::Move, movedlg::Top), c.below ? "Bottom" : "Top");
    }
    // The picture steps the face right -> left -> top -> right, and the radios choose it.
    plugin().faceCode = 1;
    std::vector<std::int32_t> codes;
    run(Dialog::Move, [&](qorhost::Interface& u, QorHandle d) {
        for (int k = 0; k < 3; ++k) {
            u.click(dialog(Dialog::Move)[movedlg::Picture].handle());
            // Read inside the script: in this dialog a click sets the plugin's face code at once,
            // before OK or Cancel.
            codes.push_back(plugin().faceCode);
        }
        u.click(dialog(Dialog::Move)[movedlg::Left].handle());
        codes.push_back(plugin().faceCode);
        u.pressCancel(d);
    });
    EXPECT_EQ(codes, (std::vector<std::int32_t>{4, 7, 1, 4}));
}

// The move lies on the chosen face: flat angle 0 on the left face runs down to the right along the face's
// horizontal edges, 90 straight up; on the right face 0 runs up to the right. At a drawing scale of 1:10 a typed 100 moves as far as the Extrude
// panel's Move of 100 foreshortened along the same axis (both multiply by the scale factor).
TEST_F(AxisDialogsTest, MoveGoesAlongTheFaceAtTheDrawingScale) {
    // The ratio and the factor are two separate globals and have to agree: 1:10 is a factor of
    // 0.1. Setting one of them alone would leave the drawing scale contradictory.
    gGlobals.scaleRatio = 10;
    gGlobals.scaleFactor = 0.1;
    struct Case {
        std::int32_t face;
        const char* angle;
        double axisDegrees;  // screen direction of the move in the isometric view
    };
    const Case cases[] = {{4, "0", -30}, {4, "90", 90}, {1, "0", 30}, {1, "180", -150}, {7, "90", 150}};
    for (const Case& c : cases) {
        plugin().faceCode = c.face;
        const qorhost::ArtId art = square();
        fillAndOK(Dialog::Move, {{movedlg::DistanceField, "100"}, {movedlg::AngleField, c.angle}});
        const ArtboardRect b = bounds(art);
        // A move shifts every corner alike, so the change of the top left corner of the bounds is
        // the whole displacement.
        const double dx = b.left - 100, dy = b.top - 100;
        const double moved = std::hypot(dx, dy);
        // dy is negated because artboard y grows downwards while the angle counts upwards. A move
        // to the right and down thus gives the -30 of the first case.
        EXPECT_NEAR(std::atan2(-dy, dx) * 180 / M_PI, c.axisDegrees, 1e-6) << c.face << " " << c.angle;

        // The panel's foreshortened Move along the same axis.
        const qorhost::ArtId other = square();
        const auto& e = state().extrude;
        ASSERT_TRUE(enter(e[qor::extr::DistanceField], "100"));
        // The panel takes the direction on the screen and not the flat angle on the face, hence
        // axisDegrees and not c.angle.
        ASSERT_TRUE(enter(e[qor::extr::AngleField], std::to_string(c.axisDegrees)));
        // The checkbox keeps its state from one case to the next. Clicking it unconditionally
        // would switch foreshortening off again in every second case.
        if (!qor::as<hdi::core::Checkbox>(e[qor::extr::Foreshorten]).checked()) click(e[qor::extr::Foreshorten]);
        ASSERT_TRUE(click(e[qor::extr::MoveButton]));
        const ArtboardRect o = bounds(other);
        EXPECT_NEAR(moved, std::hypot(o.left - 100, o.top - 100), 1e-6) << c.face << " " << c.angle;
        // 100 at a factor of 0.1 is 10 pt before foreshortening, which can only shorten it. The
        // small addition allows for rounding.
        EXPECT_LT(moved, 10.0 + 1e-9);
        EXPECT_EQ(session.host().undoHistory()->undoText(), "Undo Qor Move");
    }
}

// With Copy chosen, OK adds one piece of art: the moved one ends up selected and the one at the
// old place does not.
TEST_F(AxisDialogsTest, MoveACopyLeavesTheOriginalBehindUnselected) {
    plugin().faceCode = 4;
    const qorhost::ArtId art = square();
    const std::size_t before = doc().allArt().size();
    run(Dialog::Move, [&](qorhost::Interface& u, QorHandle d) {
        u.enterText(dialog(Dialog::Move)[movedlg::DistanceField].handle(), "20");
        u.enterText(dialog(Dialog::Move)[movedlg::AngleField].handle(), "0");
        u.click(dialog(Dialog::Move)[movedlg::Copy].handle());
        u.pressOK(d);
    });
    EXPECT_EQ(doc().allArt().size(), before + 1);
    std::vector<qorhost::ArtId> sel;
    // Only paths are collected, since the selection may list art of other kinds beside them.
    for (qorhost::ArtId id : doc().selection())
        if (doc().kind(id) == qorhost::ArtKind::Path) sel.push_back(id);
    // An ASSERT and not an EXPECT, because the lines below use sel.front().
    ASSERT_EQ(sel.size(), 1u);
    bool originalStays = false;
    // The unmoved square is looked for by its position and not by the id in art, so the test does
    // not depend on which of the two keeps the old id.
    for (qorhost::ArtId id : doc().allArt()) {
        if (id == sel.front() || doc().kind(id) != qorhost::ArtKind::Path) continue;
        const ArtboardRect b = bounds(id);
        // Once found it stays found: later paths elsewhere on the artboard do not reset the flag.
        originalStays = originalStays || (std::fabs(b.left - 100) < 1e-9 && std::fabs(b.top - 100) < 1e-9);
    }
    EXPECT_TRUE(originalStays);
    EXPECT_GT(bounds(sel.front()).left, 100);
    (void)art;
}

}  // namespace
