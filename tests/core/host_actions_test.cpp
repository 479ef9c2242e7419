// Host actions through the stand-in host: the events the plug-in registers, what it records while the
// host records, and what playing a recording does to a fresh selection, with and without the dialog.

#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "plugin_session.h"

#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using qorhost::fourCC;

// Fixture for the tests below. Each test gets its own plug-in session with an open document and
// recording already on, so a test that needs silence has to switch recording off itself. The
// helpers set operation parameters, record an action, put fresh art under the selection and play
// the action back.
class HostActions : public ::testing::Test {
protected:
    // Google Test skips the test body when a fatal assertion fails here, so the bodies may
    // dereference the plug-in and the document without checking. The order matters: the session
    // must run before a document can be opened in it.
    void SetUp() override {
        ASSERT_TRUE(s.session.start());
        s.openDocument();
        s.session.setRecording(true);
    }
    // Looks the global pointer up at each call instead of keeping a copy, so it is valid only once
    // the session has started.
    qor::Plugin& plugin() { return *qor::gPlugin; }
    qor::OperationParams& op() { return plugin().operationParams; }
    // Dereferences the session's current document, so a document must be open.
    qorhost::Document& doc() { return *s.session.document(); }

    // A fresh selection: everything else deselected, one new rectangle selected.
    qorhost::ArtId freshRect(double l = 0, double t = 0, double r = 100, double b = 40) {
        // Playback works on whatever is selected. Art left selected by an earlier step would be
        // transformed too and could shift the centre that a scale or rotation turns about, so the
        // old selection is dropped first.
        doc().deselectAll();
        return s.rectangle(l, t, r, b);
    }
    hdi::core::ArtboardRect boundsOf(qorhost::ArtId id) { return *doc().bounds(id); }
    // Needs at least one recorded action, since back() on an empty list is undefined. Call it
    // again after each record(), because what it refers to is the newest entry at the time of the
    // call.
    const qorhost::RecordedAction& last() { return s.session.recordedActions().back(); }
    std::size_t recordedCount() { return s.session.recordedActions().size(); }
    // The index is unsigned: with nothing recorded, 0 - 1 wraps to the largest size_t rather than
    // to -1. Record something before calling this.
    QorErr playLast(bool withDialog) { return s.session.playRecorded(recordedCount() - 1, withDialog); }
    // Goes through the host's event runner, so the plug-in records in the setting of a host event.
    // The gesture test below calls recordAction directly instead, while a button is held.
    void record(int action) {
        s.host().runEvent([&] { plugin().recordAction(action); });
    }

    // Also checks presence and type: at() throws when the key is missing and std::get throws when
    // the stored alternative is not exactly T. Ask for std::int32_t, double, std::string or bool
    // to match the key's declared type; a long read as double throws instead of converting.
    template <class T>
    T value(const qorhost::RecordedAction& a, const char* key) {
        return std::get<T>(a.values.values.at(fourCC(key)));
    }

    // Must stay declared before the session. Members are initialised in declaration order, and the
    // session's initialiser reads this path. The test's name goes into it, which keeps the data of
    // different tests apart.
    std::string appData = coretest::freshAppData(::testing::UnitTest::GetInstance()->current_test_info()->name());
    coretest::PluginSession s{coretest::hostOptions(appData)};
};

// Compares side by side, so a failure tells which edge moved. Y grows downwards here: the top is
// the smaller number, and a move up the screen makes both top and bottom smaller.
void expectRectNear(hdi::core::ArtboardRect got, hdi::core::ArtboardRect want, double tol = 1e-6) {
    EXPECT_NEAR(got.left, want.left, tol);
    EXPECT_NEAR(got.top, want.top, tol);
    EXPECT_NEAR(got.right, want.right, tol);
    EXPECT_NEAR(got.bottom, want.bottom, tol);
}

}  // namespace

