// The face buttons and the Project/Unproject menu commands, driven as the host drives them: the plane,
// the pin, the copies, the refusal of views that cannot be flattened, the undo texts, the keyboard focus
// and the recorded host action.

#include "commands_fixture.h"

#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "engine/projection_for_view.h"
#include "platform/framework/illustrator.h"
#include "platform/suites/ai/action_manager_suite.h"

#include <optional>

namespace {

using hdi::core::ArtboardPoint;
using uitest::CommandsTest;
using CommonPoint = ArtboardPoint mvGlobals::*;

constexpr std::uint32_t kShift = hdi::core::kShiftKey;
constexpr std::uint32_t kAlt = hdi::core::kAltKey;
constexpr const char* kRefusal = "Cannot flatten art using this projection";
constexpr const char* kProjectAction = "Morvain_Quorvane_Project";

// The ortho reference point of the face a flattening code lays art onto.
ArtboardPoint facePoint(int flattenCode) {
    switch (flattenCode) {
        case 1: return gGlobals.commonTopLeftPt;
        case 2: return gGlobals.commonTopRightPt;
        case 3: return gGlobals.commonLeftPt;
        case 4: return gGlobals.commonRightPt;
        case 5: return gGlobals.commonBottomLeftPt;
        case 6: return gGlobals.commonBottomRightPt;
        default: return hdi::core::kUnsetPoint;
    }
}

// Where the anchors must land with reference points in use: projecting maps about the face's common
// point and moves onto the axonometric one; flattening maps about the axonometric point and moves onto
// the face's ortho point.
std::vector<ArtboardPoint> expectedWithReferencePoints(const std::vector<ArtboardPoint>& before, int plane,
                                                       ArtboardPoint projectPin) {
    const qor::Projection p = gGlobals.currentProjection;
    const bool flatten = qor::isFlattenPlane(plane);
    const ArtboardPoint pin = flatten ? gGlobals.commonQorPt : projectPin;
    const ArtboardPoint target = flatten ? facePoint(plane) : gGlobals.commonQorPt;
    std::vector<ArtboardPoint> out;
    for (ArtboardPoint a : before) out.push_back(qor::projectPoint(a, pin, plane, p) + (target - pin));
    return out;
}

std::string textValue(const qorhost::RecordedAction& a, const char (&key)[5]) {
    auto it = a.values.values.find(aiFourCC(key));
    return it != a.values.values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : "?";
}
std::optional<bool> boolValue(const qorhost::RecordedAction& a, const char (&key)[5]) {
    auto it = a.values.values.find(aiFourCC(key));
    if (it == a.values.values.end() || !std::holds_alternative<bool>(it->second)) return std::nullopt;
    return std::get<bool>(it->second);
}

struct MenuCase {
    const char* item;
    int plane;
    CommonPoint common;  // the pin with reference points in use
    const char* undo;
    const char* face;  // as recorded
};

const MenuCase kMenuCases[] = {
    {"Project to Left", 9, &mvGlobals::commonLeftPt, "Undo Qor Project Left", "Qor Left"},
    {"Project to Right", 10, &mvGlobals::commonRightPt, "Undo Qor Project Right", "Qor Right"},
    {"Project to Top (Left)", 7, &mvGlobals::commonTopLeftPt, "Undo Qor Project Top Left", "Qor Top (Left)"},
    {"Project to Top (Right)", 8, &mvGlobals::commonTopRightPt, "Undo Qor Project Top Right", "Qor Top (Right)"},
    {"Project to Bottom (Left)", 11, &mvGlobals::commonBottomLeftPt, "Undo Qor Project", "Qor Bottom (Left)"},
    {"Project to Bottom (Right)", 12, &mvGlobals::commonBottomRightPt, "Undo Qor Project", "Qor Bottom (Right)"},
    {"Unproject (flatten) from Left", 3, &mvGlobals::commonQorPt, "Undo Qor Project Ortho Left", "Ortho Left"},
    {"Unproject (flatten) from Right", 4, &mvGlobals::commonQorPt, "Undo Qor Project Ortho Right", "Ortho Right"},
    {"Unproject (flatten) from Top (Left)", 1, &mvGlobals::commonQorPt, "Undo Qor Project Ortho Top Left", "Ortho Top (Left)"},
    {"Unproject (flatten) from Top (Right)", 2, &mvGlobals::commonQorPt, "Undo Qor Project Ortho Top Right", "Ortho Top (Right)"},
    {"Unproject (flatten) from Bottom (Left)", 5, &mvGlobals::commonQorPt, "Undo Qor Project", "Ortho Bottom (Left)"},
    {"Unproject (flatten) from Bottom (Right)", 6, &mvGlobals::commonQorPt, "Undo Qor Project", "Ortho Bottom (Right)"},
};

}  // namespace