// Events and their keys are compared by position as well as by content, so reordering either one
// fails even when nothing is missing. The events stand in the order of their mode numbers, from 1
// for projection to 8 for ellipse.
TEST_F(HostActions, EightEventsWithTheirTypedParameters) {
    // One expected parameter: its four-character key, the exact label including any trailing
    // blank, the four-character type and whether the host shows it to the user.
    struct P {
        const char* key;
        const char* label;
        const char* type;
        bool shown;
    };
    struct E {
        const char* id;
        const char* name;
        std::vector<P> params;
    };
    // Shared by rectangle and ellipse. Each size is held twice: a shown text with units, such as
    // "72 pt", and a hidden real in points, such as 72, that keeps the number free of units. With
    // the 17 draw values appended, each of the two events has 31 keys.
    const std::vector<P> shape{{"mode", "Mode: ", "long", false},   {"face", "Face: ", "strn", true},
                               {"qorf", "TX mode: ", "long", false}, {"sizw", "Size W: ", "strn", true},
                               {"sizh", "Size H: ", "strn", true},   {"sizd", "Size D: ", "strn", true},
                               {"sizx", "Size X: ", "real", false},  {"sizy", "Size Y: ", "real", false},
                               {"sizz", "Size Z: ", "real", false},  {"locx", "location x: ", "real", false},
                               {"locy", "location y: ", "real", false}, {"drag", "Dragged: ", "bool", false},
                               {"styl", "Draw settings: ", "bool", true}, {"flip", "Reversed: ", "long", false}};
    const std::vector<P> anchor{{"ancx", "Anchor x: ", "real", false}, {"ancy", "Anchor y: ", "real", false}};
    // Takes the list by value, so appending changes the copy and the shared anchor list can be
    // reused. The anchor keys come last: scale has 5 keys of its own and ends up with 7.
    const auto withAnchor = [&](std::vector<P> keys) {
        keys.insert(keys.end(), anchor.begin(), anchor.end());
        return keys;
    };
    // The draw values of the operations that draw.
    const std::vector<P> drawValues{
        {"fill", "Fill: ", "long", false},           {"bkfc", "Hidden faces: ", "bool", false},
        {"sgmt", "Separate segments: ", "bool", false}, {"apwt", "Stroke widths: ", "bool", false},
        {"olwt", "Outline width: ", "real", false},  {"dtwt", "Detail width: ", "real", false},
        {"vrwt", "Varied widths: ", "bool", false},  {"seat", "Seated: ", "bool", false},
        {"invt", "Inverted: ", "bool", false},       {"ivbg", "White background: ", "bool", false},
        {"ivco", "Cut out: ", "bool", false},        {"ivrc", "Recessed: ", "bool", false},
        {"layr", "Layered: ", "bool", false},        {"lyin", "Layers by divisions: ", "bool", false},
        {"lycn", "Layer count: ", "real", false},    {"lyds", "Layer depth: ", "real", false},
        {"lyfs", "Foreshorten layers: ", "bool", false}};
    // Appends after the operation's own keys, which fixes the expected order: extrude has its 5
    // keys first, then the 17 draw values, 22 in all.
    const auto withDrawValues = [&](std::vector<P> keys) {
        keys.insert(keys.end(), drawValues.begin(), drawValues.end());
        return keys;
    };
    // Labels are compared exactly. The projection's own labels end at the colon, while the other
    // events and the appended draw values have a blank after it. The same key may also carry
    // different labels: "face" is labelled as a projection, a face or, for a move, an axis.
    const std::vector<E> expected{
        {"Morvain_Quorvane_Project", "Quorvane Projection",
         withDrawValues({{"mode", "Mode:", "long", false},
          {"face", "Projection:", "strn", true},
          {"dupl", "Duplicate:", "bool", true},
          {"angl", "Angle:", "real", false},
          {"pinx", "Pin x:", "real", false},
          {"piny", "Pin y:", "real", false},
          {"lndx", "Landing x:", "real", false},
          {"lndy", "Landing y:", "real", false},
          {"styl", "Draw settings:", "bool", true}})},
        {"Morvain_Quorvane_Extrude", "Quorvane Extrude",
         withDrawValues({{"mode", "Mode: ", "long", false},
                         {"dist", "Distance: ", "real", true},
                         {"angl", "Angle: ", "real", true},
                         {"face", "Face: ", "strn", true},
                         {"fsht", "Foreshorten: ", "bool", true}})},
        {"Morvain_Quorvane_Scale", "Quorvane Scale",
         withAnchor({{"mode", "Mode: ", "long", false},
                     {"sclh", "Scale H: ", "strn", true},
                     {"sclv", "Scale V: ", "strn", true},
                     {"face", "Projection: ", "strn", true},
                     {"dupl", "Duplicate: ", "bool", true}})},
        {"Morvain_Quorvane_Rotate", "Quorvane Rotate",
         withAnchor({{"mode", "Mode: ", "long", false},
                     {"rota", "Rotation: ", "real", true},
                     {"face", "Face: ", "strn", true},
                     {"dupl", "Duplicate: ", "bool", true}})},
        {"Morvain_Quorvane_Shear", "Quorvane Shear",
         withAnchor({{"mode", "Mode: ", "long", false},
                     {"face", "Face: ", "strn", true},
                     {"sher", "Shear: ", "real", true},
                     {"axis", "Axis: ", "real", true},
                     {"dupl", "Duplicate: ", "bool", true}})},
        {"Morvain_Quorvane_Move", "Quorvane Move",
         {{"mode", "Mode: ", "long", false},
          {"face", "Axis: ", "strn", true},
          {"qorf", "Face: ", "long", false},
          {"dist", "Distance: ", "real", false},
          {"sdst", "Distance: ", "strn", true},
          {"angl", "Angle: ", "real", false},
          {"dupl", "Duplicate: ", "bool", true},
          {"txmd", "TX mode: ", "long", false}}},
        {"Morvain_Quorvane_Rect", "Quorvane Rectangle", withDrawValues(shape)},
        {"Morvain_Quorvane_Ellipse", "Quorvane Ellipse", withDrawValues(shape)},
    };
    const auto& events = s.host().actions().events();
    // Fatal on purpose, because the loop indexes expected with the index of events and would run
    // past its end if the plug-in registered more.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(events[i].id, expected[i].id);
        EXPECT_EQ(events[i].displayName, expected[i].name);
        EXPECT_EQ(events[i].version, 1);
        EXPECT_EQ(events[i].flags, 0);
        EXPECT_EQ(events[i].owner, s.session.plugin());
        // Equal lengths are required before the keys are compared by index. As a fatal check it
        // ends the whole test, so later events go unchecked until this one agrees.
        ASSERT_EQ(events[i].type.keys.size(), expected[i].params.size());
        for (std::size_t k = 0; k < expected[i].params.size(); ++k) {
            const auto& got = events[i].type.keys[k];
            const P& want = expected[i].params[k];
            EXPECT_EQ(qorhost::fourCCText(got.key), want.key);
            EXPECT_EQ(got.label, want.label) << want.key;
            EXPECT_EQ(qorhost::fourCCText(got.type), want.type) << want.key;
            EXPECT_EQ(got.shown, want.shown) << want.key;
        }
    }
}

// The text is what a recording holds for the plane, so a plane whose text does not read back as
// the same number would replay on another one. Planes 1 to 13 survive the trip.
TEST_F(HostActions, FaceTextsRoundTripForEveryPlaneAnOperationRecords) {
    struct Case {
        int plane;
        const char* text;
        int readBack;
    };
    // Two kinds of row do not return their own number. Plane 0 is written as "Axonometric" but
    // reads back as -1, and a number outside the named planes, such as 255, is written as
    // "Freeform" and also becomes -1.
    const Case cases[] = {
        {0, "Axonometric", -1},          {1, "Ortho Top (Left)", 1},     {2, "Ortho Top (Right)", 2},
        {3, "Ortho Left", 3},            {4, "Ortho Right", 4},          {5, "Ortho Bottom (Left)", 5},
        {6, "Ortho Bottom (Right)", 6},  {7, "Qor Top (Left)", 7},       {8, "Qor Top (Right)", 8},
        {9, "Qor Left", 9},              {10, "Qor Right", 10},          {11, "Qor Bottom (Left)", 11},
        {12, "Qor Bottom (Right)", 12},  {13, "Auxiliary", 13},          {-1, "Freeform", -1},
        {255, "Freeform", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qor::faceTextForPlane(c.plane), c.text) << c.plane;
        EXPECT_EQ(qor::planeForFaceText(c.text), c.readBack) << c.plane;
    }
    // Matching is case-sensitive: "qor left" is not "Qor Left". "Y" belongs in the list because a
    // move writes its axis under the same "face" key, and that must not be taken for a plane.
    for (const char* other : {"Y", "X", "", "qor left"}) EXPECT_EQ(qor::planeForFaceText(other), -1) << other;
}

TEST_F(HostActions, RecordsOnlyWhileTheHostRecordsAndNoButtonIsHeld) {
    freshRect();
    // Recording is switched off first to show that the host's state decides: the same call with a
    // valid action number leaves the list empty.
    s.session.setRecording(false);
    record(qor::kProjectAction);
    EXPECT_EQ(recordedCount(), 0u);
    s.session.setRecording(true);
    // 0 and 9 are the neighbours of the valid range, so a bound that is off by one would show
    // here.
    for (int n : {0, 9, 10, 11, -1}) record(n);
    EXPECT_EQ(recordedCount(), 0u) << "numbers outside 1..8 record nothing";

    // Within a gesture the operation is provisional.
    ASSERT_TRUE(s.session.selectTool("QorTool"));
    // One attempt is made with the button down and another after the drag, covering both stages of
    // a gesture. Neither may leave a record, or a cancelled or changed drag would stay in the
    // recording.
    s.session.mouseDown(ArtboardPoint(10, 10));
    plugin().recordAction(qor::kMoveAction);
    ASSERT_TRUE(s.session.dragTo(ArtboardPoint(60, 10)));
    plugin().recordAction(qor::kMoveAction);
    EXPECT_EQ(recordedCount(), 0u);
    // The Qor tool records its move once the button is up.
    s.session.mouseUp(ArtboardPoint(60, 10));
    // Exactly one: the tool's own record at mouse up. The two attempts made during the gesture are
    // not kept back and written later.
    ASSERT_EQ(recordedCount(), 1u);
    // A tool that ends its gesture with its flags still set does not switch recording off for what follows.
    gGlobals.mouseDown = true;
    gGlobals.dragged = true;
    // Called with no gesture under way in the host but with both global flags still true. The
    // count going from 1 to 2 shows that those flags alone do not block recording.
    record(qor::kMoveAction);
    ASSERT_EQ(recordedCount(), 2u);
    EXPECT_EQ(last().eventId, "Morvain_Quorvane_Move");
    EXPECT_EQ(s.host().actions().liveBlocks(), 0u) << "every value block given back";
}

// Takes three steps for each plane: record, run the same projection directly on a twin rectangle,
// then play the record on further rectangles with the same coordinates and compare the outlines
// point by point.
TEST_F(HostActions, ProjectReplaysOntoTheRecordedPlaneWithOrWithoutTheDialog) {
    for (int plane : {9, 11, 12, 5, 13}) {
        SCOPED_TRACE(plane);
        op().planeType = plane;
        op().duplicate = false;
        record(qor::kProjectAction);
        ASSERT_FALSE(s.session.recordedActions().empty());
        EXPECT_EQ(value<std::int32_t>(last(), "mode"), 1);
        EXPECT_EQ(value<std::string>(last(), "face"), qor::faceTextForPlane(plane));
        EXPECT_EQ(last().dialogStatus, 0);

        // The same plane run directly on a twin is what playback must give.
        const qorhost::ArtId twin = freshRect();
        // Bypasses recording and playback, which makes the twin an independent reference. The
        // later rectangles start from the same corners, so a difference can come only from how the
        // action was played.
        s.host().runEvent([&] {
            plugin().projectSelection(plane, false, hdi::core::kUnsetPoint, gGlobals.currentProjection);
        });
        const auto want = doc().segments(twin);
        // Guards the comparison below against passing for nothing: if neither path were projected,
        // they would still match. Segment 1 starts at the corner (100, 0), so it must have left
        // that place. The auxiliary plane is exempt from this check.
        if (plane != 13) {
            EXPECT_FALSE(want[1].p.equalsWithin(ArtboardPoint(100, 0), 1e-3)) << "the twin was projected";
        }
        for (bool withDialog : {false, true}) {
            // Cleared before each playback, because the field keeps the last dialog opened and an
            // older value would hide what this playback did.
            plugin().lastNumericDialog = qor::Plugin::NumericDialog::None;
            const qorhost::ArtId played = freshRect();
            ASSERT_EQ(playLast(withDialog), kQorNoErr);
            const auto got = doc().segments(played);
            // Must hold before the loop, which indexes want with the positions of got.
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i].p.equalsWithin(want[i].p, 1e-6)) << i;
            EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::None) << "project opens no dialog";
            EXPECT_EQ(op().planeType, plane);
        }
    }
    EXPECT_EQ(s.host().appContextDepth(), 0);

    // A bottom face replays as itself, not as the free plane an unknown text stands for.
    const qorhost::ArtId bottom = freshRect();
    s.host().runEvent([&] { plugin().projectSelection(11, false, hdi::core::kUnsetPoint, gGlobals.currentProjection); });
    const qorhost::ArtId freeform = freshRect();
    s.host().runEvent([&] { plugin().projectSelection(-1, false, hdi::core::kUnsetPoint, gGlobals.currentProjection); });
    // Compares the same corner of two identical rectangles, one on plane 11 and one on -1. If the
    // text of plane 11 were read back as unknown, the two corners would coincide and the playback
    // checks above would mean less.
    EXPECT_FALSE(doc().segments(bottom)[1].p.equalsWithin(doc().segments(freeform)[1].p, 1e-3));
}

// Factors are recorded as percentage texts, 1.5 as "150%", and playback parses them back to
// factors. The test plays the record once without the dialog, where it must be applied, and once
// with the dialog cancelled, where it must leave no trace.
TEST_F(HostActions, ScaleRecordsPercentTextsAndReplaysTheFactors) {
    op().planeType = 0;  // the screen plane
    op().scaleHorizontal = 1.5;
    op().scaleVertical = 0.5;
    op().duplicate = false;
    record(qor::kScaleAction);
    EXPECT_EQ(value<std::string>(last(), "sclh"), "150%");
    EXPECT_EQ(value<std::string>(last(), "sclv"), "50%");
    EXPECT_EQ(value<std::string>(last(), "face"), "Axonometric");
    // The status is 3 here but 0 for projection and extrusion, the two operations that these tests
    // find opening no dialog.
    EXPECT_EQ(last().dialogStatus, 3);

    // Set away from the recorded factors, so the values found after playback can only have come
    // from the recording.
    op().scaleHorizontal = op().scaleVertical = 1;
    const qorhost::ArtId art = freshRect(0, 0, 100, 100);
    ASSERT_EQ(playLast(false), kQorNoErr);
    // The scale is about the centre of the selection, (50, 50). The half width 50 becomes 75,
    // giving -25 to 125, and the half height 50 becomes 25, giving 25 to 75.
    expectRectNear(boundsOf(art), {-25, 25, 125, 75});
    EXPECT_EQ(op().scaleHorizontal, 1.5);
    EXPECT_EQ(op().scaleVertical, 0.5);

    // The dialog opens on the played values; cancelled, it leaves the last scale as it was.
    op().scaleHorizontal = op().scaleVertical = 1;
    // Stays false if the handler never runs, so the check below also proves that the dialog
    // opened.
    bool shown = false;
    // The handler has to be in place before playback, because the dialog opens and closes within
    // the playLast call. It looks for both percentages before pressing Cancel.
    s.session.ui().onDialog("Scale Art on Axis", [&](qorhost::Interface& u, QorHandle d) {
        shown = u.find(d, "150%") && u.find(d, "50%");
        u.pressCancel(d);
    }, true);
    const qorhost::ArtId untouched = freshRect(0, 0, 100, 100);
    ASSERT_EQ(playLast(true), kQorNoErr);
    EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::Scale);
    EXPECT_TRUE(shown);
    expectRectNear(boundsOf(untouched), {0, 0, 100, 100});
    // Both factors stay at the 1 set before playback: the recorded 1.5 and 0.5 fill the dialog but
    // become the last used values only when the operation is carried out.
    EXPECT_EQ(op().scaleHorizontal, 1);
    EXPECT_EQ(op().scaleVertical, 1);
}

TEST_F(HostActions, ScaleTextsWithACommaOrWithoutThePercentSign) {
    double f = 0;
    EXPECT_TRUE(qor::parseScaleText("150,5%", f));
    // A comma counts as the decimal separator, so "150,5%" is 150.5 percent and gives 1.505.
    EXPECT_NEAR(f, 1.505, 1e-12);
    EXPECT_TRUE(qor::parseScaleText("50", f));
    EXPECT_NEAR(f, 0.5, 1e-12);
    EXPECT_TRUE(qor::parseScaleText("3.3333e1%", f));
    // Compared exactly, without a tolerance. The digits mean 33.333 percent, and the result must
    // be the double nearest to 0.33333; dividing a parsed 33.333 by 100 can round a second time
    // and land on a neighbouring value.
    EXPECT_EQ(f, 0.33333);
    EXPECT_TRUE(qor::parseScaleText(" +0,456 %", f));
    // Covers a leading blank, a plus sign, a comma and a blank before the percent sign in a single
    // text.
    EXPECT_EQ(f, 0.00456);
    for (const char* bad : {"", "%", "0%", "-20%", "abc", "nan", "1e400"}) {
        // A marker value: on refusal the parser must return false and leave the output alone. Zero
        // and negative percentages are refused along with text that is no number and with "1e400",
        // which exceeds the range of a double.
        f = 7;
        EXPECT_FALSE(qor::parseScaleText(bad, f)) << bad;
        EXPECT_EQ(f, 7) << bad;
    }
}