// Each command names its plane whatever side the view is seen from: "Project to Top (Left)" projects
// onto the top even while the view looks from below.
TEST_F(CommandsTest, MenuCommandsActOnTheirPlaneAboutTheirCommonPoint) {
    setCommonPoints();
    session.setRecording(true);
    for (double tilt : {30.0, -30.0}) {
        setView(tilt, 45);
        for (const MenuCase& c : kMenuCases) {
            SCOPED_TRACE(std::string(c.item) + " tilt " + std::to_string(tilt));
            doc().deselectAll();
            const qorhost::ArtId r = rectangle(20, 30, 120, 90);
            const auto before = anchors(r);
            const int focus = host().documentFocusRequests;
            const std::size_t recorded = session.recordedActions().size();

            ASSERT_EQ(session.invokeMenu(c.item, "Axonometric"), qorhost::Session::MenuResult::Invoked);

            uitest::expectAnchorsNear(anchors(r), expectedWithReferencePoints(before, c.plane, gGlobals.*c.common));
            EXPECT_EQ(plugin().operationParams.planeType, c.plane);
            EXPECT_EQ(undoText(), c.undo);
            EXPECT_EQ(host().documentFocusRequests, focus) << "menu commands leave the focus alone";
            ASSERT_EQ(session.recordedActions().size(), recorded + 1);
            const auto& a = session.recordedActions().back();
            EXPECT_EQ(a.eventId, kProjectAction);
            EXPECT_EQ(textValue(a, "face"), c.face);
            EXPECT_EQ(boolValue(a, "dupl"), false);
        }
    }
    for (const auto& a : session.alerts()) EXPECT_NE(a.text, kRefusal);
}

TEST_F(CommandsTest, MenuCommandsCopyOnlyWithTheAlwaysCopySetting) {
    const qorhost::ArtId r = rectangle(20, 30, 120, 90);
    const auto before = anchors(r);
    session.setRecording(true);

    host().modifierKeys = kAlt;  // ignored by menu commands
    session.invokeMenu("Project to Right", "Axonometric");
    host().modifierKeys = 0;
    EXPECT_EQ(artCount(), 1);
    EXPECT_NE(anchors(r), before);

    gGlobals.copyArt = true;
    const auto projected = anchors(r);
    session.invokeMenu("Unproject (flatten) from Right", "Axonometric");
    ASSERT_EQ(artCount(), 2);
    EXPECT_EQ(anchors(r), projected) << "the source stays where it was";
    EXPECT_FALSE(doc().isSelected(r));
    const qorhost::ArtId copy = selectedArt().front();
    ASSERT_NE(copy, r);
    uitest::expectAnchorsNear(anchors(copy), before);  // flattening undoes the projection
    EXPECT_EQ(boolValue(session.recordedActions().back(), "dupl"), true);
}