TEST_F(HostActions, RotateAndShearReplayInTheRecordedPlane) {
    op().planeType = 0;
    op().rotationAngle = 90;
    op().duplicate = false;
    record(qor::kRotateAction);
    EXPECT_EQ(value<double>(last(), "rota"), 90);
    const qorhost::ArtId rotated = freshRect(0, 0, 100, 40);
    // Changed after recording, so that both the turned art and the restored 90 must come from the
    // played values.
    op().rotationAngle = 0;
    ASSERT_EQ(playLast(false), kQorNoErr);
    // The turn is about the centre (50, 20). A quarter turn swaps the half sizes 50 and 20, so x
    // runs from 30 to 70 and y from -30 to 70.
    expectRectNear(boundsOf(rotated), {30, -30, 70, 70});
    EXPECT_EQ(op().rotationAngle, 90);
    plugin().lastNumericDialog = qor::Plugin::NumericDialog::None;
    ASSERT_EQ(playLast(true), kQorNoErr);
    EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::Rotate);

    op().shearAngle = 45;
    op().shearAxisAngle = 0;
    record(qor::kShearAction);
    EXPECT_EQ(value<double>(last(), "sher"), 45);
    EXPECT_EQ(value<double>(last(), "axis"), 0);
    const qorhost::ArtId sheared = freshRect(0, 0, 100, 40);
    op().shearAngle = 10;
    ASSERT_EQ(playLast(false), kQorNoErr);
    // The shift across the full height is 40 times the tangent of 45 degrees, which is 40, so the
    // width grows from 100 to 140 while the height stays 40.
    EXPECT_NEAR(boundsOf(sheared).width(), 140, 1e-6) << "a 45 degree shear along x widens by the height";
    EXPECT_NEAR(boundsOf(sheared).height(), 40, 1e-6);
    EXPECT_EQ(op().shearAngle, 45);
    ASSERT_EQ(playLast(true), kQorNoErr);
    EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::Shear);
}

TEST_F(HostActions, MoveAlongTheYAxisUpTheScreen) {
    op().directionAngle = Angle::degrees(90);
    op().moveDistance = 36;
    op().duplicate = false;
    record(qor::kMoveAction);
    // For a move this key names the axis moved along, not a plane, so it must not be read with
    // planeForFaceText, which gives -1 for it.
    EXPECT_EQ(value<std::string>(last(), "face"), "Y");
    EXPECT_EQ(value<std::int32_t>(last(), "qorf"), 7);
    // The sign belongs to the recorded axis, not to the angle beside it: a move of 36 at 90
    // degrees is stored as -36 together with 90. Reading the two as a plain length and direction
    // would turn the move around.
    EXPECT_EQ(value<double>(last(), "dist"), -36);
    EXPECT_EQ(value<double>(last(), "angl"), 90);
    EXPECT_FALSE(value<std::string>(last(), "sdst").empty());
    EXPECT_EQ(value<std::int32_t>(last(), "txmd"), 0) << "not made on a face";
    const qorhost::ArtId art = freshRect();
    ASSERT_EQ(playLast(false), kQorNoErr);
    // The top goes from 0 to -36 and the bottom from 40 to 4, so playback moves up the screen as
    // the recorded operation did, in spite of the negative distance.
    expectRectNear(boundsOf(art), {0, -36, 100, 4});
    plugin().lastNumericDialog = qor::Plugin::NumericDialog::None;
    const qorhost::ArtId untouched = freshRect();
    ASSERT_EQ(playLast(true), kQorNoErr);
    EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::Move);
    expectRectNear(boundsOf(untouched), {0, 0, 100, 40});
}

// Whatever the view, a recorded move replays as the same vector: along each axis both ways, under a spun
// view whose axes point into other quadrants, along the auxiliary projection and along no axis at all.
TEST_F(HostActions, MoveReplaysTheSameVectorInEveryView) {
    // One view to test. The flag tells which global takes the projection: the current one, or the
    // auxiliary one with the tools switched over to it.
    struct View {
        const char* name;
        qor::Projection projection;
        bool auxForTools;
    };
    const View views[] = {
        {"isometric", gGlobals.currentProjection, false},
        {"spun by 150", qor::makeProjection(30, 40, 150), false},
        {"spun by -100", qor::makeProjection(20, 60, -100), false},
        {"auxiliary", qor::makeProjection(10, 25, 0), true},
    };
    // Kept because the loop overwrites the current projection. The auxiliary row needs the
    // isometric view back in place, so that a playback using the current view instead of the
    // auxiliary one would not match by chance.
    const qor::Projection iso = gGlobals.currentProjection;
    for (const View& v : views) {
        if (v.auxForTools) {
            gGlobals.currentProjection = iso;
            gGlobals.auxProjection = v.projection;
        } else {
            gGlobals.currentProjection = v.projection;
        }
        // Set in every round, not only for the auxiliary row, so the choice never carries over
        // from the view before.
        gGlobals.useAuxProjectionForTools = v.auxForTools;
        const Angle half = Angle::degrees(180);
        // Three axes both ways plus 17 degrees make seven directions in each of the four views.
        // Opposite directions test the sign of the recorded distance, and the last one tests a
        // move that no axis describes.
        const Angle directions[] = {v.projection.xAxis, v.projection.xAxis + half, v.projection.yAxis,
                                    v.projection.yAxis + half, v.projection.zAxis, v.projection.zAxis + half,
                                    Angle::degrees(17)};
        for (Angle d : directions) {
            SCOPED_TRACE(std::string(v.name) + " " + std::to_string(d.asDegrees()));
            op().directionAngle = d;
            op().moveDistance = 25;
            record(qor::kMoveAction);
            const qorhost::ArtId art = freshRect();
            ASSERT_EQ(playLast(false), kQorNoErr);
            // Worked out from the direction and distance alone, without the recorded values, so an
            // error shared by recording and playback cannot cancel itself out.
            const ArtboardPoint expected = ArtboardPoint(0, 0).moved(25, d);
            expectRectNear(boundsOf(art), {expected.x, expected.y, expected.x + 100, expected.y + 40}, 1e-6);
        }
    }
}

TEST_F(HostActions, ExtrudeRecordsAndRestoresItsParameters) {
    op().planeType = 10;
    op().extrudeDistance = 24;
    op().directionAngle = Angle::degrees(210);
    op().foreshorten = true;
    record(qor::kExtrudeAction);
    EXPECT_EQ(value<std::int32_t>(last(), "mode"), 2);
    EXPECT_EQ(value<double>(last(), "dist"), 24);
    EXPECT_EQ(value<double>(last(), "angl"), 210);
    EXPECT_EQ(value<std::string>(last(), "face"), "Qor Right");
    EXPECT_TRUE(value<bool>(last(), "fsht"));
    EXPECT_EQ(last().dialogStatus, 0);
    for (bool withDialog : {false, true}) {
        // Each parameter is set to something other than what was recorded, or a playback that
        // restored nothing would pass unnoticed.
        op().planeType = 9;
        op().extrudeDistance = 1;
        op().directionAngle = Angle::degrees(0);
        op().foreshorten = false;
        // Not among the recorded keys of an extrusion. Playback has to clear it, or a setting left
        // from an earlier operation would change what the recording draws.
        op().projectFirst = true;
        plugin().lastNumericDialog = qor::Plugin::NumericDialog::None;
        freshRect();
        ASSERT_EQ(playLast(withDialog), kQorNoErr);
        EXPECT_EQ(op().planeType, 10);
        EXPECT_EQ(op().extrudeDistance, 24);
        // The angle is compared with a tolerance, since it is converted to an Angle and back,
        // while the plain numbers above must return exactly.
        EXPECT_NEAR(op().directionAngle.asDegrees(), 210, 1e-12);
        EXPECT_TRUE(op().foreshorten);
        EXPECT_FALSE(op().projectFirst);
        EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::None) << "extrude opens no dialog";
    }
}

TEST_F(HostActions, RectangleAndEllipseCarryTheirSizesLocationAndFace) {
    for (int action : {qor::kRectangleAction, qor::kEllipseAction}) {
        const bool rect = action == qor::kRectangleAction;
        SCOPED_TRACE(rect ? "rectangle" : "ellipse");
        // References into the plug-in's parameters, so one body serves both shapes: assigning w
        // sets boxWidth or cylinderWidth, and reading it after playback shows what was stored
        // there.
        double& w = rect ? op().boxWidth : op().cylinderWidth;
        double& h = rect ? op().boxHeight : op().cylinderHeight;
        double& d = rect ? op().boxDepth : op().cylinderDepth;
        w = 72;
        h = 36;
        d = 18;
        op().planeType = 8;
        op().location = ArtboardPoint(120, 240);
        // Plane and face code are recorded under separate keys: plane 8 becomes the "face" text
        // and the code 4 goes into "qorf". Values that do not follow from each other would reveal
        // a mix-up of the two.
        plugin().faceCode = 4;
        record(action);
        EXPECT_EQ(value<std::int32_t>(last(), "mode"), action);
        EXPECT_EQ(value<std::string>(last(), "face"), "Qor Top (Right)");
        EXPECT_EQ(value<std::int32_t>(last(), "qorf"), 4);
        EXPECT_EQ(value<double>(last(), "sizx"), 72);
        EXPECT_EQ(value<double>(last(), "sizz"), 18);
        EXPECT_EQ(value<double>(last(), "locy"), 240);
        EXPECT_EQ(value<std::string>(last(), "sizw"), "72 pt");
        for (bool withDialog : {false, true}) {
            // Overwrites the sizes, the face code and the placing point, so the checks below see
            // what playback put back.
            w = h = d = 1;
            plugin().faceCode = 1;
            gGlobals.upPoint = ArtboardPoint(0, 0);
            plugin().lastNumericDialog = qor::Plugin::NumericDialog::None;
            if (withDialog) {
                // Registered for each round that needs it, before playback, because the dialog is
                // answered during the call. Pressing OK unchanged must give the same result as
                // playing without the dialog.
                s.session.ui().onDialog(rect ? "Create Rectangle/Box" : "Create Ellipse/Cylinder",
                                        [](qorhost::Interface& u, QorHandle dlg) { u.pressOK(dlg); }, true);
            }
            ASSERT_EQ(playLast(withDialog), kQorNoErr);
            EXPECT_EQ(w, 72);
            EXPECT_EQ(h, 36);
            EXPECT_EQ(d, 18);
            EXPECT_EQ(plugin().faceCode, 4);
            // The recorded location is restored into the global mouse-up point, not merely kept
            // among the operation's parameters.
            EXPECT_EQ(gGlobals.upPoint, ArtboardPoint(120, 240));
            const auto dialog = rect ? qor::Plugin::NumericDialog::Rectangle : qor::Plugin::NumericDialog::Ellipse;
            EXPECT_EQ(plugin().lastNumericDialog, withDialog ? dialog : qor::Plugin::NumericDialog::None);
        }
    }
}