namespace {

struct RefusalCase {
    const char* what;
    const char* item;                  // a menu item, or
    void (qor::Plugin::*button)();     // a face button, Shift-clicked
    double tilt, turn;
    bool refused;
};

const RefusalCase kRefusalCases[] = {
    {"left, front view", "Unproject (flatten) from Left", nullptr, 30, 0, true},
    {"right, turn 0.5", "Unproject (flatten) from Right", nullptr, 30, 0.5, true},
    {"left, side view", "Unproject (flatten) from Left", nullptr, 30, 90, true},
    {"left, from above", "Unproject (flatten) from Left", nullptr, 89.5, 45, true},
    {"left, from below", "Unproject (flatten) from Left", nullptr, -89.5, 45, true},
    {"left, ordinary", "Unproject (flatten) from Left", nullptr, -30, 45, false},
    {"top, from above", "Unproject (flatten) from Top (Left)", nullptr, 89.5, 45, true},
    {"bottom, from below", "Unproject (flatten) from Bottom (Right)", nullptr, -89.5, 45, true},
    {"top, front view is fine", "Unproject (flatten) from Top (Right)", nullptr, 30, 0, false},
    {"projecting a front view", "Project to Left", nullptr, 30, 0, false},
    {"left button, front view", nullptr, &qor::Plugin::projectLeftButton, 30, 0, true},
    {"right button, turn 89.5", nullptr, &qor::Plugin::projectRightButton, 30, 89.5, true},
    {"top-left button, tilt 89.5", nullptr, &qor::Plugin::projectTopLeftButton, 89.5, 45, true},
    {"top-right button, tilt -89.5", nullptr, &qor::Plugin::projectTopRightButton, -89.5, 45, true},
    {"top-right button, front view", nullptr, &qor::Plugin::projectTopRightButton, 30, 0, false},
};

}  // namespace

// A refused flattening shows the alert and changes nothing else: art, undo, focus, recorded actions and
// the last operation.
TEST_F(CommandsTest, ViewsThatCannotBeFlattenedAreRefused) {
    session.setRecording(true);
    for (const RefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.what);
        doc().deselectAll();
        const qorhost::ArtId r = rectangle(20, 30, 120, 90);
        setView(c.tilt, c.turn);
        const auto before = anchors(r);
        const std::size_t alerts = session.alerts().size();
        const std::size_t recorded = session.recordedActions().size();
        const int focus = host().documentFocusRequests;
        plugin().operationParams.planeType = 42;

        if (c.item) session.invokeMenu(c.item, "Axonometric");
        else click(c.button, kShift);

        if (c.refused) {
            ASSERT_EQ(session.alerts().size(), alerts + 1);
            EXPECT_EQ(session.alerts().back().text, kRefusal);
            EXPECT_EQ(anchors(r), before);
            EXPECT_EQ(session.recordedActions().size(), recorded);
            EXPECT_EQ(host().documentFocusRequests, focus);
            EXPECT_EQ(plugin().operationParams.planeType, 42);
        } else {
            EXPECT_EQ(session.alerts().size(), alerts);
            EXPECT_NE(plugin().operationParams.planeType, 42);
            EXPECT_EQ(session.recordedActions().size(), recorded + 1);
        }
    }
}

namespace {

struct ButtonCase {
    const char* what;
    void (qor::Plugin::*button)();
    std::uint32_t modifiers;
    double tilt;
    int plane;
    CommonPoint common;  // the pin when projecting
};

const ButtonCase kButtonCases[] = {
    {"left", &qor::Plugin::projectLeftButton, 0, 30, 9, &mvGlobals::commonLeftPt},
    {"left from below", &qor::Plugin::projectLeftButton, 0, -30, 9, &mvGlobals::commonLeftPt},
    {"left, Shift", &qor::Plugin::projectLeftButton, kShift, 30, 3, &mvGlobals::commonQorPt},
    {"right", &qor::Plugin::projectRightButton, 0, 30, 10, &mvGlobals::commonRightPt},
    {"right, Shift", &qor::Plugin::projectRightButton, kShift, -30, 4, &mvGlobals::commonQorPt},
    {"top-left", &qor::Plugin::projectTopLeftButton, 0, 30, 7, &mvGlobals::commonTopLeftPt},
    {"top-left from below", &qor::Plugin::projectTopLeftButton, 0, -30, 11, &mvGlobals::commonBottomLeftPt},
    {"top-left, Shift", &qor::Plugin::projectTopLeftButton, kShift, 30, 1, &mvGlobals::commonQorPt},
    {"top-left from below, Shift", &qor::Plugin::projectTopLeftButton, kShift, -30, 5, &mvGlobals::commonQorPt},
    {"top-right", &qor::Plugin::projectTopRightButton, 0, 30, 8, &mvGlobals::commonTopRightPt},
    {"top-right from below", &qor::Plugin::projectTopRightButton, 0, -30, 12, &mvGlobals::commonBottomRightPt},
    {"top-right, Shift", &qor::Plugin::projectTopRightButton, kShift, 30, 2, &mvGlobals::commonQorPt},
    {"top-right from below, Shift", &qor::Plugin::projectTopRightButton, kShift, -30, 6, &mvGlobals::commonQorPt},
};

}  // namespace