// Values from an action file the user loaded: what cannot be used never reaches the art. Nothing runs and one
// alert names the value, with the dialog as without it: no dialog opens on values the recording does not hold.
TEST_F(HostActions, BadPlayedBackValuesAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using V = std::variant<std::int32_t, double, std::string, bool>;
    // The dialog field names the dialog the operation would open and decides whether the case is
    // also played with dialogs; None skips that second playback. The last field is a fragment that
    // the alert's text must contain.
    struct Case {
        const char* name;
        const char* eventId;
        std::vector<std::pair<const char*, V>> values;
        qor::Plugin::NumericDialog dialog;
        const char* alertNames;
    };
    // How a number is written picks its type: 0 is stored as a whole number and 0.0 as a real.
    // That is why the shear axis given as 0 is a value of the wrong type, while the 0.0 in the 90
    // degree case is valid and leaves the shear angle as the reason for refusal.
    const Case cases[] = {
        {"scale of 0", "Morvain_Quorvane_Scale",
         {{"mode", 3}, {"sclh", std::string("0%")}, {"sclv", std::string("100%")}, {"face", std::string("Qor Left")}},
         qor::Plugin::NumericDialog::Scale, "horizontal scale"},
        {"empty scale text", "Morvain_Quorvane_Scale",
         {{"mode", 3}, {"sclh", std::string("100%")}, {"face", std::string("Qor Left")}},
         qor::Plugin::NumericDialog::Scale, "vertical scale"},
        {"rotation not a number", "Morvain_Quorvane_Rotate", {{"mode", 4}, {"rota", nan}},
         qor::Plugin::NumericDialog::Rotate, "rotation"},
        {"shear of 90 degrees", "Morvain_Quorvane_Shear", {{"mode", 5}, {"sher", 90.0}, {"axis", 0.0}},
         qor::Plugin::NumericDialog::Shear, "shear angle"},
        {"move distance not a number", "Morvain_Quorvane_Move", {{"mode", 6}, {"dist", nan}, {"angl", 0.0}},
         qor::Plugin::NumericDialog::Move, "distance"},
        {"rectangle without width", "Morvain_Quorvane_Rect",
         {{"mode", 7}, {"qorf", 4}, {"sizx", 0.0}, {"sizy", 10.0}, {"sizz", 0.0}, {"locx", 5.0}, {"locy", 5.0}},
         qor::Plugin::NumericDialog::Rectangle, "width"},
        {"ellipse on an unknown face", "Morvain_Quorvane_Ellipse",
         {{"mode", 8}, {"qorf", 99}, {"sizx", 10.0}, {"sizy", 10.0}, {"sizz", 0.0}, {"locx", 5.0}, {"locy", 5.0}},
         qor::Plugin::NumericDialog::Ellipse, "face"},
        {"extrude distance not a number", "Morvain_Quorvane_Extrude", {{"mode", 2}, {"dist", nan}, {"angl", 30.0}},
         qor::Plugin::NumericDialog::None, "distance"},
        // Numbers beyond the bounds: off the artboard, more than ten turns, a factor of 1e298.
        {"extrude distance of 1e300", "Morvain_Quorvane_Extrude", {{"mode", 2}, {"dist", 1e300}, {"angl", 30.0}},
         qor::Plugin::NumericDialog::None, "distance"},
        {"extrude angle of 1e300", "Morvain_Quorvane_Extrude", {{"mode", 2}, {"dist", 10.0}, {"angl", 1e300}},
         qor::Plugin::NumericDialog::None, "angle"},
        {"move off the artboard", "Morvain_Quorvane_Move", {{"mode", 6}, {"dist", 2e6}, {"angl", 0.0}},
         qor::Plugin::NumericDialog::Move, "distance"},
        {"scale of 1e300%", "Morvain_Quorvane_Scale",
         {{"mode", 3}, {"sclh", std::string("100%")}, {"sclv", std::string("1e300%")}, {"face", std::string("Qor Left")}},
         qor::Plugin::NumericDialog::Scale, "vertical scale"},
        {"rectangle placed off the artboard", "Morvain_Quorvane_Rect",
         {{"mode", 7}, {"qorf", 4}, {"sizx", 10.0}, {"sizy", 10.0}, {"sizz", 0.0}, {"locx", 5e6}, {"locy", 5.0}},
         qor::Plugin::NumericDialog::Rectangle, "location"},
        // A required value that is missing, or of another type than its key's, is not read as 0.
        {"extrude without its distance", "Morvain_Quorvane_Extrude", {{"mode", 2}, {"angl", 30.0}},
         qor::Plugin::NumericDialog::None, "distance"},
        {"extrude distance a text", "Morvain_Quorvane_Extrude",
         {{"mode", 2}, {"dist", std::string("36")}, {"angl", 30.0}}, qor::Plugin::NumericDialog::None, "distance"},
        {"move without its distance", "Morvain_Quorvane_Move", {{"mode", 6}, {"qorf", 7}, {"angl", 90.0}},
         qor::Plugin::NumericDialog::Move, "distance"},
        {"rotate without its angle", "Morvain_Quorvane_Rotate", {{"mode", 4}, {"face", std::string("Qor Left")}},
         qor::Plugin::NumericDialog::Rotate, "rotation"},
        {"shear axis a whole number", "Morvain_Quorvane_Shear", {{"mode", 5}, {"sher", 10.0}, {"axis", 0}},
         qor::Plugin::NumericDialog::Shear, "shear axis"},
        {"rectangle without its location", "Morvain_Quorvane_Rect",
         {{"mode", 7}, {"qorf", 4}, {"sizx", 10.0}, {"sizy", 10.0}, {"sizz", 0.0}, {"locy", 5.0}},
         qor::Plugin::NumericDialog::Rectangle, "location"},
        // What says how and where the operation was made.
        {"projection pinned off the artboard", "Morvain_Quorvane_Project",
         {{"mode", 1}, {"face", std::string("Qor Left")}, {"pinx", 5e6}, {"piny", 0.0}, {"lndx", 2048.0},
          {"lndy", 2048.0}},
         qor::Plugin::NumericDialog::None, "pin"},
        {"projection landing nowhere", "Morvain_Quorvane_Project",
         {{"mode", 1}, {"face", std::string("Qor Left")}, {"pinx", 2048.0}, {"piny", 2048.0}, {"lndx", nan},
          {"lndy", 0.0}},
         qor::Plugin::NumericDialog::None, "landing point"},
        {"scale anchor not a number", "Morvain_Quorvane_Scale",
         {{"mode", 3}, {"sclh", std::string("50%")}, {"sclv", std::string("50%")}, {"face", std::string("Qor Left")},
          {"ancx", nan}, {"ancy", 5.0}},
         qor::Plugin::NumericDialog::Scale, "anchor"},
        {"a fill mode the panel does not offer", "Morvain_Quorvane_Extrude",
         {{"mode", 2}, {"dist", 10.0}, {"angl", 30.0}, {"fill", 9}}, qor::Plugin::NumericDialog::None, "draw settings"},
        {"an outline width below 0", "Morvain_Quorvane_Rect",
         {{"mode", 7}, {"qorf", 4}, {"sizx", 10.0}, {"sizy", 10.0}, {"sizz", 0.0}, {"locx", 5.0}, {"locy", 5.0},
          {"fill", 0}, {"olwt", -1.0}, {"dtwt", 0.25}, {"lycn", 4.0}, {"lyds", 6.0}},
         qor::Plugin::NumericDialog::Rectangle, "draw settings"},
        {"sides reversed in a way no drag draws", "Morvain_Quorvane_Ellipse",
         {{"mode", 8}, {"qorf", 4}, {"sizx", 10.0}, {"sizy", 10.0}, {"sizz", 0.0}, {"locx", 5.0}, {"locy", 5.0},
          {"drag", true}, {"flip", 4}},
         qor::Plugin::NumericDialog::Ellipse, "reversed sides"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIActionValueBlock block;
        for (const auto& [k, v] : c.values) block.values[fourCC(k)] = v;
        const qor::OperationParams before = op();
        const std::int32_t faceBefore = plugin().faceCode;
        const qorhost::ArtId art = freshRect();
        const std::size_t alertsBefore = s.session.alerts().size();
        const std::size_t recordedBefore = recordedCount();
        // Read after the rectangle was made, so that drawing the test art does not count as a
        // change to the undo text.
        const std::string undoBefore = s.host().undoHistory()->undoText();
        plugin().lastNumericDialog = qor::Plugin::NumericDialog::None;

        // A refusal is not reported as an error: the call returns kQorNoErr and the user learns of
        // it from the alert. Checking the return value alone would not tell a refused action from
        // a played one.
        ASSERT_EQ(s.session.playAction(c.eventId, block, false), kQorNoErr);
        expectRectNear(boundsOf(art), {0, 0, 100, 40});
        // Recording is still on from SetUp, so an operation that ran after all could show up as an
        // extra record.
        EXPECT_EQ(recordedCount(), recordedBefore);
        EXPECT_EQ(s.host().undoHistory()->undoText(), undoBefore);
        // Values have to be checked before they are stored. In the case with shear 10 and a bad
        // axis, the valid 10 must not stay behind as the last shear angle, or the next dialog
        // would offer half of a refused recording.
        EXPECT_EQ(op().scaleHorizontal, before.scaleHorizontal);
        EXPECT_EQ(op().scaleVertical, before.scaleVertical);
        EXPECT_EQ(op().rotationAngle, before.rotationAngle);
        EXPECT_EQ(op().shearAngle, before.shearAngle);
        EXPECT_EQ(op().extrudeDistance, before.extrudeDistance);
        EXPECT_EQ(op().boxWidth, before.boxWidth);
        EXPECT_EQ(plugin().faceCode, faceBefore);
        // Fatal, because the lines below read the newest alert and would otherwise look at one
        // from an earlier case.
        ASSERT_EQ(s.session.alerts().size(), alertsBefore + 1);
        EXPECT_NE(s.session.alerts().back().text.find(c.alertNames), std::string::npos) << s.session.alerts().back().text;
        EXPECT_NE(s.session.alerts().back().text.find("was not played back"), std::string::npos);
        EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::None);

        // Projection and extrusion open no dialog, so for them there is no second way of playing
        // to compare.
        if (c.dialog == qor::Plugin::NumericDialog::None) continue;
        // Copied before the second playback adds its own alert, so that the two texts can be
        // compared.
        const std::string told = s.session.alerts().back().text;
        ASSERT_EQ(s.session.playAction(c.eventId, block, true), kQorNoErr);
        EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::None);
        expectRectNear(boundsOf(art), {0, 0, 100, 40});
        EXPECT_EQ(op().rotationAngle, before.rotationAngle);
        EXPECT_EQ(op().scaleHorizontal, before.scaleHorizontal);
        EXPECT_EQ(op().boxWidth, before.boxWidth);
        EXPECT_EQ(plugin().faceCode, faceBefore);
        ASSERT_EQ(s.session.alerts().size(), alertsBefore + 2);
        EXPECT_EQ(s.session.alerts().back().text, told);
    }
    // Back at 0 after all the refusals: each application context entered during playback was left
    // again, even though the operations stopped early.
    EXPECT_EQ(s.host().appContextDepth(), 0);
}

// Values a played action may hold, whose result would lie beyond the artboard's bound: the engine refuses
// them with its message, and neither the art, the undo texts nor the recording change.
TEST_F(HostActions, PlayedOperationsReachingBeyondTheArtboardAreRefused) {
    using V = std::variant<std::int32_t, double, std::string, bool>;
    // The inputs pass the value checks and fail on their result. Moving by 999999 is within the
    // bound, but the right edge at 100 would reach 1000099. 1e7% is a factor of 100000, which
    // takes 100 pt to 10 million, and the tangent of 89.9999 degrees is about 573000.
    const struct {
        const char* eventId;
        std::vector<std::pair<const char*, V>> values;
        const char* told;
    } cases[] = {
        {"Morvain_Quorvane_Scale",
         {{"mode", 3}, {"sclh", std::string("1e7%")}, {"sclv", std::string("100%")}, {"face", std::string("Qor Left")}},
         "Scaling would take the art beyond 1000000 pt from the origin."},
        {"Morvain_Quorvane_Move", {{"mode", 6}, {"dist", 999999.0}, {"angl", 0.0}, {"qorf", 0}},
         "Moving would take the art beyond 1000000 pt from the origin."},
        {"Morvain_Quorvane_Shear",
         {{"mode", 5}, {"sher", 89.9999}, {"axis", 0.0}, {"face", std::string("Qor Left")}},
         "Shearing would take the art beyond 1000000 pt from the origin."},
    };
    s.session.setRecording(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eventId);
        AIActionValueBlock block;
        for (const auto& [k, v] : c.values) block.values[fourCC(k)] = v;
        const qorhost::ArtId art = freshRect();
        const std::size_t alertsBefore = s.session.alerts().size();
        const std::size_t recordedBefore = recordedCount();
        const std::string undoBefore = s.host().undoHistory()->undoText();
        ASSERT_EQ(s.session.playAction(c.eventId, block, false), kQorNoErr);
        expectRectNear(boundsOf(art), {0, 0, 100, 40});
        EXPECT_EQ(recordedCount(), recordedBefore);
        EXPECT_EQ(s.host().undoHistory()->undoText(), undoBefore);
        ASSERT_EQ(s.session.alerts().size(), alertsBefore + 1);
        // The whole message is compared, since it comes from the engine's own limit. It differs
        // from the "was not played back" alerts, which are raised for values refused beforehand.
        EXPECT_EQ(s.session.alerts().back().text, c.told);
    }
}