// The buttons choose the top or bottom face by the side the view is seen from; Shift flattens about the
// axonometric point. Every click hands the focus back and records the action.
TEST_F(CommandsTest, FaceButtonsChooseThePlaneByTheViewAndTheShiftKey) {
    setCommonPoints();
    session.setRecording(true);
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.what);
        setView(c.tilt, 45);
        doc().deselectAll();
        const qorhost::ArtId r = rectangle(20, 30, 120, 90);
        const auto before = anchors(r);
        const int focus = host().documentFocusRequests;

        click(c.button, c.modifiers);

        uitest::expectAnchorsNear(anchors(r), expectedWithReferencePoints(before, c.plane, gGlobals.*c.common));
        EXPECT_EQ(plugin().operationParams.planeType, c.plane);
        EXPECT_EQ(artCount(), 1 + static_cast<int>(&c - kButtonCases)) << "no copies without Alt";
        EXPECT_EQ(gGlobals.shiftKey, (c.modifiers & kShift) != 0);
        EXPECT_EQ(host().documentFocusRequests, focus + 1);
        EXPECT_EQ(session.recordedActions().back().eventId, kProjectAction);
    }
    for (const auto& a : session.alerts()) EXPECT_NE(a.text, kRefusal);
}

// Without reference points the art turns about the middle of the selection.
TEST_F(CommandsTest, WithoutReferencePointsTheSelectionTurnsAboutItsMiddle) {
    gGlobals.commonLeftPt = {0, 0};
    gGlobals.commonQorPt = {500, 500};
    const qorhost::ArtId r = rectangle(20, 30, 120, 90);
    const auto before = anchors(r);
    click(&qor::Plugin::projectLeftButton);
    std::vector<ArtboardPoint> expected;
    for (ArtboardPoint a : before) expected.push_back(qor::projectPoint(a, {70, 60}, 9, gGlobals.currentProjection));
    uitest::expectAnchorsNear(anchors(r), expected);
}

TEST_F(CommandsTest, AltClickWorksOnACopy) {
    session.setRecording(true);
    const qorhost::ArtId r = rectangle(20, 30, 120, 90);
    const auto before = anchors(r);
    click(&qor::Plugin::projectTopRightButton, kAlt);
    ASSERT_EQ(artCount(), 2);
    EXPECT_EQ(anchors(r), before);
    EXPECT_FALSE(doc().isSelected(r));
    ASSERT_EQ(selectedArt().size(), 1u);
    const qorhost::ArtId copy = selectedArt().front();
    EXPECT_EQ(doc().previousSibling(r), copy) << "the copy lies just above its source";
    std::vector<ArtboardPoint> expected;
    for (ArtboardPoint a : before) expected.push_back(qor::projectPoint(a, {70, 60}, 8, gGlobals.currentProjection));
    uitest::expectAnchorsNear(anchors(copy), expected);
    EXPECT_TRUE(gGlobals.altKey);
    EXPECT_EQ(boolValue(session.recordedActions().back(), "dupl"), true);
    EXPECT_EQ(textValue(session.recordedActions().back(), "face"), "Qor Top (Right)");
}