// The event decides what is played: a mode no recording writes, a mode of another event or none at all is
// refused with its reason, once, and changes nothing.
TEST_F(HostActions, AnEventWhoseModeDisagreesIsRefusedWithItsReason) {
    // The optional separates a missing mode from a mode of 0; the two are refused with different
    // messages. The ellipse row takes a number that is valid for another event, and the message
    // then names that event.
    const struct {
        const char* eventId;
        std::optional<std::int32_t> mode;
        const char* told;
    } cases[] = {
        {"Morvain_Quorvane_Extrude", 99, "Quorvane Extrude was not played back: its recorded mode 99 is not valid."},
        {"Morvain_Quorvane_Rotate", 2147483647,
         "Quorvane Rotate was not played back: its recorded mode 2147483647 is not valid."},
        {"Morvain_Quorvane_Ellipse", 1,
         "Quorvane Ellipse was not played back: its recorded mode 1 is that of Quorvane Projection."},
        {"Morvain_Quorvane_Scale", 42, "Quorvane Scale was not played back: its recorded mode 42 is not valid."},
        {"Morvain_Quorvane_Move", std::nullopt, "Quorvane Move was not played back: its recording holds no mode."},
        {"Morvain_Quorvane_Project", 0, "Quorvane Projection was not played back: its recorded mode 0 is not valid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eventId);
        AIActionValueBlock block;
        // The key is left out altogether when there is no mode, as storing 0 would test the row
        // for mode 0 instead.
        if (c.mode) block.values[fourCC("mode")] = *c.mode;
        // Values the mode's operation would take, were it played.
        block.values[fourCC("face")] = std::string("Qor Left");
        block.values[fourCC("dupl")] = false;
        block.values[fourCC("dist")] = 30.0;
        block.values[fourCC("angl")] = 30.0;
        block.values[fourCC("rota")] = 45.0;
        for (const char* k : {"sizx", "sizy", "locx", "locy"}) block.values[fourCC(k)] = 50.0;
        block.values[fourCC("sizz")] = 0.0;
        block.values[fourCC("qorf")] = std::int32_t(4);
        const qorhost::ArtId art = freshRect();
        // The bounds of the rectangle would not reveal a wrongly played ellipse or a projected
        // copy, because both add art instead of changing it. The count does.
        const std::size_t artCount = doc().allArt().size();
        const std::size_t alertsBefore = s.session.alerts().size();
        const std::string undoBefore = s.host().undoHistory()->undoText();
        for (bool withDialog : {false, true}) {
            plugin().lastNumericDialog = qor::Plugin::NumericDialog::None;
            ASSERT_EQ(s.session.playAction(c.eventId, block, withDialog), kQorNoErr);
            EXPECT_EQ(plugin().lastNumericDialog, qor::Plugin::NumericDialog::None) << "no dialog opened";
        }
        expectRectNear(boundsOf(art), {0, 0, 100, 40});
        EXPECT_EQ(doc().allArt().size(), artCount);
        EXPECT_EQ(s.host().undoHistory()->undoText(), undoBefore);
        // Two playbacks, without and with the dialog, give one alert each. A mode reported both on
        // reading and on running would make it four.
        ASSERT_EQ(s.session.alerts().size(), alertsBefore + 2) << "told once a playback";
        EXPECT_EQ(s.session.alerts().back().text, c.told);
    }
    EXPECT_EQ(s.host().appContextDepth(), 0);
}

// Every number a recording writes as text is the shortest that reads back as the value the operation used: a
// percentage as the factor (what the dialog applies, a playback can make), a length as the fields read it.
TEST_F(HostActions, RecordedTextsReadBackAsTheValuesUsed) {
    // The texts are plain decimals with as many digits as the factor needs: 0.00004 becomes
    // "0.004%" without an exponent, and 0.1 + 0.2 keeps its last digit as "30.000000000000004%"
    // because "30%" would read back as a different double.
    const struct {
        double factor;
        const char* text;
    } scales[] = {
        {1.5, "150%"},          {0.5, "50%"},         {0.00004, "0.004%"},     {0.33333, "33.333%"},
        {0.00456, "0.456%"},    {1.0 / 3, "33.33333333333333%"}, {2500, "250000%"}, {0.1 + 0.2, "30.000000000000004%"},
    };
    for (const auto& c : scales) {
        SCOPED_TRACE(c.text);
        op().scaleHorizontal = c.factor;
        op().scaleVertical = 1;
        record(qor::kScaleAction);
        EXPECT_EQ(value<std::string>(last(), "sclh"), c.text);
        double back = 0;
        ASSERT_TRUE(qor::parseScaleText(c.text, back));
        // Exact equality is the point: a rounded text would replay with a slightly different
        // factor from the one that was used.
        EXPECT_EQ(back, c.factor);
    }
    // A percentage typed into the dialog is the factor its digits stand for.
    for (double typed : {33.333, 0.456, 0.004, 150.0, 12.5}) {
        double back = 0;
        ASSERT_TRUE(qor::parseScaleText(qor::percentText(qor::factorOfPercent(typed)), back));
        EXPECT_EQ(qor::percentText(back), qor::percentText(qor::factorOfPercent(typed)));
        // Builds the expected factor by shifting the decimal exponent in the text: 33.333 becomes
        // "33.333000e-2", which parses straight to the double nearest to 0.33333. Six decimals are
        // enough for the percentages listed.
        EXPECT_EQ(qor::factorOfPercent(typed), std::stod(std::to_string(typed) + "e-2")) << typed;
    }

    // Sizes and distances in the drawing's units, at its scale.
    const struct {
        // The points are lengths on the artboard and the text is the length they stand for at the
        // drawing's scale. At a ratio of 48, 180 pt are 2.5 inches on paper, which is 120 inches
        // in the drawing, or "10 ft".
        double scaleRatio;
        const char* units;
        double points;
        const char* text;
    } lengths[] = {
        {1, "pt", 0.0123456, "0.0123456 pt"},
        {1, "pt", 72, "72 pt"},
        {1, "pt", 100.0 / 3, "33.333333333333336 pt"},
        {1, "in", 36, "0.5 in"},
        {48, "ft", 180, "10 ft"},
        {48, "ft", 100, "5.555555555555555 ft"},
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.text);
        gGlobals.scaleRatio = c.scaleRatio;
        // The factor is the reciprocal of the ratio and has to change with it. If one were left
        // behind, the units and the scale would no longer describe the same drawing.
        gGlobals.scaleFactor = 1 / c.scaleRatio;
        gGlobals.scaleUnits = c.units;
        op().boxWidth = c.points;
        op().boxHeight = op().boxDepth = 10;
        record(qor::kRectangleAction);
        EXPECT_EQ(value<std::string>(last(), "sizw"), c.text);
        op().moveDistance = c.points;
        // A direction along no axis keeps the sign out of the comparison; along an axis the
        // recorded distance can turn negative, as the move at 90 degrees above shows.
        op().directionAngle = Angle::degrees(17);
        record(qor::kMoveAction);
        EXPECT_EQ(value<std::string>(last(), "sdst"), c.text);
    }
    // gGlobals is not a member of the fixture, so the scale and units are put back by hand.
    gGlobals.scaleRatio = gGlobals.scaleFactor = 1;
    gGlobals.scaleUnits = "x";
}

// Recordings made before they said where and how the art was made play as they always did: a projection by the
// reference points and "Always copy" in force, a shape as its dialog makes it (drawn with the draw settings
// and selected); with those keys, as the recording says.
TEST_F(HostActions, RecordingsWithoutPlacementOrMakingPlayAsBefore) {
    // Built by hand with the keys of a recording that lacks the pin, the landing point and the
    // draw values, so playback has to fall back on the settings in force.
    AIActionValueBlock project;
    project.values[fourCC("mode")] = std::int32_t(1);
    project.values[fourCC("face")] = std::string("Qor Left");
    project.values[fourCC("dupl")] = false;
    // Set against the recorded "dupl" of false on purpose: the number of art objects then shows
    // which of the two playback obeyed.
    gGlobals.copyArt = true;
    freshRect();
    // Counted after the new rectangle was added, so a difference of 1 can only be the copy.
    const std::size_t before = doc().allArt().size();
    ASSERT_EQ(s.session.playAction("Morvain_Quorvane_Project", project, false), kQorNoErr);
    EXPECT_EQ(doc().allArt().size(), before + 1) << "copied, as \"Always copy\" says";
    // The pin and landing keys are the only change to the block. Their presence makes playback
    // follow the recorded "dupl" of false although the global setting still asks for a copy.
    project.values[fourCC("pinx")] = project.values[fourCC("piny")] = 2048.0;
    project.values[fourCC("lndx")] = project.values[fourCC("lndy")] = 2048.0;
    freshRect();
    const std::size_t placed = doc().allArt().size();
    ASSERT_EQ(s.session.playAction("Morvain_Quorvane_Project", project, false), kQorNoErr);
    EXPECT_EQ(doc().allArt().size(), placed) << "not copied: the recording says so";
    gGlobals.copyArt = false;

    // The same method for a shape: first without the keys that tell how it was made, then with
    // them added to the same block, so the changed selection follows from those keys.
    AIActionValueBlock shape;
    shape.values[fourCC("mode")] = std::int32_t(7);
    shape.values[fourCC("qorf")] = std::int32_t(4);
    shape.values[fourCC("face")] = std::string("Qor Left");
    for (const char* k : {"sizx", "sizy"}) shape.values[fourCC(k)] = 30.0;
    shape.values[fourCC("sizz")] = 0.0;
    shape.values[fourCC("locx")] = shape.values[fourCC("locy")] = 400.0;
    ASSERT_EQ(s.session.playAction("Morvain_Quorvane_Rect", shape, false), kQorNoErr);
    EXPECT_TRUE(doc().hasSelection()) << "as the dialog leaves it: selected";
    // From here the block describes a shape dragged with the tool and drawn without the draw
    // settings. The selection check tells the two ways of making it apart: true after the first
    // playback, false after this one.
    shape.values[fourCC("drag")] = true;
    shape.values[fourCC("styl")] = false;
    shape.values[fourCC("flip")] = std::int32_t(0);
    ASSERT_EQ(s.session.playAction("Morvain_Quorvane_Rect", shape, false), kQorNoErr);
    EXPECT_FALSE(doc().hasSelection()) << "as the tool's drag leaves it";
    // The undo text shows that the second playback did draw a rectangle; an empty selection by
    // itself would also fit an action that made nothing.
    EXPECT_EQ(s.host().undoHistory()->undoText(), "Undo Qor Rectangle");
}