// With nothing selected a click still hands the focus back and records the action, and the action names
// the face that was clicked, not the one of an earlier command.
TEST_F(CommandsTest, AClickWithNothingSelectedRecordsTheFaceClicked) {
    session.setRecording(true);
    rectangle(20, 30, 120, 90);
    session.invokeMenu("Project to Left", "Axonometric");
    doc().deselectAll();
    const int focus = host().documentFocusRequests;
    click(&qor::Plugin::projectRightButton, kAlt);
    EXPECT_EQ(host().documentFocusRequests, focus + 1);
    ASSERT_EQ(session.recordedActions().size(), 2u);
    EXPECT_EQ(textValue(session.recordedActions().back(), "face"), "Qor Right");
    EXPECT_EQ(boolValue(session.recordedActions().back(), "dupl"), true);
    EXPECT_EQ(artCount(), 1);
}

// A projection the engine refuses (the skewed art would reach beyond the artboard's bound) changes nothing
// and is not recorded, from a button as from the menu.
TEST_F(CommandsTest, ARefusedProjectionIsNotRecorded) {
    session.setRecording(true);
    // A long, thin bar: projected onto the left face its ends lean about 177,000 pt up and down.
    const qorhost::ArtId r = rectangle(0, 900000, 999000, 900010);
    const auto before = anchors(r);
    click(&qor::Plugin::projectLeftButton);
    session.invokeMenu("Project to Left", "Axonometric");
    EXPECT_EQ(anchors(r), before);
    EXPECT_TRUE(session.recordedActions().empty());
    ASSERT_FALSE(session.alerts().empty());
    EXPECT_NE(session.alerts().back().text.find("Projecting would take the art beyond"), std::string::npos);
}

TEST_F(CommandsTest, NothingIsRecordedWhileTheHostIsNotRecording) {
    rectangle(20, 30, 120, 90);
    click(&qor::Plugin::projectLeftButton);
    session.invokeMenu("Project to Right", "Axonometric");
    EXPECT_TRUE(session.recordedActions().empty());
}

// The recorded action plays back onto the same face, with the current projection.
TEST_F(CommandsTest, ARecordedProjectionPlaysBack) {
    session.setRecording(true);
    rectangle(20, 30, 120, 90);
    session.invokeMenu("Project to Top (Right)", "Axonometric");
    session.setRecording(false);
    doc().deselectAll();
    const qorhost::ArtId r = rectangle(200, 30, 260, 130);
    const auto before = anchors(r);
    ASSERT_EQ(session.playRecorded(0, false), kQorNoErr);
    std::vector<ArtboardPoint> expected;
    for (ArtboardPoint a : before) expected.push_back(qor::projectPoint(a, {230, 80}, 8, gGlobals.currentProjection));
    uitest::expectAnchorsNear(anchors(r), expected);
}

// Styling the projected art needs the working projection of the face; flattening styles nothing.
TEST_F(CommandsTest, StylizedProjectionSetsTheWorkingProjectionOfTheFace) {
    gGlobals.stylizeProjection = true;
    rectangle(20, 30, 120, 90);
    const qor::Projection sentinel = qor::makeProjection(10, 20, 0);

    gGlobals.workingProjection = sentinel;
    click(&qor::Plugin::projectRightButton);
    const qor::Projection right = gGlobals.workingProjection;
    EXPECT_EQ(right, qor::projectionForView(10, hdi::core::Angle::degrees(0)));
    EXPECT_NE(right, sentinel);

    gGlobals.workingProjection = sentinel;
    click(&qor::Plugin::projectRightButton, kShift);
    EXPECT_EQ(gGlobals.workingProjection, sentinel);

    gGlobals.workingProjection = sentinel;
    session.invokeMenu("Project to Right", "Axonometric");
    EXPECT_EQ(gGlobals.workingProjection, sentinel) << "menu commands never style";

    gGlobals.stylizeProjection = false;
    click(&qor::Plugin::projectRightButton);
    EXPECT_EQ(gGlobals.workingProjection, sentinel);
}

// A click is one undo step: undo puts the art back.
TEST_F(CommandsTest, AProjectionUndoesInOneStep) {
    const qorhost::ArtId r = rectangle(20, 30, 120, 90);
    const auto before = anchors(r);
    click(&qor::Plugin::projectLeftButton);
    EXPECT_EQ(undoText(), "Undo Qor Project Left");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(anchors(r), before);
}
